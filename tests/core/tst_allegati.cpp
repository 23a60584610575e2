/*
 * Tests the rules for attachment names and for copying attachments into the Documenti_Allegati
 * folder under the program folder. One group checks which names are valid and the paths they map
 * to. Another checks how nomePerLaScheda turns a chosen file name into one a card can keep:
 * unsupported characters become underscores, the name is cut to length and numbered if taken. The
 * last group checks that copia writes the whole source file, replaces a file of the same name,
 * leaves an existing file intact when it fails, and never writes outside the folder.
 */
#include "core/editor/Allegati.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/TSchedaFumetto.h"
#include "support/FileProva.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {} // namespace

class TstAllegati : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void nome_data();
    void nome();
    void nomePerLaScheda_data();
    void nomePerLaScheda();
    void copia();
    void copiaGrande();
    void copiaFallitaLasciaIlFile();
    void copiaNonEsceDallaCartella();

private:
    std::unique_ptr<QTemporaryDir> m_cartella;
    QString m_allegati;
};

// Each test gets a fresh temporary program folder, so the attachments folder starts absent.
void TstAllegati::init()
{
    m_cartella = std::make_unique<QTemporaryDir>();
    CartellaProgramma::imposta(m_cartella->path());
    m_allegati = m_cartella->filePath(QStringLiteral("Documenti_Allegati"));
}

void TstAllegati::nome_data()
{
    QTest::addColumn<QString>("nome");
    // An empty expected file means nomeValido is false and percorso returns an empty QString.
    QTest::addColumn<QString>("file"); // under Documenti_Allegati; empty: names no file
    QTest::newRow("plain") << "manuale.pdf"
                           << "manuale.pdf";
    QTest::newRow("trimmed") << " \tcopertina.pdf  "
                             << "copertina.pdf";
    QTest::newRow("blanks inside") << "Tex 1 - retro.jpg"
                                   << "Tex 1 - retro.jpg";
    // A leading dot is allowed, as in "..pdf" or ".nascosto". A name made only of dots, once
    // trimmed, is refused.
    QTest::newRow("starts with dots") << "..pdf"
                                      << "..pdf";
    QTest::newRow("hidden file") << ".nascosto"
                                 << ".nascosto";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("dot") << "."
                         << "";
    QTest::newRow("dot dot") << " .. "
                             << "";
    QTest::newRow("dots only") << "..."
                               << "";
    QTest::newRow("slash") << "a/b.pdf"
                           << "";
    QTest::newRow("up and out") << "../../etc/passwd"
                                << "";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "";
    // Backslashes and drive letters are refused as well as slashes, so a name written for Windows
    // cannot name another folder either.
    QTest::newRow("backslash") << "..\\unins000.dll"
                               << "";
    QTest::newRow("Windows drive") << "C:\\Windows\\win.ini"
                                   << "";
}

void TstAllegati::nome()
{
    QFETCH(QString, nome);
    QFETCH(QString, file);
    QCOMPARE(Allegati::nomeValido(nome), !file.isEmpty());
    // A valid name is trimmed and joined to the attachments folder with a single '/'.
    QCOMPARE(Allegati::percorso(nome), file.isEmpty() ? QString() : m_allegati + QLatin1Char('/') + file);
}

void TstAllegati::nomePerLaScheda_data()
{
    QTest::addColumn<QString>("scelto");
    QTest::addColumn<QStringList>("presenti"); // already in Documenti_Allegati
    QTest::addColumn<QString>("nome");
    // 300 characters, so cutting to length can be seen in the cases below.
    const QString lungo = QString(300, QLatin1Char('a'));
    QTest::newRow("plain") << "manuale.pdf" << QStringList() << "manuale.pdf";
    QTest::newRow("plain, present: the user decides")
        << "manuale.pdf" << QStringList{"manuale.pdf"} << "manuale.pdf";
    QTest::newRow("trimmed") << "  copertina.jpg " << QStringList() << "copertina.jpg";
    QTest::newRow("Windows-1252 letters") << "Città €uro «Ñ».txt" << QStringList() << "Città €uro «Ñ».txt";
    // Each character outside the Windows-1252 set becomes one underscore, so the two characters
    // give "__" and the extension is kept.
    QTest::newRow("Japanese") << "日本.pdf" << QStringList() << "__.pdf";
    QTest::newRow("mixed") << "Tex Ω 1.jpg" << QStringList() << "Tex _ 1.jpg";
    // The emoji is a surrogate pair of two UTF-16 units, yet it becomes a single underscore.
    QTest::newRow("outside the basic plane: one character each")
        << "Albo 😀.png" << QStringList() << "Albo _.png";
    QTest::newRow("no extension") << "日本" << QStringList() << "__";
    // When the made name already exists, " (n)" is put before the extension, with n being the
    // first free number from 2 upward.
    QTest::newRow("made name present") << "日本.pdf" << QStringList{"__.pdf"} << "__ (2).pdf";
    QTest::newRow("made names present") << "中国.pdf" << QStringList{"__.pdf", "__ (2).pdf"} << "__ (3).pdf";
    // The result is cut to 250 characters with the extension kept: 246 'a' plus ".pdf". With the
    // numbered form, 242 'a' plus " (2)" plus ".pdf" also makes 250.
    QTest::newRow("too long") << lungo + ".pdf" << QStringList() << QString(246, QLatin1Char('a')) + ".pdf";
    QTest::newRow("too long, present")
        << lungo + ".pdf" << QStringList{QString(246, QLatin1Char('a')) + ".pdf"}
        << QString(242, QLatin1Char('a')) + " (2).pdf";
    QTest::newRow("too long, no extension") << lungo << QStringList() << QString(250, QLatin1Char('a'));
    // 250 characters would end 249 'a' and a blank. The trailing blank is then trimmed, leaving
    // 249 'a'.
    QTest::newRow("cut after a blank")
        << QString(249, QLatin1Char('a')) + "  bbb" << QStringList() << QString(249, QLatin1Char('a'));
    // A 260-character tail after the dot is not taken as an extension, so the whole name is cut:
    // "__." plus 247 'x' makes 250.
    QTest::newRow("a long tail is no extension") << "日本." + QString(260, QLatin1Char('x')) << QStringList()
                                                 << "__." + QString(247, QLatin1Char('x'));
}

