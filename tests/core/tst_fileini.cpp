/*
 * Tests FileIni, a store that edits an INI text line by line. carica reads a file's bytes, valore
 * finds a key in a section ignoring case, and imposta and rimuovi change contenuto in place.
 * Comments, blank lines, line ends and the spelling of names are kept, and salva writes contenuto
 * out. Names that would not read back, and values that would add lines, throw ErroreAccesso and
 * leave contenuto as it was. Other tests cover a missing file, an unreadable file, a folder closed
 * to writing, and the 0600 mode a save leaves.
 */
#include "core/access/ErroreAccesso.h"
#include "core/access/FileIni.h"

#include "support/FileProva.h"
#include "support/SenzaPrivilegi.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A store as a person might have left it: a comment before the sections, the
// same key name in other sections, a comment and blank lines inside.
const QByteArray Lf = "; Albografo\n"
                      "[Generale]\n"
                      "Valore=primo\n"
                      "\n"
                      "[Accesso]\n"
                      "; la password\n"
                      "Valore = ABCD  \n"
                      "Colore=blu\n"
                      "\n"
                      "\n"
                      "[Altro]\n"
                      "valore=3\n";

// Every LF becomes CRLF, so this is only meant for text with no CR yet, such as Lf.
QByteArray Crlf(QByteArray testo)
{
    return testo.replace("\n", "\r\n");
}

// The temporary folder is deleted when Da returns. The FileIni returned must therefore already
// hold the bytes read by carica.
FileIni Da(const QByteArray& byte)
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("prova.ini"));
    ScriviFile(percorso, byte);
    return FileIni::carica(percorso);
}

// Read and write for the owner only, mode 0600.
QFile::Permissions SoloProprietario()
{
    return QFile::ReadOwner | QFile::WriteOwner;
}

} // namespace

class TstFileIni : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void valore_data();
    void valore();
    void imposta_data();
    void imposta();
    void impostaValoreConSpazi();
    void rimuovi_data();
    void rimuovi();
    void fileMancante();
    void salvaSoloPerIlProprietario();
    void fileIlleggibile();
    void cartellaSenzaScrittura();
    void nomiNonValidi();
    void nomiNonRileggibili_data();
    void nomiNonRileggibili();

private:
    QTemporaryDir m_cartella;
    QString m_file;
};

// m_cartella lives as long as the test object, so every test shares one folder. Removing the file
// here makes each test, and each data row, start with no store.
void TstFileIni::init()
{
    QVERIFY(m_cartella.isValid());
    m_file = m_cartella.filePath(QStringLiteral("unins000.dll"));
    QFile::remove(m_file);
}

