/*
 * Checks the login password store from end to end: how typed text is matched against the older
 * enciphered Valore key and the newer argon2id Verifica key, how a store moves from the first form
 * to the second, and how wrong tries are counted and slowed down. It also checks how the store and
 * its lock file behave when they are unreadable, unwritable or shared. Each test starts from init,
 * which removes the store file and sets a fixed clock. archivio() builds a fresh store object on
 * each call that reads the file afresh and takes its time from m_adesso, so avanza moves time for
 * every such object. Files are written and read as raw bytes through the support helpers, so tests
 * can demand that untouched lines and line endings survive exactly. Some tests run their checks
 * from other threads, from child processes or through SenzaPrivilegi, to exercise the lock and the
 * file modes.
 */
#include "core/access/ArchivioPassword.h"
#include "core/access/BloccoArchivio.h"
#include "core/access/Crypt.h"
#include "core/access/ErroreAccesso.h"
#include "core/access/FileIni.h"
#include "core/access/VerificatorePassword.h"
#include "core/app/Configurazione.h"

#include "support/FileProva.h"
#include "support/SenzaPrivilegi.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

// Builds a store in the older form: CRLF endings and the password enciphered by
// Crypt::CifraPassword under the key Valore.
QByteArray ArchivioVecchio(const QString& password)
{
    return "[Accesso]\r\nValore=" + Crypt::CifraPassword(password).toLatin1() + "\r\n";
}

// Builds a store in the newer form: LF endings and a verifier from VerificatorePassword::crea
// under the key Verifica; crea salts afresh, so two calls give different bytes.
QByteArray ArchivioNuovo(const QString& password)
{
    return "[Accesso]\nVerifica=" + VerificatorePassword::crea(password) + "\n";
}

// Owner read and write only, the 0600 mode that the store itself is expected to end up with.
QFile::Permissions SoloProprietario()
{
    return QFile::ReadOwner | QFile::WriteOwner;
}

} // namespace

// Lets QTest data columns and QFETCH carry EsitoPassword::Tipo values.
Q_DECLARE_METATYPE(EsitoPassword::Tipo)

class TstPassword : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void accesso_data();
    void accesso();
    void accessoCorrettoNonRiscriveLArchivio();
    void archivioMancanteOVuoto();
    void archivioIlleggibile_data();
    void archivioIlleggibile();
    void archivioSenzaPermessoDiLettura();
    void cambioRifiutato();
    void cambioRiuscito();
    void cartellaDiSolaLettura();
    void migrazioneAlPrimoAccesso();
    void migrazioneAlPrimoCambio();
    void attesaDopo_data();
    void attesaDopo();
    void attesaDopoErroriRipetuti();
    void attesaAncheNelCambio();
    void orologioTornatoIndietro();
    void erroriInParallelo_data();
    void erroriInParallelo();
    void erroriDaAvviiParalleli();
    void cambiInParallelo();
    void fileDiBlocco();
    void verificatore();
    void messaggi_data();
    void messaggi();
    void archivioIniziale();
    void installaSeManca();

private:
    // A new store object over m_file on each call, with a clock that returns m_adesso when asked,
    // so avanza also moves time for objects already built; tests rely on each call reading the
    // file afresh.
    ArchivioPassword archivio()
    {
        return ArchivioPassword(m_file, [this] { return m_adesso; });
    }
    QString valore(const QString& chiave) const
    {
        return FileIni::carica(m_file)
            .valore(ArchivioPassword::Sezione, chiave)
            .value_or(QStringLiteral("<none>"));
    }
    void avanza(int secondi) { m_adesso = m_adesso.addSecs(secondi); }

    QTemporaryDir m_cartella;
    QString m_file;
    QDateTime m_adesso;
};

// Runs before each test function. The folder lives as long as the test object, so the previous
// store is removed here, while a lock file beside it stays; the clock restarts at a fixed UTC
// instant.
void TstPassword::init()
{
    QVERIFY(m_cartella.isValid());
    m_file = m_cartella.filePath(ArchivioPassword::NomeFile);
    QFile::remove(m_file);
    m_adesso = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
}

void TstPassword::accesso_data()
{
    QTest::addColumn<bool>("vecchio");
    QTest::addColumn<QString>("archiviata");
    QTest::addColumn<QString>("digitata");
    QTest::addColumn<EsitoPassword::Tipo>("atteso");

    // Every row runs once against an enciphered store and once against a verifier, so both forms
    // must treat typed text alike.
    for (const bool vecchio : {false, true}) {
        const char* tipo = vecchio ? "enciphered" : "verifier";
        auto riga = [&](const char* nome) -> QTestData& {
            return QTest::addRow("%s: %s", tipo, nome) << vecchio;
        };
        riga("same") << "TEX"
                     << "TEX" << EsitoPassword::Corretta;
        riga("lower case") << "TEX"
                           << "tex" << EsitoPassword::Corretta;
        // Blanks and tabs at either end of the typed text are dropped, but a blank inside is kept,
        // as the next row shows.
        riga("blanks and tabs around") << "TEX"
                                       << " \ttex  " << EsitoPassword::Corretta;
        riga("blank inside") << "TEX"
                             << "te x" << EsitoPassword::Errata;
        riga("longer") << "TEX"
                       << "TEXX" << EsitoPassword::Errata;
        riga("prefix") << "TEX"
                       << "TE" << EsitoPassword::Errata;
        riga("empty") << "TEX"
                      << "" << EsitoPassword::Errata;
        // A lower-case accented letter is not matched to its upper-case stored form, while the
        // same letter typed as stored is, so the upper-casing these rows rely on leaves that
        // letter as typed.
        riga("accent typed in lower case")
            << QString::fromUtf8("CITTÀ") << QString::fromUtf8("città") << EsitoPassword::Errata;
        riga("accent typed as stored")
            << QString::fromUtf8("CITTÀ") << QString::fromUtf8("cittÀ") << EsitoPassword::Corretta;
    }
    // Typed text is upper-cased, so a lower-case letter in the store never matches.
    QTest::newRow("enciphered: stored in lower case") << true << "tex"
                                                      << "tex" << EsitoPassword::Errata;
    // Blanks around the stored enciphered password are dropped too, so "  TEX " still matches
    // "tex".
    QTest::newRow("enciphered: stored with blanks") << true << "  TEX "
                                                    << "tex" << EsitoPassword::Corretta;
}