void TstAllegati::nomePerLaScheda()
{
    QFETCH(QString, scelto);
    QFETCH(QStringList, presenti);
    QFETCH(QString, nome);
    // The folder must exist so the files listed in presenti can be put there for the numbering to
    // find.
    QVERIFY(QDir().mkpath(m_allegati));
    for (const QString& presente : std::as_const(presenti))
        QVERIFY(ScriviFile(m_allegati + QLatin1Char('/') + presente, "presente"));

    // The made name must survive the File01 field unchanged and still pass nomeValido, since the
    // card's text is later used to name the copy.
    QCOMPARE(Allegati::nomePerLaScheda(scelto), nome);
    // The card keeps exactly that name, so that it names the copy.
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::File01, nome);
    QCOMPARE(scheda.testo(Campo::File01), nome);
    QVERIFY(Allegati::nomeValido(nome));
}

void TstAllegati::copia()
{
    const QString sorgente = m_cartella->filePath(QStringLiteral("copertina.pdf"));
    QVERIFY(ScriviFile(sorgente, "nuovo"));
    QVERIFY(!QDir(m_allegati).exists());
    // Makes the folder. copia itself does not create it, as copiaFallitaLasciaIlFile checks.
    QVERIFY(Allegati::preparaCartella());
    QVERIFY(Allegati::copia(sorgente, QStringLiteral("copertina.pdf")));
    QCOMPARE(LeggiFile(m_allegati + QStringLiteral("/copertina.pdf")), QByteArray("nuovo"));

    // Replaces a file of the same name, under the trimmed name.
    QVERIFY(ScriviFile(sorgente, "ancora più nuovo"));
    // The padded name is trimmed, so this replaces the earlier copy. The listing then shows that
    // no second or temporary file is left.
    QVERIFY(Allegati::copia(sorgente, QStringLiteral(" copertina.pdf ")));
    QCOMPARE(LeggiFile(m_allegati + QStringLiteral("/copertina.pdf")), QByteArray("ancora più nuovo"));
    QCOMPARE(QDir(m_allegati).entryList(QDir::Files), QStringList{"copertina.pdf"});
}

void TstAllegati::copiaGrande()
{
    // More than one piece of the copy, and not a whole number of pieces.
    QByteArray byte(3 * (1 << 20) + 12345, '\0');
    for (int i = 0; i < byte.size(); ++i)
        byte[i] = char(i * 7 + i / 1000);
    const QString sorgente = m_cartella->filePath(QStringLiteral("scansione.tif"));
    QVERIFY(ScriviFile(sorgente, byte));
    QVERIFY(Allegati::preparaCartella());
    QVERIFY(Allegati::copia(sorgente, QStringLiteral("scansione.tif")));
    QCOMPARE(LeggiFile(m_allegati + QStringLiteral("/scansione.tif")), byte);
}

void TstAllegati::copiaFallitaLasciaIlFile()
{
    QVERIFY(Allegati::preparaCartella());
    QVERIFY(ScriviFile(m_allegati + QStringLiteral("/manuale.pdf"), "vecchio"));
    // A missing source makes the copy fail. The existing file of that name keeps its content, and
    // no other file appears.
    QVERIFY(!Allegati::copia(m_cartella->filePath(QStringLiteral("non-esiste.pdf")),
                             QStringLiteral("manuale.pdf")));
    QCOMPARE(LeggiFile(m_allegati + QStringLiteral("/manuale.pdf")), QByteArray("vecchio"));
    QCOMPARE(QDir(m_allegati).entryList(QDir::Files), QStringList{"manuale.pdf"});

    // Without the folder nothing is copied, and the folder is not made here.
    QVERIFY(QDir(m_allegati).removeRecursively());
    const QString sorgente = m_cartella->filePath(QStringLiteral("copertina.pdf"));
    QVERIFY(ScriviFile(sorgente, "x"));
    // With the folder removed, copying fails and the folder is not recreated.
    QVERIFY(!Allegati::copia(sorgente, QStringLiteral("copertina.pdf")));
    QVERIFY(!QDir(m_allegati).exists());
}

void TstAllegati::copiaNonEsceDallaCartella()
{
    QVERIFY(Allegati::preparaCartella());
    QVERIFY(QDir(m_allegati).mkdir(QStringLiteral("sotto")));
    const QString sorgente = m_cartella->filePath(QStringLiteral("copertina.pdf"));
    QVERIFY(ScriviFile(sorgente, "x"));
    // A listing of the program folder taken before, to prove afterwards that nothing was written
    // beside the attachments folder.
    const QStringList prima = QDir(m_cartella->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Names that climb out of the folder, name the folder itself, go into a subfolder, use a
    // backslash, or are empty are all refused.
    for (const char* nome : {"../fuori.pdf", "..", ".", "sotto/dentro.pdf", "..\\fuori.pdf", ""})
        QVERIFY2(!Allegati::copia(sorgente, QString::fromLatin1(nome)), nome);
    QCOMPARE(QDir(m_cartella->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), prima);
    QVERIFY(QDir(m_allegati + QStringLiteral("/sotto")).isEmpty());
    QCOMPARE(QDir(m_allegati).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TstAllegati)
#include "tst_allegati.moc"