void TstFileIni::valore_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QString>("sezione");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QVariant>("atteso"); // invalid when the key is missing

    // "Valore = ABCD  " reads as ABCD: blanks around the key and value are dropped.
    QTest::newRow("trimmed") << Lf << "Accesso"
                             << "Valore" << QVariant(QStringLiteral("ABCD"));
    QTest::newRow("crlf") << Crlf(Lf) << "Accesso"
                          << "Valore" << QVariant(QStringLiteral("ABCD"));
    QTest::newRow("names in any case") << Lf << "ACCESSO"
                                       << "valore" << QVariant(QStringLiteral("ABCD"));
    QTest::newRow("other section") << Lf << "Altro"
                                   << "Valore" << QVariant(QStringLiteral("3"));
    QTest::newRow("missing key") << Lf << "Accesso"
                                 << "Verifica" << QVariant();
    QTest::newRow("missing section") << Lf << "Nessuna"
                                     << "Valore" << QVariant();
    // QVariant(QString()) is valid, so this row expects a key that is present with an empty value.
    // A missing key, by contrast, uses an invalid QVariant.
    QTest::newRow("empty value") << QByteArray("[Accesso]\nValore=\n") << "Accesso"
                                 << "Valore" << QVariant(QString());
    QTest::newRow("commented out") << QByteArray("[Accesso]\n;Valore=AB\n# Valore=CD\n") << "Accesso"
                                   << "Valore" << QVariant();
    // A key above the first header belongs to no section, so it is not found under Accesso.
    QTest::newRow("before any section") << QByteArray("Valore=AB\n[Accesso]\n") << "Accesso"
                                        << "Valore" << QVariant();
    QTest::newRow("first of two") << QByteArray("[Accesso]\nValore=AB\nValore=CD\n") << "Accesso"
                                  << "Valore" << QVariant(QStringLiteral("AB"));
    // A section header met again continues that section, so the key in the second [Accesso] is
    // found.
    QTest::newRow("section met twice")
        << QByteArray("[Accesso]\nA=1\n[Altro]\nValore=X\n[Accesso]\nValore=CD") << "Accesso"
        << "Valore" << QVariant(QStringLiteral("CD"));
    QTest::newRow("value with = and $") << QByteArray("[Accesso]\nVerifica=$argon2id$v=19$m=1\n") << "Accesso"
                                        << "Verifica" << QVariant(QStringLiteral("$argon2id$v=19$m=1"));
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[Accesso]\r\nValore=AB\r\n") << "Accesso"
                                     << "Valore" << QVariant(QStringLiteral("AB"));
    QTest::newRow("blanks around names") << QByteArray("  [ Accesso ]  \n\tValore\t=\tAB\n") << "Accesso"
                                         << "Valore" << QVariant(QStringLiteral("AB"));
    QTest::newRow("last line cut after its CR") << QByteArray("[Accesso]\r\nValore=AB\r") << "Accesso"
                                                << "Valore" << QVariant(QStringLiteral("AB"));
    // A sequence cut at the end reads as U+FFFD, as QString::fromUtf8 reads it
    // (fuzz-ini found a decoder keeping the BOM that dropped it instead).
    QTest::newRow("UTF-8 sequence cut at the end") << QByteArray("[Accesso]\nValore=AB\t\xC4\n") << "Accesso"
                                                   << "Valore" << QVariant(QStringLiteral("AB\t\uFFFD"));
}

void TstFileIni::valore()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, sezione);
    QFETCH(QString, chiave);
    QFETCH(QVariant, atteso);
    const std::optional<QString> letto = Da(contenuto).valore(sezione, chiave);
    // Presence is compared first, so a missing key and a key with an empty value are told apart.
    QCOMPARE(letto.has_value(), atteso.isValid());
    if (letto)
        QCOMPARE(*letto, atteso.toString());
}