void TstPassword::accesso()
{
    QFETCH(bool, vecchio);
    QFETCH(QString, archiviata);
    QFETCH(QString, digitata);
    QFETCH(EsitoPassword::Tipo, atteso);
    // The store is written fresh for each row, so no failure counted by an earlier row carries
    // over.
    QVERIFY(ScriviFile(m_file, vecchio ? ArchivioVecchio(archiviata) : ArchivioNuovo(archiviata)));
    QCOMPARE(archivio().verifica(digitata).tipo(), atteso);
}

void TstPassword::accessoCorrettoNonRiscriveLArchivio()
{
    // The comment line and the LF endings must survive byte for byte: a correct login on a
    // verifier store writes nothing, not even a cleared count.
    const QByteArray prima = "; nota\n" + ArchivioNuovo(QStringLiteral("TEX"));
    QVERIFY(ScriviFile(m_file, prima));
    QCOMPARE(archivio().verifica(QStringLiteral("tex")), EsitoPassword(EsitoPassword::Corretta));
    QCOMPARE(LeggiFile(m_file), prima);
}

void TstPassword::archivioMancanteOVuoto()
{
    // With no file at all, a login fails as Errata and a change as VecchiaErrata, and neither may
    // create the file.
    QCOMPARE(archivio().verifica(QStringLiteral("TEX")).tipo(), EsitoPassword::Errata);
    QCOMPARE(archivio().cambia(QStringLiteral("TEX"), QStringLiteral("A"), QStringLiteral("A")).tipo(),
             EsitoPassword::VecchiaErrata);
    QVERIFY(!QFile::exists(m_file));

    // None of these holds a usable password: there is no content, no section, an empty or blank
    // key, or an enciphered value of blanks only; an empty typed password must not match any of
    // them either.
    const QByteArray vuoti[] = {
        "", "[Accesso]\n", "[Accesso]\nValore=\n", "[Accesso]\nValore=  \nVerifica=\n",
        // deciphers to blanks only
        "[Accesso]\nValore=" + Crypt::CifraPassword(QStringLiteral("   ")).toLatin1()};
    for (const QByteArray& vuoto : vuoti) {
        QVERIFY(ScriviFile(m_file, vuoto));
        QCOMPARE(archivio().verifica(QStringLiteral("TEX")).tipo(), EsitoPassword::Errata);
        QCOMPARE(archivio().verifica(QString()).tipo(), EsitoPassword::Errata);
        QCOMPARE(archivio().cambia(QStringLiteral("TEX"), QStringLiteral("A"), QStringLiteral("A")).tipo(),
                 EsitoPassword::VecchiaErrata);
        // Nothing to guess, so nothing is counted.
        QCOMPARE(LeggiFile(m_file), vuoto);
    }
}

// Malformed values, as distinct from empty ones: a pair that is not hexadecimal, a blank among the
// digits, a Verifica that is not a verifier, or a verifier in an unknown scheme.
void TstPassword::archivioIlleggibile_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::newRow("pair that is not hexadecimal") << QByteArray("[Accesso]\nValore=54ZZ\n");
    QTest::newRow("blank inside the digits") << QByteArray("[Accesso]\nValore=54 AF\n");
    QTest::newRow("verifier that is not one") << QByteArray("[Accesso]\nVerifica=54AF\n");
    QTest::newRow("verifier of an unknown kind")
        << QByteArray("[Accesso]\nVerifica=$2y$10$abcdefghijklmnopqrstuv\n");
}

void TstPassword::archivioIlleggibile()
{
    QFETCH(QByteArray, contenuto);
    QVERIFY(ScriviFile(m_file, contenuto));
    // Unreadable content gives the reading and writing errors rather than a wrong password, and
    // the file must stay byte for byte, so no failure is counted against it.
    QCOMPARE(archivio().verifica(QStringLiteral("TEX")).tipo(), EsitoPassword::ErroreLettura);
    QCOMPARE(archivio().cambia(QStringLiteral("TEX"), QStringLiteral("A"), QStringLiteral("A")).tipo(),
             EsitoPassword::ErroreModifica);
    QCOMPARE(LeggiFile(m_file), contenuto);
}