void TstFileIni::imposta_data()
{
    QTest::addColumn<QByteArray>("prima");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QByteArray>("dopo");

    // Only the value is replaced: the blanks around "=" stay, and the two trailing blanks of ABCD
    // go with the old value.
    QTest::newRow("changed in place, lf")
        << Lf << "Valore" << QByteArray(Lf).replace("Valore = ABCD  \n", "Valore = NUOVO\n");
    QTest::newRow("changed in place, crlf")
        << Crlf(Lf) << "Valore" << Crlf(QByteArray(Lf).replace("Valore = ABCD  \n", "Valore = NUOVO\n"));
    // A new key goes right after the section's last non-blank line, ahead of the two blank lines,
    // and uses the file's line end.
    QTest::newRow("added after the section's last line, lf")
        << Lf << "Verifica" << QByteArray(Lf).replace("Colore=blu\n", "Colore=blu\nVerifica=NUOVO\n");
    QTest::newRow("added after the section's last line, crlf")
        << Crlf(Lf) << "Verifica"
        << Crlf(QByteArray(Lf).replace("Colore=blu\n", "Colore=blu\nVerifica=NUOVO\n"));
    QTest::newRow("section at the end of a file without final line end")
        << QByteArray("[Generale]\r\nA=1\r\n[Accesso]") << "Verifica"
        << QByteArray("[Generale]\r\nA=1\r\n[Accesso]\r\nVerifica=NUOVO\r\n");
    // A new section is separated by one blank line, unless the file is empty or already ends in a
    // blank line.
    QTest::newRow("missing section added after a blank line, lf")
        << QByteArray("[Generale]\nA=1\n") << "Verifica"
        << QByteArray("[Generale]\nA=1\n\n[Accesso]\nVerifica=NUOVO\n");
    QTest::newRow("missing section added after a blank line, crlf")
        << QByteArray("[Generale]\r\nA=1") << "Verifica"
        << QByteArray("[Generale]\r\nA=1\r\n\r\n[Accesso]\r\nVerifica=NUOVO\r\n");
    QTest::newRow("missing section after a blank last line")
        << QByteArray("; nota\n\n") << "Verifica" << QByteArray("; nota\n\n[Accesso]\nVerifica=NUOVO\n");
    QTest::newRow("empty file") << QByteArray() << "Verifica" << QByteArray("[Accesso]\nVerifica=NUOVO\n");
    // Found by fuzz-ini: the CR was read as part of the last value, which
    // changed once a line was added after it.
    QTest::newRow("last line cut after its CR")
        << QByteArray("[Accesso]\r\nValore=1\r") << "Verifica"
        << QByteArray("[Accesso]\r\nValore=1\r\nVerifica=NUOVO\r\n");
    QTest::newRow("missing section after a line cut after its CR")
        << QByteArray("[Generale]\r\nA=1\r") << "Verifica"
        << QByteArray("[Generale]\r\nA=1\r\n\r\n[Accesso]\r\nVerifica=NUOVO\r\n");
    // With no complete line end in the file, the added line ends in LF, while the cut line gets
    // its CR completed to CRLF.
    QTest::newRow("only line cut after its CR")
        << QByteArray("[Accesso]\r") << "Verifica" << QByteArray("[Accesso]\r\nVerifica=NUOVO\n");
    // Changing a value on a line cut after its CR keeps that lone CR as the line's end.
    QTest::newRow("value on a last line cut after its CR")
        << QByteArray("[Accesso]\nVerifica=1\r") << "Verifica" << QByteArray("[Accesso]\nVerifica=NUOVO\r");
    QTest::newRow("same key of other sections untouched")
        << QByteArray("[Altro]\nValore=1\n[Accesso]\nValore=2\n[Fine]\nValore=3\n") << "Valore"
        << QByteArray("[Altro]\nValore=1\n[Accesso]\nValore=NUOVO\n[Fine]\nValore=3\n");
    QTest::newRow("only the key read is changed") << QByteArray("[Accesso]\nValore=1\nValore=2\n") << "Valore"
                                                  << QByteArray("[Accesso]\nValore=NUOVO\nValore=2\n");
    // The existing line keeps its case and blanks even though the lookup ignores case.
    QTest::newRow("spelling of the key kept") << QByteArray("[accesso]\n  VALORE\t=  1\n") << "Valore"
                                              << QByteArray("[accesso]\n  VALORE\t=  NUOVO\n");
}

void TstFileIni::imposta()
{
    QFETCH(QByteArray, prima);
    QFETCH(QString, chiave);
    QFETCH(QByteArray, dopo);
    ScriviFile(m_file, prima);
    FileIni ini = FileIni::carica(m_file);
    ini.imposta(QStringLiteral("Accesso"), chiave, QStringLiteral("NUOVO"));
    QCOMPARE(ini.contenuto(), dopo);
    // valore reads back what imposta set before anything is saved. salva then writes exactly
    // contenuto.
    QCOMPARE(ini.valore(QStringLiteral("Accesso"), chiave), std::optional(QStringLiteral("NUOVO")));
    ini.salva(m_file);
    QCOMPARE(LeggiFile(m_file), dopo);
}

// Found by fuzz-ini: the blanks around a value were written, and each
// setting of the same value added them again to those of the line.
void TstFileIni::impostaValoreConSpazi()
{
    FileIni ini;
    for (int volta = 0; volta < 3; ++volta) {
        ini.imposta(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("  spazi\t "));
        // However often the same padded value is set, the line stays "Valore=spazi" and reads back
        // as "spazi".
        QCOMPARE(ini.contenuto(), QByteArray("[Accesso]\nValore=spazi\n"));
        QCOMPARE(ini.valore(QStringLiteral("Accesso"), QStringLiteral("Valore")),
                 std::optional(QStringLiteral("spazi")));
    }
    // Found by fuzz-ini as well: a value starting with U+FEFF lost it when read.
    ini.imposta(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral(" \uFEFFx"));
    QCOMPARE(ini.valore(QStringLiteral("Accesso"), QStringLiteral("Valore")),
             std::optional(QStringLiteral("\uFEFFx")));
    // Valore is reset so the final comparison shows only the two lines. Chiave, set to blanks
    // only, is written as "Chiave=" and reads back as present but empty.
    ini.imposta(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("spazi"));
    ini.imposta(QStringLiteral("Accesso"), QStringLiteral("Chiave"), QStringLiteral(" \t"));
    QCOMPARE(ini.contenuto(), QByteArray("[Accesso]\nValore=spazi\nChiave=\n"));
    QCOMPARE(ini.valore(QStringLiteral("Accesso"), QStringLiteral("Chiave")), std::optional(QString()));
}