void TstPassword::archivioSenzaPermessoDiLettura()
{
    // Others get read and search on the folder while the file's own mode is cleared to nothing, so
    // the refusal the lambda expects comes from the file and not from the folder; it must also see
    // no wait, since nothing could be counted.
    QFile::setPermissions(m_cartella.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ReadOther | QFile::ExeOther);
    QVERIFY(ScriviFile(m_file, ArchivioVecchio(QStringLiteral("TEX"))));
    QVERIFY(QFile::setPermissions(m_file, QFile::Permissions()));
    // Copied out so that the lambda handed to SenzaPrivilegi carries the path by value and does
    // not touch the test object.
    const QString file = m_file;
    QVERIFY(SenzaPrivilegi([file] {
        ArchivioPassword archivio(file);
        return archivio.verifica(QStringLiteral("TEX")).tipo() == EsitoPassword::ErroreLettura &&
               archivio.cambia(QStringLiteral("TEX"), QStringLiteral("A"), QStringLiteral("A")).tipo() ==
                   EsitoPassword::ErroreModifica &&
               archivio.attesaResidua() == 0;
    }));
}

void TstPassword::cambioRifiutato()
{
    const QByteArray prima = ArchivioNuovo(QStringLiteral("TEX"));
    QVERIFY(ScriviFile(m_file, prima));

    // A wrong old password in the change window is counted as a failure, just as one at the login
    // is.
    QCOMPARE(archivio().cambia(QStringLiteral("ZAGOR"), QStringLiteral("NUOVA"), QStringLiteral("NUOVA")),
             EsitoPassword(EsitoPassword::VecchiaErrata));
    QCOMPARE(valore(ArchivioPassword::ChiaveErrori), QStringLiteral("1"));

    // Rewriting the bytes clears the count just written, so the rejections below can be checked
    // against an untouched file at the end.
    QVERIFY(ScriviFile(m_file, prima));
    // Both would be stored alike, but the confirmation must match as typed.
    QCOMPARE(archivio().cambia(QStringLiteral("tex"), QStringLiteral("Nuova"), QStringLiteral("nuova")),
             EsitoPassword(EsitoPassword::NonConfermata));
    QCOMPARE(archivio().cambia(QStringLiteral("tex"), QStringLiteral("NUOVA"), QStringLiteral("NUOVE")),
             EsitoPassword(EsitoPassword::NonConfermata));
    // A password nobody could type at the login.
    QCOMPARE(archivio().cambia(QStringLiteral("tex"), QStringLiteral("  "), QStringLiteral(" ")),
             EsitoPassword(EsitoPassword::NonConfermata));
    // None of the NonConfermata rejections may write anything, neither a new verifier nor a
    // failure count.
    QCOMPARE(LeggiFile(m_file), prima);
    QCOMPARE(archivio().verifica(QStringLiteral("TEX")).tipo(), EsitoPassword::Corretta);
}