void TstFileIni::rimuovi_data()
{
    QTest::addColumn<QByteArray>("prima");
    QTest::addColumn<bool>("rimossa");
    QTest::addColumn<QByteArray>("dopo");

    QTest::newRow("lf") << Lf << true << QByteArray(Lf).replace("Valore = ABCD  \n", "");
    QTest::newRow("crlf") << Crlf(Lf) << true << Crlf(QByteArray(Lf).replace("Valore = ABCD  \n", ""));
    // Removal reaches every copy of the section, whatever its case, and leaves the same key in
    // other sections alone.
    QTest::newRow("every copy in the section, none elsewhere")
        << QByteArray("[Accesso]\nValore=1\n[Altro]\nValore=2\n[ACCESSO]\nvalore=3\nB=4") << true
        << QByteArray("[Accesso]\n[Altro]\nValore=2\n[ACCESSO]\nB=4");
    // Removing a last line that has no line end keeps the previous line's CRLF.
    QTest::newRow("last line without line end")
        << QByteArray("[Accesso]\r\nA=1\r\nValore=2") << true << QByteArray("[Accesso]\r\nA=1\r\n");
    // A commented-out key is not a key, so nothing is removed and the result is false.
    QTest::newRow("missing key") << QByteArray("[Accesso]\n;Valore=1\n") << false
                                 << QByteArray("[Accesso]\n;Valore=1\n");
}

void TstFileIni::rimuovi()
{
    QFETCH(QByteArray, prima);
    QFETCH(bool, rimossa);
    QFETCH(QByteArray, dopo);
    FileIni ini = Da(prima);
    QCOMPARE(ini.rimuovi(QStringLiteral("Accesso"), QStringLiteral("Valore")), rimossa);
    QCOMPARE(ini.contenuto(), dopo);
    // After any removal no copy of the key can be found, even when the section held several.
    QVERIFY(!ini.valore(QStringLiteral("Accesso"), QStringLiteral("Valore")));
}

void TstFileIni::fileMancante()
{
    // A missing file loads as an empty store, and loading it does not create the file.
    FileIni ini = FileIni::carica(m_file);
    QVERIFY(ini.contenuto().isEmpty());
    QVERIFY(!ini.valore(QStringLiteral("Accesso"), QStringLiteral("Valore")));
    QVERIFY(!QFile::exists(m_file));
}

void TstFileIni::salvaSoloPerIlProprietario()
{
    FileIni ini;
    ini.imposta(QStringLiteral("Accesso"), QStringLiteral("Verifica"), QStringLiteral("x"));
    ini.salva(m_file);
    // A new store is written with mode 0600.
    QCOMPARE(ModoFile(m_file), 0600);

    // A file that others could read before is closed to them by the next write.
    QVERIFY(QFile::setPermissions(m_file, SoloProprietario() | QFile::ReadGroup | QFile::ReadOther));
    QCOMPARE(ModoFile(m_file), 0644);
    ini.salva(m_file);
    QCOMPARE(ModoFile(m_file), 0600);
    QCOMPARE(LeggiFile(m_file), QByteArray("[Accesso]\nVerifica=x\n"));
}