void TstPassword::cambioRiuscito()
{
    // A comment line and another section with its own Verifica key surround the store, to show
    // that a change rewrites only the Verifica of its own section.
    QVERIFY(ScriviFile(m_file, "; nota\n" + ArchivioNuovo(QStringLiteral("TEX")) + "[Altro]\nVerifica=1\n"));
    const QString vecchioVerificatore = valore(ArchivioPassword::ChiaveVerifica);

    // The old password is matched after trimming and case folding, while the new one and its
    // confirmation need only agree after trimming: a padded new password with an unpadded
    // confirmation passes here, but "Nuova" against "nuova" was refused above.
    QCOMPARE(
        archivio().cambia(QStringLiteral(" tex "), QStringLiteral(" Zagor 2 "), QStringLiteral("Zagor 2")),
        EsitoPassword(EsitoPassword::Modificata));
    const QString verificatore = valore(ArchivioPassword::ChiaveVerifica);
    QVERIFY(verificatore.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(verificatore != vecchioVerificatore);
    // The verifier holds no readable trace of the new password, in either case.
    QVERIFY(!verificatore.contains(QStringLiteral("ZAGOR"), Qt::CaseInsensitive));
    QCOMPARE(LeggiFile(m_file),
             "; nota\n[Accesso]\nVerifica=" + verificatore.toLatin1() + "\n[Altro]\nVerifica=1\n");
    QCOMPARE(ModoFile(m_file), 0600);

    // The new password is accepted in either case with its inner blank kept, and the old one is
    // now a plain failure.
    QCOMPARE(archivio().verifica(QStringLiteral("TEX")).tipo(), EsitoPassword::Errata);
    QCOMPARE(archivio().verifica(QStringLiteral("zagor 2")).tipo(), EsitoPassword::Corretta);
    QCOMPARE(archivio().verifica(QStringLiteral("ZAGOR 2")).tipo(), EsitoPassword::Corretta);
    QCOMPARE(archivio().cambia(QStringLiteral("TEX"), QStringLiteral("A"), QStringLiteral("A")).tipo(),
             EsitoPassword::VecchiaErrata);
}

void TstPassword::cartellaDiSolaLettura()
{
    // The folder can be read and searched but not written, and the store inside it can be written
    // by anyone, so writing into the file is allowed while creating or renaming entries in the
    // folder is not.
    const QString chiusa = m_cartella.filePath(QStringLiteral("chiusa"));
    QVERIFY(QDir().mkpath(chiusa));
    const QString file = chiusa + QLatin1Char('/') + ArchivioPassword::NomeFile;
    const QByteArray prima = ArchivioVecchio(QStringLiteral("TEX"));
    QVERIFY(ScriviFile(file, prima));
    QVERIFY(QFile::setPermissions(file, SoloProprietario() | QFile::ReadOther | QFile::WriteOther));
    QVERIFY(QFile::setPermissions(chiusa,
                                  QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(SenzaPrivilegi([file] {
        ArchivioPassword archivio(file);
        // The right password still opens the program; the move to a
        // verifier waits for a folder that can be written.
        return archivio.verifica(QStringLiteral("tex")).tipo() == EsitoPassword::Corretta &&
               archivio.verifica(QStringLiteral("zagor")).tipo() == EsitoPassword::Errata &&
               archivio.cambia(QStringLiteral("tex"), QStringLiteral("A"), QStringLiteral("A")).tipo() ==
                   EsitoPassword::ErroreModifica;
    }));
    // The wrong try above was not saved either: the file must come out exactly as it went in,
    // Valore line and CRLF endings included.
    QCOMPARE(LeggiFile(file), prima);
}

void TstPassword::migrazioneAlPrimoAccesso()
{
    // CRLF endings, a leading comment and Valore keys in other sections frame the store, so the
    // migration must touch only the lines of the Accesso section.
    const QByteArray intorno = "; Albografo\r\n[Generale]\r\nValore=1\r\n\r\n[Accesso]\r\n";
    const QByteArray dopo = "Colore=blu\r\n\r\n[Fine]\r\nValore=2\r\n";
    QVERIFY(ScriviFile(m_file, intorno + "Valore=" + Crypt::CifraPassword(QStringLiteral("TEX")).toLatin1() +
                                   "\r\n" + dopo));

    // A wrong password leaves Valore in place, although its failure is counted; the right one then
    // drops both of them.
    QCOMPARE(archivio().verifica(QStringLiteral("zagor")).tipo(), EsitoPassword::Errata);
    QCOMPARE(valore(ArchivioPassword::ChiaveValore), Crypt::CifraPassword(QStringLiteral("TEX")));
    QCOMPARE(archivio().verifica(QStringLiteral("tex")).tipo(), EsitoPassword::Corretta);

    // The new verifier must accept the password in the upper-case form in which the old store held
    // it.
    const QString verificatore = valore(ArchivioPassword::ChiaveVerifica);
    QCOMPARE(VerificatorePassword::verifica(verificatore.toLatin1(), QStringLiteral("TEX")),
             VerificatorePassword::Confronto::Uguale);
    // Valore and the failure count gone, every other line as it was.
    QCOMPARE(LeggiFile(m_file), intorno + "Colore=blu\r\nVerifica=" + verificatore.toLatin1() +
                                    "\r\n\r\n[Fine]\r\nValore=2\r\n");
    QCOMPARE(ModoFile(m_file), 0600);
    QCOMPARE(archivio().verifica(QStringLiteral("TEX")).tipo(), EsitoPassword::Corretta);
    // After the migration only the whole password passes; a prefix of it fails.
    QCOMPARE(archivio().verifica(QStringLiteral("TE")).tipo(), EsitoPassword::Errata);
}

void TstPassword::migrazioneAlPrimoCambio()
{
    // A change made on an enciphered store also writes a verifier and removes Valore, with no
    // login needed first.
    QVERIFY(ScriviFile(m_file, ArchivioVecchio(QStringLiteral("TEX"))));
    QCOMPARE(
        archivio().cambia(QStringLiteral("tex"), QStringLiteral("Dylan"), QStringLiteral("Dylan")).tipo(),
        EsitoPassword::Modificata);
    QCOMPARE(valore(ArchivioPassword::ChiaveValore), QStringLiteral("<none>"));
    QCOMPARE(archivio().verifica(QStringLiteral("dylan")).tipo(), EsitoPassword::Corretta);
    QCOMPARE(archivio().verifica(QStringLiteral("tex")).tipo(), EsitoPassword::Errata);
}

// No wait through four failures, then 2 seconds at five, doubling with each further failure, and
// capped at 30 from nine on, where doubling would give 32.
void TstPassword::attesaDopo_data()
{
    QTest::addColumn<int>("errori");
    QTest::addColumn<int>("secondi");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("four") << 4 << 0;
    QTest::newRow("five") << 5 << 2;
    QTest::newRow("six") << 6 << 4;
    QTest::newRow("seven") << 7 << 8;
    QTest::newRow("eight") << 8 << 16;
    QTest::newRow("nine, capped") << 9 << 30;
    QTest::newRow("a thousand") << 1000 << 30;
}

void TstPassword::attesaDopo()
{
    QFETCH(int, errori);
    QFETCH(int, secondi);
    QCOMPARE(ArchivioPassword::attesaDopo(errori), secondi);
}

// Every call of archivio() reads the store afresh, as the program does after a
// new start: the count and the time of the last failure come from the file.
void TstPassword::attesaDopoErroriRipetuti()
{
    QVERIFY(ScriviFile(m_file, ArchivioNuovo(QStringLiteral("TEX"))));
    // Five failures one second apart: the first four leave no wait, and the fifth, at second four,
    // starts a 2-second wait that ends at second six.
    for (int i = 1; i <= 5; ++i) {
        QCOMPARE(archivio().attesaResidua(), 0);
        QCOMPARE(archivio().verifica(QStringLiteral("ZAGOR")).tipo(), EsitoPassword::Errata);
        avanza(1);
    }
    QCOMPARE(valore(ArchivioPassword::ChiaveErrori), QStringLiteral("5"));
    // One second has gone by since the fifth failure.
    QCOMPARE(archivio().attesaResidua(), 1);
    // Even the right password waits, and a try made too early is not counted.
    QCOMPARE(archivio().verifica(QStringLiteral("TEX")), EsitoPassword(EsitoPassword::Attendere, 1));
    QCOMPARE(valore(ArchivioPassword::ChiaveErrori), QStringLiteral("5"));

    // The remaining time is rounded up: half a second short it still reads 1, and only at the full
    // two seconds does it reach 0.
    m_adesso = m_adesso.addMSecs(500);
    QCOMPARE(archivio().attesaResidua(), 1);
    m_adesso = m_adesso.addMSecs(500);
    QCOMPARE(archivio().attesaResidua(), 0);

    // Failures six to ten wait 4, 8, 16, 30 and 30 seconds. One second short of each wait, a try
    // is refused with 1 second left and is not counted, so the count ends at ten.
    const int attese[] = {4, 8, 16, 30, 30};
    for (const int attesa : attese) {
        QCOMPARE(archivio().verifica(QStringLiteral("ZAGOR")).tipo(), EsitoPassword::Errata);
        QCOMPARE(archivio().attesaResidua(), attesa);
        avanza(attesa - 1);
        QCOMPARE(archivio().verifica(QStringLiteral("ZAGOR")), EsitoPassword(EsitoPassword::Attendere, 1));
        avanza(1);
    }

    QCOMPARE(valore(ArchivioPassword::ChiaveErrori), QStringLiteral("10"));
    // The right password clears both the count and the time of the last failure, and the next
    // wrong try starts again with no wait.
    QCOMPARE(archivio().verifica(QStringLiteral("tex")).tipo(), EsitoPassword::Corretta);
    QCOMPARE(valore(ArchivioPassword::ChiaveErrori), QStringLiteral("<none>"));
    QCOMPARE(valore(ArchivioPassword::ChiaveUltimoErrore), QStringLiteral("<none>"));
    QCOMPARE(archivio().verifica(QStringLiteral("ZAGOR")).tipo(), EsitoPassword::Errata);
    QCOMPARE(archivio().attesaResidua(), 0);
    QCOMPARE(ModoFile(m_file), 0600);
}

void TstPassword::attesaAncheNelCambio()
{
    QVERIFY(ScriviFile(m_file, ArchivioNuovo(QStringLiteral("TEX"))));
    // Four login failures leave no wait yet; the fifth comes from the change window below.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(archivio().verifica(QStringLiteral("ZAGOR")).tipo(), EsitoPassword::Errata);
    // The change window's old password counts with the login's.
    QCOMPARE(archivio().cambia(QStringLiteral("ZAGOR"), QStringLiteral("A"), QStringLiteral("A")).tipo(),
             EsitoPassword::VecchiaErrata);
    // Five failures now stand, so even the right old password must wait the 2 seconds that
    // attesaDopo gives for five.
    QCOMPARE(archivio().cambia(QStringLiteral("TEX"), QStringLiteral("A"), QStringLiteral("A")),
             EsitoPassword(EsitoPassword::Attendere, 2));
    avanza(2);
    // Once the wait is over the change goes through, and it clears the count as a correct login
    // does.
    QCOMPARE(archivio().cambia(QStringLiteral("TEX"), QStringLiteral("A"), QStringLiteral("A")).tipo(),
             EsitoPassword::Modificata);
    QCOMPARE(valore(ArchivioPassword::ChiaveErrori), QStringLiteral("<none>"));
    QCOMPARE(archivio().attesaResidua(), 0);
}

void TstPassword::orologioTornatoIndietro()
{
    QVERIFY(ScriviFile(m_file, ArchivioNuovo(QStringLiteral("TEX"))));
    // Six failures 30 seconds apart, at seconds 0 to 150; the loop leaves the clock at 180.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(archivio().verifica(QStringLiteral("ZAGOR")).tipo(), EsitoPassword::Errata);
        avanza(30);
    }
    // Back at 150, the instant of the sixth failure, its full 4-second wait remains.
    avanza(-30);
    QCOMPARE(archivio().attesaResidua(), 4);
    // With the clock an hour before the last recorded failure there is no wait at all, and the
    // right password is accepted at once.
    avanza(-3600);
    QCOMPARE(archivio().attesaResidua(), 0);
    QCOMPARE(archivio().verifica(QStringLiteral("TEX")).tipo(), EsitoPassword::Corretta);
}

void TstPassword::erroriInParallelo_data()
{
    QTest::addColumn<int>("tentativi");
    QTest::newRow("four") << 4;
    QTest::newRow("five") << 5;
    QTest::newRow("eight") << 8;
}

// Tries made at once, each by its own store object as each window or start
// of the program has: every wrong one is counted, and once five are, the
// others must wait and are not counted.
void TstPassword::erroriInParallelo()
{
    QFETCH(int, tentativi);
    QVERIFY(ScriviFile(m_file, ArchivioNuovo(QStringLiteral("TEX"))));
    // Filled with Corretta, which no thread should return, so a slot left unwritten fails both
    // counts below.
    std::vector<EsitoPassword::Tipo> esiti(tentativi, EsitoPassword::Corretta);
    // Each thread builds its store before the latch and all of them are released together, so
    // their tries overlap as closely as possible.
    std::latch via(tentativi);
    {
        // The jthreads join when this block ends, so every result is in before the checks run.
        std::vector<std::jthread> fili;
        for (int i = 0; i < tentativi; ++i)
            fili.emplace_back([&, i] {
                ArchivioPassword archivio = this->archivio();
                via.arrive_and_wait();
                esiti[i] = archivio.verifica(QStringLiteral("ZAGOR")).tipo();
            });
    }
    // With eight tries and the five free failures the comments above speak of, five come back
    // Errata and three Attendere; m_adesso never moves, so the remaining wait is exactly
    // attesaDopo of the count.
    const int contati = std::min(tentativi, ArchivioPassword::ErroriLiberi);
    QCOMPARE(std::count(esiti.begin(), esiti.end(), EsitoPassword::Errata), contati);
    QCOMPARE(std::count(esiti.begin(), esiti.end(), EsitoPassword::Attendere), tentativi - contati);
    QCOMPARE(valore(ArchivioPassword::ChiaveErrori), QString::number(contati));
    QCOMPARE(archivio().attesaResidua(), ArchivioPassword::attesaDopo(contati));
}

// The same from as many processes, each a start of the program, on the
// system clock.
void TstPassword::erroriDaAvviiParalleli()
{
    constexpr int Tentativi = 8;
    QVERIFY(ScriviFile(m_file, ArchivioNuovo(QStringLiteral("TEX"))));
    std::vector<std::unique_ptr<QProcess>> processi;
    for (int i = 0; i < Tentativi; ++i) {
        auto processo = std::make_unique<QProcess>();
        // Each child gets the store and the wrong password and reports "pronto"; it is then sent a
        // newline, so that all eight try at once.
        processo->start(QStringLiteral(PROVA_PASSWORD), {m_file, QStringLiteral("ZAGOR")});
        QVERIFY(processo->waitForStarted());
        processi.push_back(std::move(processo));
    }
    // Every child must report ready before any of them is released.
    for (auto& processo : processi) {
        QVERIFY(processo->waitForReadyRead(30000));
        QCOMPARE(processo->readLine(), QByteArray("pronto\n"));
    }
    // Written to each at once, not as each is waited for.
    for (auto& processo : processi)
        processo->write("\n");
    // The waits for results begin only after every newline has been written.
    for (auto& processo : processi)
        QVERIFY(processo->waitForBytesWritten());
    int errate = 0;
    int attese = 0;
    for (auto& processo : processi) {
        QVERIFY(processo->waitForFinished(60000));
        QCOMPARE(processo->exitCode(), 0);
        // The child prints two fields; only the first, the result type as a number, is checked
        // here.
        const QList<QByteArray> esito = processo->readAll().trimmed().split(' ');
        QCOMPARE(esito.size(), 2);
        const int tipo = esito[0].toInt();
        QVERIFY2(tipo == EsitoPassword::Errata || tipo == EsitoPassword::Attendere, esito[0].constData());
        (tipo == EsitoPassword::Errata ? errate : attese)++;
    }
    // Five at least are counted before any wait; a slow machine may see the
    // first wait (two seconds) end before the last try.
    QVERIFY2(errate >= ArchivioPassword::ErroriLiberi, qPrintable(QString::number(errate)));
    QCOMPARE(errate + attese, Tentativi);
    QCOMPARE(valore(ArchivioPassword::ChiaveErrori), QString::number(errate));
    // Built without the test's clock, as the children's stores are, this object must still see the
    // wait they started running.
    QVERIFY(ArchivioPassword(m_file).attesaResidua() > 0);
}

// A change of password made while wrong tries go on keeps its new password,
// and the tries after it are counted against it.
void TstPassword::cambiInParallelo()
{
    QVERIFY(ScriviFile(m_file, ArchivioNuovo(QStringLiteral("TEX"))));
    constexpr int Tentativi = 4;
    // Four wrong tries and one change, all released together.
    std::latch via(Tentativi + 1);
    EsitoPassword::Tipo cambio = EsitoPassword::Corretta;
    {
        std::vector<std::jthread> fili;
        for (int i = 0; i < Tentativi; ++i)
            fili.emplace_back([&] {
                ArchivioPassword archivio = this->archivio();
                via.arrive_and_wait();
                archivio.verifica(QStringLiteral("ZAGOR"));
            });
        fili.emplace_back([&] {
            ArchivioPassword archivio = this->archivio();
            via.arrive_and_wait();
            cambio = archivio.cambia(QStringLiteral("TEX"), QStringLiteral("DYLAN"), QStringLiteral("DYLAN"))
                         .tipo();
        });
    }
    // Four failures never reach a wait, so the change goes through whatever order the tries land
    // in.
    QCOMPARE(cambio, EsitoPassword::Modificata);
    QCOMPARE(VerificatorePassword::verifica(valore(ArchivioPassword::ChiaveVerifica).toLatin1(),
                                            QStringLiteral("DYLAN")),
             VerificatorePassword::Confronto::Uguale);
    // The tries made before the change were reset by it.
    QVERIFY(valore(ArchivioPassword::ChiaveErrori).toInt() <= Tentativi);
}

// The lock lives in a file of its own beside the store, which the store's
// saves never replace; it is made owner-only, and nothing else in its place
// is followed or used.
void TstPassword::fileDiBlocco()
{
    // The lock path comes from the store path alone, so it can be asked for before the store
    // exists.
    const QString blocco = BloccoArchivio::percorso(m_file);
    QCOMPARE(blocco, m_file + QStringLiteral(".lock"));
    // Removed here because the folder, and with it any lock left by an earlier test, outlives
    // init.
    QFile::remove(blocco);
    QVERIFY(ScriviFile(m_file, ArchivioNuovo(QStringLiteral("TEX"))));
    QCOMPARE(archivio().verifica(QStringLiteral("ZAGOR")).tipo(), EsitoPassword::Errata);
    // The first try creates the lock as an empty, regular, owner-only file.
    QVERIFY(QFileInfo(blocco).isFile());
    QCOMPARE(ModoFile(blocco), 0600);
    QCOMPARE(QFileInfo(blocco).size(), 0);

    // A lock file with content keeps it: it is never truncated nor written.
    QVERIFY(ScriviFile(blocco, "altro"));
    QCOMPARE(archivio().verifica(QStringLiteral("ZAGOR")).tipo(), EsitoPassword::Errata);
    QCOMPARE(LeggiFile(blocco), QByteArray("altro"));

    // Held by another: the try waits for it.
    {
        // Another descriptor takes an exclusive flock on the lock, which needs no write access, so
        // a read-only open is enough.
        QFile altro(blocco);
        QVERIFY(altro.open(QIODevice::ReadOnly));
        QCOMPARE(::flock(altro.handle(), LOCK_EX), 0);
        std::atomic<bool> fatto = false;
        std::jthread filo([&] {
            archivio().verifica(QStringLiteral("ZAGOR"));
            fatto = true;
        });
        // After 300 ms the thread must still be blocked, with the count still at the two failures
        // made above; once the lock is released, QTRY_VERIFY polls until the thread ends and the
        // third failure is counted.
        QTest::qWait(300);
        QVERIFY(!fatto);
        QCOMPARE(valore(ArchivioPassword::ChiaveErrori), QStringLiteral("2"));
        ::flock(altro.handle(), LOCK_UN);
        QTRY_VERIFY(fatto.load());
        QCOMPARE(valore(ArchivioPassword::ChiaveErrori), QStringLiteral("3"));
    }

    // A symbolic link in its place is not followed, whether it leads to a
    // file or to nothing; a FIFO is not waited on; a folder is not a lock.
    const QString fuori = m_cartella.filePath(QStringLiteral("fuori"));
    QVERIFY(ScriviFile(fuori, "fuori"));
    const QString fifo = m_cartella.filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString mancante = m_cartella.filePath(QStringLiteral("mancante"));
    // The folder case comes last, because only the rmdir after the loop clears it.
    for (const auto& [nome, crea] : std::initializer_list<std::pair<const char*, std::function<bool()>>>{
             {"link to a file", [&] { return QFile::link(fuori, blocco); }},
             {"dangling link", [&] { return QFile::link(mancante, blocco); }},
             {"fifo", [&] { return ::mkfifo(QFile::encodeName(blocco).constData(), 0600) == 0; }},
             {"folder", [&] { return QDir().mkdir(blocco); }},
         }) {
        // Each case first clears whatever the previous one left at the lock path, a regular file,
        // a link, a FIFO or nothing, and then puts its own object there.
        QVERIFY2(QFile::remove(blocco) || QDir().rmdir(blocco) || !QFileInfo::exists(blocco), nome);
        QVERIFY2(crea(), nome);
        QVERIFY2(archivio().verifica(QStringLiteral("TEX")).tipo() == EsitoPassword::ErroreLettura, nome);
        QVERIFY2(archivio().cambia(QStringLiteral("TEX"), QStringLiteral("A"), QStringLiteral("A")).tipo() ==
                     EsitoPassword::ErroreModifica,
                 nome);
        // The link's target must not be written, the dangling link's missing target must not be
        // created, and the lock path must not have been turned into a regular file.
        QCOMPARE(LeggiFile(fuori), QByteArray("fuori"));
        QVERIFY2(!QFileInfo::exists(mancante), nome);
        QVERIFY2(QFileInfo(blocco).isSymLink() || !QFileInfo(blocco).isFile(), nome);
    }
    // The folder from the last case is removed, and with a usable lock again the right password
    // works.
    QVERIFY(QDir().rmdir(blocco));
    QCOMPARE(archivio().verifica(QStringLiteral("TEX")).tipo(), EsitoPassword::Corretta);
}

void TstPassword::verificatore()
{
    const QByteArray primo = VerificatorePassword::crea(QStringLiteral("TEX"));
    const QByteArray secondo = VerificatorePassword::crea(QStringLiteral("TEX"));
    QVERIFY(primo.startsWith("$argon2id$"));
    QVERIFY(primo != secondo); // salted afresh
    QCOMPARE(VerificatorePassword::verifica(secondo, QStringLiteral("TEX")),
             VerificatorePassword::Confronto::Uguale);
    // This comparison uses the text exactly as given, so the case folding seen in the login rows
    // does not happen here.
    QCOMPARE(VerificatorePassword::verifica(primo, QStringLiteral("tex")),
             VerificatorePassword::Confronto::Diversa);
    // Empty, truncated and oversized strings are Illeggibile rather than Diversa, matching the
    // reading error the store gives for a Verifica that is not a verifier.
    QCOMPARE(VerificatorePassword::verifica("", QStringLiteral("TEX")),
             VerificatorePassword::Confronto::Illeggibile);
    QCOMPARE(VerificatorePassword::verifica(primo.left(40), QStringLiteral("TEX")),
             VerificatorePassword::Confronto::Illeggibile);
    QCOMPARE(VerificatorePassword::verifica(QByteArray(300, 'x'), QStringLiteral("TEX")),
             VerificatorePassword::Confronto::Illeggibile);

    // At least libsodium's interactive limits.
    QVERIFY(crypto_pwhash_str_needs_rehash(primo.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                           crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0);

    // The same input gives the same bytes and a different input gives different bytes, yet
    // verifica accepts the result just as it accepts a salted one.
    const QByteArray riproducibile = VerificatorePassword::creaRiproducibile(QStringLiteral("FUMETTI"));
    QCOMPARE(VerificatorePassword::creaRiproducibile(QStringLiteral("FUMETTI")), riproducibile);
    QVERIFY(VerificatorePassword::creaRiproducibile(QStringLiteral("FUMETTO")) != riproducibile);
    QCOMPARE(VerificatorePassword::verifica(riproducibile, QStringLiteral("FUMETTI")),
             VerificatorePassword::Confronto::Uguale);
    QCOMPARE(VerificatorePassword::verifica(riproducibile, QStringLiteral("FUMETTO")),
             VerificatorePassword::Confronto::Diversa);
    // Written exactly as libsodium writes its own.
    QCOMPARE(riproducibile.size(), primo.size());
    QVERIFY(crypto_pwhash_str_needs_rehash(riproducibile.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                           crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0);
}

void TstPassword::messaggi_data()
{
    QTest::addColumn<EsitoPassword::Tipo>("tipo");
    QTest::addColumn<int>("secondi");
    QTest::addColumn<QString>("messaggio");
    // A correct password has no message at all.
    QTest::newRow("right") << EsitoPassword::Corretta << 0 << QString();
    QTest::newRow("wrong") << EsitoPassword::Errata << 0 << QStringLiteral("Attenzione: password errata.");
    QTest::newRow("reading") << EsitoPassword::ErroreLettura << 0
                             << QString::fromUtf8(
                                    "Attenzione: si è verificato un errore durante la procedura di "
                                    "lettura della password. Si consiglia di reinstallare il software.");
    QTest::newRow("changed") << EsitoPassword::Modificata << 0
                             << QStringLiteral("Modifica della password completata con successo.");
    QTest::newRow("old wrong") << EsitoPassword::VecchiaErrata << 0
                               << QStringLiteral("Attenzione: vecchia password errata.");
    QTest::newRow("not confirmed") << EsitoPassword::NonConfermata << 0
                                   << QString::fromUtf8(
                                          "Attenzione: la nuova password non è stata confermata "
                                          "correttamente. E' necessario reinserire entrambi i valori.");
    QTest::newRow("writing") << EsitoPassword::ErroreModifica << 0
                             << QString::fromUtf8(
                                    "Attenzione: si è verificato un errore durante la procedura di "
                                    "modifica della password. Si consiglia di reinstallare il software.");
    QTest::newRow("wait") << EsitoPassword::Attendere << 16
                          << QStringLiteral("Attenzione: troppe password errate. Riprovare tra 16 secondi.");
    // One second takes the singular form; any other count is written as a number followed by the
    // plural.
    QTest::newRow("wait one second") << EsitoPassword::Attendere << 1
                                     << QStringLiteral(
                                            "Attenzione: troppe password errate. Riprovare tra 1 secondo.");
}

void TstPassword::messaggi()
{
    QFETCH(EsitoPassword::Tipo, tipo);
    QFETCH(int, secondi);
    QFETCH(QString, messaggio);
    QCOMPARE(EsitoPassword(tipo, secondi).messaggio(), messaggio);
}

void TstPassword::archivioIniziale()
{
    // A second write must give the same bytes, so the initial store, unlike the output of crea,
    // does not depend on a fresh salt.
    ArchivioPassword::scriviArchivioIniziale(m_file);
    const QByteArray scritto = LeggiFile(m_file);
    QVERIFY(scritto.startsWith("[Accesso]\nVerifica=$argon2id$"));
    QVERIFY(scritto.endsWith("\n"));
    QCOMPARE(ModoFile(m_file), 0600);
    ArchivioPassword::scriviArchivioIniziale(m_file);
    QCOMPARE(LeggiFile(m_file), scritto);

    // The one the build puts beside the program is the same file.
    QCOMPARE(LeggiFile(QStringLiteral(ARCHIVIO_SPEDITO)), scritto);

    // The initial password is also accepted in lower case, and one extra letter makes it fail.
    QCOMPARE(archivio().verifica(Configurazione::PasswordIniziale().toLower()).tipo(),
             EsitoPassword::Corretta);
    QCOMPARE(archivio().verifica(Configurazione::PasswordIniziale() + QLatin1Char('X')).tipo(),
             EsitoPassword::Errata);
}

void TstPassword::installaSeManca()
{
    const QString programma = m_cartella.filePath(QStringLiteral("programma"));
    const QString dati = m_cartella.filePath(QStringLiteral("dati"));
    QVERIFY(QDir().mkpath(programma) && QDir().mkpath(dati));
    const QString spedito = programma + QLatin1Char('/') + ArchivioPassword::NomeFile;
    const QString copia = dati + QLatin1Char('/') + ArchivioPassword::NomeFile;

    // Nothing shipped, nothing to copy.
    QVERIFY(!ArchivioPassword::installaSeManca(dati, programma));
    QVERIFY(!QFile::exists(copia));

    // The shipped store is made readable by group and others, yet the copy must still come out
    // owner-only.
    ArchivioPassword::scriviArchivioIniziale(spedito);
    QVERIFY(QFile::setPermissions(spedito, SoloProprietario() | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(ArchivioPassword::installaSeManca(dati, programma));
    QCOMPARE(LeggiFile(copia), LeggiFile(spedito));
    QCOMPARE(ModoFile(copia), 0600);

    // A folder that has its own store keeps it.
    QVERIFY(ScriviFile(copia, ArchivioVecchio(QStringLiteral("TEX"))));
    QVERIFY(!ArchivioPassword::installaSeManca(dati, programma));
    QCOMPARE(LeggiFile(copia), ArchivioVecchio(QStringLiteral("TEX")));
    // Given the same folder for both, the store already there counts as present, so nothing is
    // copied onto itself.
    QVERIFY(!ArchivioPassword::installaSeManca(programma, programma));
}

QTEST_GUILESS_MAIN(TstPassword)
#include "tst_password.moc"