void TstFileIni::fileIlleggibile()
{
    // The folder is opened to others for reading and traversal, so the file inside can be reached
    // from the check run through SenzaPrivilegi.
    QFile::setPermissions(m_cartella.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ReadOther | QFile::ExeOther);
    QVERIFY(ScriviFile(m_file, "[Accesso]\nValore=AB\n"));
    // The file is left with no permission bits at all.
    QVERIFY(QFile::setPermissions(m_file, QFile::Permissions()));
    const QString file = m_file;
    QVERIFY(SenzaPrivilegi([file] {
        try {
            FileIni::carica(file);
        } catch (const ErroreAccesso& e) {
            // Passes only if carica throws ErroreAccesso with a message containing "permesso
            // negato". A carica that succeeds returns false.
            return e.messaggio().contains(QStringLiteral("permesso negato"));
        }
        return false;
    }));

    // A folder in the place of the file cannot be read either.
    QVERIFY(QDir().mkdir(m_cartella.filePath(QStringLiteral("cartella"))));
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, FileIni::carica(m_cartella.filePath(QStringLiteral("cartella"))));
}

void TstFileIni::cartellaSenzaScrittura()
{
    const QString chiusa = m_cartella.filePath(QStringLiteral("chiusa"));
    QVERIFY(QDir().mkdir(chiusa));
    const QString file = chiusa + QStringLiteral("/unins000.dll");
    QVERIFY(ScriviFile(file, "[Accesso]\nValore=AB\n"));
    // Nobody may create or rename entries in the folder, while the file itself stays writable by
    // owner and others. Writing in place would succeed, but replacing the file cannot.
    QVERIFY(QFile::setPermissions(chiusa,
                                  QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                            QFile::WriteOther));
    QVERIFY(SenzaPrivilegi([file] {
        FileIni ini = FileIni::carica(file);
        ini.imposta(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("CD"));
        try {
            // salva must throw here rather than fall back to writing the existing file.
            ini.salva(file);
        } catch (const ErroreAccesso&) {
            return true;
        }
        return false;
    }));
    // Written whole or not at all: never in place, never half.
    QCOMPARE(LeggiFile(file), QByteArray("[Accesso]\nValore=AB\n"));
}

void TstFileIni::nomiNonValidi()
{
    FileIni ini;
    // A "]" in a section name, an "=" in a key, and a line break in a value each throw. The value
    // "1\n[X]" would otherwise add a section.
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, ini.imposta(QStringLiteral("Acc]esso"), QStringLiteral("A"), {}));
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso,
                             ini.imposta(QStringLiteral("Accesso"), QStringLiteral("A=B"), {}));
    QVERIFY_THROWS_EXCEPTION(
        ErroreAccesso, ini.imposta(QStringLiteral("Accesso"), QStringLiteral("A"), QStringLiteral("1\n[X]")));
    // A refused imposta leaves no trace in contenuto.
    QVERIFY(ini.contenuto().isEmpty());
}

// Found by fuzz-ini: names that their line does not give back were written,
// so the key set could not be read, and each new setting added another line.
void TstFileIni::nomiNonRileggibili_data()
{
    QTest::addColumn<QString>("sezione");
    QTest::addColumn<QString>("chiave");
    QTest::newRow("blanks before the key") << "Accesso" << "  Valore";
    QTest::newRow("tab after the key") << "Accesso" << "Valore\t";
    QTest::newRow("key like a comment") << "Accesso" << "; Valore";
    QTest::newRow("key like a hash comment") << "Accesso" << "#Valore";
    QTest::newRow("key like a section") << "Accesso" << "[Valore";
    QTest::newRow("blank after the section") << "Accesso " << "Valore";
    QTest::newRow("tab before the section") << "\tAccesso" << "Valore";
    QTest::newRow("empty section") << "" << "Valore";
    QTest::newRow("empty key") << "Accesso" << "";
}

void TstFileIni::nomiNonRileggibili()
{
    QFETCH(QString, sezione);
    QFETCH(QString, chiave);
    const QByteArray prima = "[Accesso]\nValore=1\n";
    ScriviFile(m_file, prima);
    FileIni ini = FileIni::carica(m_file);
    // Each row's names would not be found by valore once written, so imposta refuses them and
    // contenuto stays byte for byte as loaded.
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, ini.imposta(sezione, chiave, QStringLiteral("2")));
    QCOMPARE(ini.contenuto(), prima);
}

QTEST_GUILESS_MAIN(TstFileIni)
#include "tst_fileini.moc"
