/*
 * Checks that a collection of cards, read into the ModelloEsportazione grid, is written out byte
 * for byte as the HTML-based .xls, the .xlsx and the semicolon .csv files, and that the grid and
 * the command-line tool behave as the export expects. The helpers build the exact expected .xls
 * bytes, write collections through ArchivioSchede, fill a grid from a file or from memory, run
 * albografo-cli, and parse CSV text back into cells. init() gives every test a fresh temporary
 * folder, and m_cartella and m_raccolta point into it. The tests cover exact output, trimming and
 * character encoding, the grid's editing rules, progress reports and cancelling, failures in a
 * folder that cannot be written, and files read back by openpyxl and LibreOffice.
 */
#include "core/output/ErroreEsportazione.h"
#include "core/output/Esportazione.h"
#include "core/output/ModelloEsportazione.h"
#include "core/storage/ArchivioSchede.h"
#include "support/EstensioneEsportazione.h"
#include "support/FileProva.h"
#include "support/SenzaPrivilegi.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

using Formato = Esportazione::Formato;

// The file's fixed head, piece by piece, through the opening of the header row.
const QByteArray TestaXls =
    QByteArray("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
               "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
               "xmlns=\"http://www.w3.org/TR/REC-html40\">") +
    "<head>" + "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">" +
    "<!--[if gte mso 9]><xml>" + "<x:ExcelWorkbook>" + "<x:ExcelWorksheets>" + "<x:ExcelWorksheet>" +
    "<x:Name>Zevodudu Ruviroz</x:Name>" + "<x:WorksheetOptions>" + "<x:Selected/>" + "<x:Panes>" +
    "<x:Pane>" + "<x:Number>1</x:Number>" + "<x:ActiveRow>3</x:ActiveRow>" + "</x:Pane>" + "</x:Panes>" +
    "<x:ProtectContents>False</x:ProtectContents>" + "<x:ProtectObjects>False</x:ProtectObjects>" +
    "<x:ProtectScenarios>False</x:ProtectScenarios>" + "</x:WorksheetOptions>" + "</x:ExcelWorksheet>" +
    "</x:ExcelWorksheets>" + "</x:ExcelWorkbook>" + "</xml><![endif]-->" + "</head>" + "<body>" +
    "<table x:str>" + "<tr>";

// The 23 exported columns: title in Windows-1252 and width of the header cell.
const QList<std::pair<QByteArray, int>> IntestazioniXls = {
    {"Titolo fumetto", 350},
    {"Numero albo", 200},
    {"Autore", 250},
    {"Nazione", 250},
    {"Data pubblicazione", 200},
    {"Casa editrice", 250},
    {"Citt\xe0 pubblicazione", 250},
    {"Direttore", 250},
    {"Genere", 250},
    {"Disegnatore", 250},
    {"Lingua", 250},
    {"Storia narrata", 400},
    {"Personaggi", 400},
    {"Contenuti extra", 350},
    {"Posizione su scaffale", 350},
    {"Codice su etichetta", 250},
    {"Formato", 250},
    {"Stato conservazione", 250},
    {"Pagine", 200},
    {"Prezzo", 200},
    {"Giudizio", 350},
    {"Note", 400},
    {"Albo mancante", 200},
};

// Grid columns by number, as the tests name them.
constexpr int ColTitolo = 1, ColNumero = 2, ColAutore = 3, ColEditore = 6, ColCitta = 7, ColStoria = 12,
              ColPosizione = 15, ColPrezzo = 20, ColGiudizio = 21, ColNote = 22, ColMancante = 23;

// Builds the bold header row in the order of IntestazioniXls. TestaXls already ends with "<tr>",
// so this returns only the cells and the closing tag.
QByteArray IntestazioneXls()
{
    QByteArray riga;
    for (const auto& [titolo, larghezza] : IntestazioniXls)
        riga += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(larghezza) +
                ">" + titolo + "</td>";
    // This "</tr>" closes the row that TestaXls opened.
    return riga + "</tr>";
}

// A data row from the exported texts of grid columns 1 to 23, given by column;
// every cell marked as text for Excel and for Calc.
QByteArray RigaXls(const QMap<int, QByteArray>& celle)
{
    // Columns missing from the map come out as empty cells, because QMap::value returns an empty
    // QByteArray. For example, RigaXls({{1, "Tex"}}) gives 23 cells: "Tex" followed by 22 empty
    // ones.
    QByteArray riga = "<tr>";
    // Starts at 1 because grid column 0, the position, is never exported, so the 23 cells line up
    // with the 23 header titles.
    for (int c = 1; c <= 23; ++c)
        riga += "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">" +
                celle.value(c) + "</td>";
    return riga + "</tr>";
}

QByteArray FileXls(const QList<QByteArray>& righe)
{
    // Rows are joined with no separator and no line breaks, so the whole file is one line. With an
    // empty list the file holds only the head and the header row, which is what an empty
    // collection must give.
    return TestaXls + IntestazioneXls() + righe.join() + "</table>" + "</body>" + "</html>";
}

// Three cards. Some fields are stored as another writer may have left them:
// blanks around the text, or blanks only.
QList<TSchedaFumetto> TreSchede()
{
    // impostaByte stores the raw bytes and impostaTesto stores text. The expected rows show the
    // export trimming "  Tex  " to "Tex" and turning the blanks-only Note into an empty cell.
    TSchedaFumetto prima;
    prima.impostaByte(Campo::Titolo, "  Tex  ");
    prima.impostaTesto(Campo::Numero, QStringLiteral("1"));
    prima.impostaTesto(Campo::Autore, QStringLiteral("Gian Luigi Bonelli"));
    prima.impostaTesto(Campo::Citta, QStringLiteral("Forlì"));
    prima.impostaByte(Campo::Note, "   ");
    // Stored as TSchedaFumetto::Si, this is exported as "Sì", the byte "S\xec" in the .xls row.
    prima.impostaTesto(Campo::Mancante, TSchedaFumetto::Si);
    // File01 is not one of the 23 exported columns, so "allegato.pdf" appears in no expected row.
    prima.impostaTesto(Campo::File01, QStringLiteral("allegato.pdf"));

    TSchedaFumetto seconda;
    // In the .xls rows these characters become "&lt;", "&gt;" and "&amp;". The .csv file keeps
    // them as typed.
    seconda.impostaTesto(Campo::Titolo, QStringLiteral("<Tex> & C."));
    seconda.impostaTesto(Campo::Editore, QStringLiteral("Sergio Bonelli Editore"));
    // Holds both ";" and double quotes, so the CSV cell must be quoted with its inner quotes
    // doubled.
    seconda.impostaTesto(Campo::Storia, QStringLiteral("Un'avventura; \"la città perduta\""));
    seconda.impostaTesto(Campo::Prezzo, QStringLiteral("€ 3,50"));
    seconda.impostaTesto(Campo::Mancante, TSchedaFumetto::No);

    TSchedaFumetto terza;
    terza.impostaTesto(Campo::Titolo, QStringLiteral("Martin Mystère"));
    // Tab, carriage return and line feed around the name are trimmed like blanks. The expected
    // cell is the bare name.
    terza.impostaByte(Campo::Autore, "\t Alfredo Castelli \r\n");
    terza.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    return {prima, seconda, terza};
}

void ScriviRaccolta(const QString& percorso, const QList<TSchedaFumetto>& schede)
{
    // Creates the file empty first, so ApriArchivio opens an existing empty collection rather than
    // a missing path.
    QVERIFY(ScriviFile(percorso, {}));
    ArchivioSchede archivio;
    archivio.ApriArchivio(percorso);
    for (const TSchedaFumetto& scheda : schede)
        archivio.AccodaScheda(scheda);
    // Closed before the caller reads the file's bytes back with LeggiFile.
    archivio.ChiudiArchivio();
}

// A grid of n rows titled "Scheda 1" … without a file.
void RiempiInMemoria(ModelloEsportazione& modello, int quante)
{
    // One card is reused. Each pass overwrites Titolo, and aggiungi takes the card as it is at
    // that moment.
    RigheGriglia righe;
    TSchedaFumetto scheda;
    for (int i = 1; i <= quante; ++i) {
        scheda.impostaTesto(Campo::Titolo, QStringLiteral("Scheda %1").arg(i));
        scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
        righe.aggiungi(scheda);
    }
    // imposta replaces the grid's rows outright, so these grids have no collection file behind
    // them.
    modello.imposta(std::move(righe));
}

// Shared data table for the four tests that run once per export format.
void FormatiComeRighe()
{
    QTest::addColumn<Formato>("formato");
    QTest::newRow("xls") << Formato::Xls;
    QTest::newRow("xlsx") << Formato::Xlsx;
    QTest::newRow("csv") << Formato::Csv;
}

// A folder the tests can fill and then make read-only for a normal user.
QStringList Contenuto(const QString& cartella)
{
    // Lists hidden entries as well and sorts by name, so any file left beside an export, even one
    // starting with a dot, makes the comparison fail.
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

struct Esito
{
    // Stays -1 when the process does not finish within the timeout or does not exit normally.
    int codice = -1;
    // Standard error only, decoded as UTF-8.
    QString errori;
};

// Runs albografo-cli, as a normal user when asked and the tests run as root.
Esito Cli(const QStringList& argomenti, bool utenteNormale = false)
{
    // ALBOGRAFO_CLI is a path given to the build as a macro.
    QString programma = QStringLiteral(ALBOGRAFO_CLI);
    QStringList tutti = argomenti;
    // Root passes file permission checks. So under root the tool is started through setpriv with
    // another user and group id and no supplementary groups, which makes folder permissions apply.
    if (utenteNormale && ::geteuid() == 0) {
        tutti = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", programma} + argomenti;
        programma = QStringLiteral("setpriv");
    }
    QProcess processo;
    processo.start(programma, tutti);
    Esito esito;
    // On timeout the result keeps codice -1 and an empty error text.
    if (!processo.waitForFinished(60000))
        return esito;
    // A crash is reported as -1 rather than a possibly meaningless exit code.
    esito.codice = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    esito.errori = QString::fromUtf8(processo.readAllStandardError());
    return esito;
}

// The cells of a CSV text with ";" and double quotes, as LibreOffice writes it.
QList<QStringList> LeggiCsv(const QString& testo)
{
    // Returns an empty list for empty text. A final line without a line ending is still kept, and
    // a trailing line ending adds no empty row.
    QList<QStringList> righe;
    QStringList riga;
    QString cella;
    bool virgolette = false;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (virgolette) {
            // Inside quotes, a doubled quote stands for one literal quote. testo[++i] appends the
            // second quote and skips past it. Trace: "a;\"b;\"\"c\"\"\"\r\n" gives the cells a and
            // b;"c.
            if (c == u'"' && i + 1 < testo.size() && testo[i + 1] == u'"')
                cella += testo[++i];
            else if (c == u'"')
                virgolette = false;
            else
                cella += c;
        } else if (c == u'"') {
            // An opening quote can start anywhere in a cell. Characters before it, if any, are
            // kept.
            virgolette = true;
        } else if (c == u';') {
            // A separator outside quotes closes the current cell.
            riga << cella;
            cella.clear();
        } else if (c == u'\n' || c == u'\r') {
            // CR LF counts as one line ending, and a lone CR or LF also ends a line. A line break
            // inside quotes never reaches this branch and stays in the cell.
            if (c == u'\r' && i + 1 < testo.size() && testo[i + 1] == u'\n')
                ++i;
            riga << cella;
            righe << riga;
            riga.clear();
            cella.clear();
        } else {
            cella += c;
        }
    }
    // Keeps the last line when the text does not end with a line break.
    if (!riga.isEmpty() || !cella.isEmpty())
        righe << (riga << cella);
    return righe;
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a matching _data slot runs once per row of
// that table, and init() runs before each run.
class TstEsportazione : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void xlsEsatto_data();
    void xlsEsatto();
    void csvEsatto();
    void lettereAccentate_data();
    void lettereAccentate();
    void formato_data();
    void formato();
    void modello();
    void riempimentoInterrotto();
    void avanzamentoEAnnullamento_data();
    void avanzamentoEAnnullamento();
    void cartellaNonScrivibile_data();
    void cartellaNonScrivibile();
    void xlsxFoglio();
    void libreOffice_data();
    void libreOffice();
    void cli_data();
    void cli();
    void cliErrori();

private:
    // Only valid after init(), which sets m_cartella.
    QString file(const QString& nome) const { return m_cartella + QLatin1Char('/') + nome; }

    std::unique_ptr<QTemporaryDir> m_temporanea; // a new one for every test
    // Path of the current test's temporary folder. All files the tests write go inside it.
    QString m_cartella;
    // Path of the collection inside that folder. init() does not create the file.
    QString m_raccolta;
};

void TstEsportazione::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which by default removes its
    // folder and contents, so no test sees files from another.
    m_temporanea = std::make_unique<QTemporaryDir>();
    QVERIFY(m_temporanea->isValid());
    m_cartella = m_temporanea->path();
    // Left missing on purpose: riempimentoInterrotto relies on the grid creating it.
    m_raccolta = file(QStringLiteral("Raccolta.fum"));
}

void TstEsportazione::xlsEsatto_data()
{
    QTest::addColumn<QList<TSchedaFumetto>>("schede");
    QTest::addColumn<bool>("modifiche");
    QTest::addColumn<QByteArray>("atteso");

    // An empty collection still yields the full head and the header row.
    QTest::newRow("empty collection") << QList<TSchedaFumetto>() << false << FileXls({});

    // First card: title trimmed, blanks-only Note gone, "Forlì" as its single code-page byte, Si
    // shown as "Sì".
    const QByteArray prima = RigaXls({{ColTitolo, "Tex"},
                                      {ColNumero, "1"},
                                      {ColAutore, "Gian Luigi Bonelli"},
                                      {ColCitta, "Forl\xec"},
                                      {ColMancante, "S\xec"}});
    // Second card: markup characters escaped, apostrophe and double quotes left as they are, and
    // "€" turned into a single code-page byte rather than a reference.
    const QByteArray seconda = RigaXls({{ColTitolo, "&lt;Tex&gt; &amp; C."},
                                        {ColEditore, "Sergio Bonelli Editore"},
                                        {ColStoria, "Un'avventura; \"la citt\xe0 perduta\""},
                                        {ColPrezzo, "\x80 3,50"},
                                        {ColMancante, "No"}});
    // Third card: the author trimmed of its tab and line ending.
    const QByteArray terza =
        RigaXls({{ColTitolo, "Martin Myst\xe8re"}, {ColAutore, "Alfredo Castelli"}, {ColMancante, "No"}});
    QTest::newRow("three cards") << TreSchede() << false << FileXls({prima, seconda, terza});

    // Edits as typed: blanks around them go, characters beyond the code page
    // become references, one per character even outside the basic plane.
    const QByteArray terzaModificata = RigaXls({{ColTitolo, "Martin Myst\xe8re"},
                                                {ColNumero, "7"},
                                                {ColAutore, "Alfredo Castelli"},
                                                {ColNote, "&#26085;&#26412; &amp; &#128512; &gt; \x80"},
                                                {ColMancante, "No"}});
    // The blanks-only edit to Mancante empties that cell, overriding the "Sì" stored in the card.
    const QByteArray primaModificata = RigaXls({{ColTitolo, "Tex"},
                                                {ColNumero, "1"},
                                                {ColAutore, "Gian Luigi Bonelli"},
                                                {ColCitta, "Forl\xec"},
                                                {ColMancante, ""}});
    // The edits touch rows 0 and 2 only, so the second card's row is the unedited one.
    QTest::newRow("three cards with edits")
        << TreSchede() << true << FileXls({primaModificata, seconda, terzaModificata});
}

void TstEsportazione::xlsEsatto()
{
    QFETCH(QList<TSchedaFumetto>, schede);
    QFETCH(bool, modifiche);
    QFETCH(QByteArray, atteso);

    // The collection's bytes are kept so the end of the test can show that neither filling nor
    // editing wrote to it.
    ScriviRaccolta(m_raccolta, schede);
    const QByteArray raccolta = LeggiFile(m_raccolta);
    ModelloEsportazione modello;
    QCOMPARE(modello.riempi(m_raccolta).esito, RigheGriglia::Esito::Completa);
    // One grid row per card, so row indices match the card order.
    QCOMPARE(modello.rowCount(), schede.size());
    if (modifiche) {
        // The grid keeps "  7 " as typed; the modello test shows " 42 " kept with its blanks. The
        // trimmed "7" in the expected row therefore comes from the export.
        QVERIFY(modello.setData(modello.index(2, ColNumero), QStringLiteral("  7 ")));
        // QString holds the emoji as a surrogate pair, yet the expected row has a single reference
        // for it. The "€" is in the code page and becomes one byte.
        QVERIFY(modello.setData(modello.index(2, ColNote), QStringLiteral(" 日本 & \U0001F600 > € ")));
        // A blanks-only edit still counts as an edit: the exported cell is empty, not the card's
        // value.
        QVERIFY(modello.setData(modello.index(0, ColMancante), QStringLiteral("   ")));
    }

    const QString percorso = file(QStringLiteral("Raccolta_Fumetti.xls"));
    // A longer earlier file at the target. An exact comparison would fail if any of its 100000
    // bytes survived after the new content.
    QVERIFY(ScriviFile(percorso, QByteArray(100000, 'x')));
    QVERIFY(Esportazione::esporta(modello, percorso, Formato::Xls));
    const QByteArray scritto = LeggiFile(percorso);
    QCOMPARE(scritto, atteso);
    // No line breaks anywhere, header and rows alike.
    QVERIFY(!scritto.contains('\n') && !scritto.contains('\r'));

    // Writing to a QBuffer must give the same bytes as exporting to a file.
    QBuffer dispositivo;
    QVERIFY(dispositivo.open(QIODevice::WriteOnly));
    QVERIFY(Esportazione::scriviXls(modello, dispositivo));
    QCOMPARE(dispositivo.data(), atteso);
    // The grid, edits included, never reaches the collection.
    QCOMPARE(LeggiFile(m_raccolta), raccolta);
}

void TstEsportazione::csvEsatto()
{
    ScriviRaccolta(m_raccolta, TreSchede());
    ModelloEsportazione modello;
    modello.riempi(m_raccolta);
    // A line feed inside an edit. The expected CSV keeps it inside a quoted cell rather than
    // starting a new row.
    QVERIFY(modello.setData(modello.index(2, ColNote), QStringLiteral(" 日本\n2 ")));
    const QString percorso = file(QStringLiteral("Raccolta.csv"));
    QVERIFY(Esportazione::esporta(modello, percorso, Formato::Csv));

    QStringList titoli;
    // Colonne is 24, the position column included. Starting at 1 gives the 23 exported titles.
    for (int c = 1; c < ModelloEsportazione::Colonne; ++c)
        titoli << ModelloEsportazione::intestazione(c);
    // Expected: a byte order mark, then rows ending in CR LF, with 22 semicolons between 23 cells.
    // Empty fields stay empty, and texts are trimmed. Only cells holding ";", a quote or a line
    // break are quoted, so "<Tex> & C." stays bare.
    const QString atteso =
        QStringLiteral("\uFEFF") + titoli.join(u';') + QStringLiteral("\r\n") +
        QStringLiteral("Tex;1;Gian Luigi Bonelli;;;;Forlì;;;;;;;;;;;;;;;;Sì\r\n") +
        QStringLiteral(
            "<Tex> & C.;;;;;Sergio Bonelli Editore;;;;;;\"Un'avventura; \"\"la città perduta\"\"\";;;;;;;;"
            "€ 3,50;;;No\r\n") +
        QStringLiteral("Martin Mystère;;Alfredo Castelli;;;;;;;;;;;;;;;;;;;\"日本\n2\";No\r\n");
    // The expected text is compared as UTF-8 bytes.
    QCOMPARE(LeggiFile(percorso), atteso.toUtf8());
    // Checks the UTF-8 byte order mark as raw bytes, independent of the QString above.
    QVERIFY(LeggiFile(percorso).startsWith("\xEF\xBB\xBFTitolo fumetto;Numero albo;"));
    // Makes sure the titles compared above include a non-ASCII one.
    QVERIFY(titoli.join(u';').contains(QStringLiteral("Città pubblicazione")));
}

void TstEsportazione::lettereAccentate_data()
{
    // The same letter as text, as its expected .xls byte, and as its expected .csv bytes.
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QByteArray>("xls");
    QTest::addColumn<QByteArray>("csv");

    // Every letter of Windows-1252, each with its byte in the code page and
    // its UTF-8, both written out rather than worked out, so that one letter
    // taken for its neighbour ("ì" for "í") shows.
    struct Lettera
    {
        const char* utf8;
        const char* windows1252;
    };
    static constexpr Lettera Lettere[] = {
        {"À", "\xc0"}, {"Á", "\xc1"}, {"Â", "\xc2"}, {"Ã", "\xc3"}, {"Ä", "\xc4"}, {"Å", "\xc5"},
        {"Æ", "\xc6"}, {"Ç", "\xc7"}, {"È", "\xc8"}, {"É", "\xc9"}, {"Ê", "\xca"}, {"Ë", "\xcb"},
        {"Ì", "\xcc"}, {"Í", "\xcd"}, {"Î", "\xce"}, {"Ï", "\xcf"}, {"Ð", "\xd0"}, {"Ñ", "\xd1"},
        {"Ò", "\xd2"}, {"Ó", "\xd3"}, {"Ô", "\xd4"}, {"Õ", "\xd5"}, {"Ö", "\xd6"}, {"Ø", "\xd8"},
        {"Ù", "\xd9"}, {"Ú", "\xda"}, {"Û", "\xdb"}, {"Ü", "\xdc"}, {"Ý", "\xdd"}, {"Þ", "\xde"},
        {"ß", "\xdf"}, {"à", "\xe0"}, {"á", "\xe1"}, {"â", "\xe2"}, {"ã", "\xe3"}, {"ä", "\xe4"},
        {"å", "\xe5"}, {"æ", "\xe6"}, {"ç", "\xe7"}, {"è", "\xe8"}, {"é", "\xe9"}, {"ê", "\xea"},
        {"ë", "\xeb"}, {"ì", "\xec"}, {"í", "\xed"}, {"î", "\xee"}, {"ï", "\xef"}, {"ð", "\xf0"},
        {"ñ", "\xf1"}, {"ò", "\xf2"}, {"ó", "\xf3"}, {"ô", "\xf4"}, {"õ", "\xf5"}, {"ö", "\xf6"},
        {"ø", "\xf8"}, {"ù", "\xf9"}, {"ú", "\xfa"}, {"û", "\xfb"}, {"ü", "\xfc"}, {"ý", "\xfd"},
        {"þ", "\xfe"}, {"ÿ", "\xff"}, {"ª", "\xaa"}, {"º", "\xba"}, {"µ", "\xb5"}, {"Š", "\x8a"},
        {"š", "\x9a"}, {"Œ", "\x8c"}, {"œ", "\x9c"}, {"Ž", "\x8e"}, {"ž", "\x9e"}, {"Ÿ", "\x9f"},
        {"ƒ", "\x83"},
    };
    // Each data row is named after the letter itself, so a failure names the letter.
    for (const Lettera& l : Lettere)
        QTest::newRow(l.utf8) << QString::fromUtf8(l.utf8) << QByteArray(l.windows1252) << QByteArray(l.utf8);
    // A word mixing ASCII letters and an accented one, checked the same way.
    QTest::newRow("Così") << QStringLiteral("Così") << QByteArray("Cos\xec") << QByteArray("Cos\xc3\xac");
}

// A letter stored in a card (Titolo) and typed as an edit (Note) comes out
// as the same bytes in the .xls file and as its UTF-8 in the .csv file.
void TstEsportazione::lettereAccentate()
{
    QFETCH(QString, testo);
    QFETCH(QByteArray, xls);
    QFETCH(QByteArray, csv);

    // A card in memory with only Titolo and Mancante set, so every other cell is empty.
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::Titolo, testo);
    scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    RigheGriglia righe;
    righe.aggiungi(scheda);
    ModelloEsportazione modello;
    modello.imposta(std::move(righe));
    // The same text goes into an editable column, so both the stored path and the edited path are
    // encoded.
    QVERIFY(modello.setData(modello.index(0, ColNote), testo));

    QBuffer fileXls;
    QVERIFY(fileXls.open(QIODevice::WriteOnly));
    QVERIFY(Esportazione::scriviXls(modello, fileXls));
    // Both cells must carry the same single byte, with no reference and no UTF-8.
    QCOMPARE(fileXls.data(), FileXls({RigaXls({{ColTitolo, xls}, {ColNote, xls}, {ColMancante, "No"}})}));

    QBuffer fileCsv;
    QVERIFY(fileCsv.open(QIODevice::WriteOnly));
    QVERIFY(Esportazione::scriviCsv(modello, fileCsv));
    // Titolo is column 1 and Note column 22, with 20 empty cells between them. That needs 22 - 1 =
    // 21 semicolons, and one more separates Note from Mancante.
    const QByteArray riga = csv + QByteArray(ColNote - ColTitolo, ';') + csv + ";No\r\n";
    // On failure, prints the file's tail in hex so a wrong byte is visible.
    QVERIFY2(fileCsv.data().endsWith("\r\n" + riga), fileCsv.data().right(riga.size()).toHex(' '));
    // Exactly two line endings, the titles and one row, so no encoded letter contains a line
    // break.
    QCOMPARE(fileCsv.data().count("\r\n"), 2);
}

void TstEsportazione::formato_data()
{
    QTest::addColumn<QString>("percorso");
    QTest::addColumn<int>("formato"); // -1: none

    // A full path; only the file name's suffix matters.
    QTest::newRow("xls") << "/tmp/Raccolta_Fumetti.xls" << int(Formato::Xls);
    QTest::newRow("xlsx") << "uscita.xlsx" << int(Formato::Xlsx);
    // The dot in the folder name is ignored.
    QTest::newRow("csv") << "a.b/uscita.csv" << int(Formato::Csv);
    // Suffixes match in any case.
    QTest::newRow("upper case") << "USCITA.XLSX" << int(Formato::Xlsx);
    QTest::newRow("text") << "uscita.txt" << -1;
    // The whole name equals a suffix but has no dot, so no format.
    QTest::newRow("no extension") << "xls" << -1;
    // The suffix belongs to the folder; the file has none.
    QTest::newRow("dot in the folder only") << "cartella.xls/uscita" << -1;
    // Only the last suffix counts, and ".ods" is not one of the three.
    QTest::newRow("extension twice") << "uscita.csv.ods" << -1;
}

void TstEsportazione::formato()
{
    QFETCH(QString, percorso);
    QFETCH(int, formato);
    const std::optional<Formato> trovato = Esportazione::formato(percorso);
    // An empty optional is mapped to -1 so it can be compared with the data row.
    QCOMPARE(trovato ? int(*trovato) : -1, formato);
}

void TstEsportazione::modello()
{
    ModelloEsportazione modello;
    // Checks the model's invariants on every change and reports any breach as a test failure.
    QAbstractItemModelTester tester(&modello, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Counts resets, to show that each fill replaces the whole grid.
    QSignalSpy azzeramenti(&modello, &QAbstractItemModel::modelReset);
    QSignalSpy cambi(&modello, &QAbstractItemModel::dataChanged);
    QCOMPARE(modello.rowCount(), 0);
    // 24 columns even with no rows: the position column plus the 23 exported.
    QCOMPARE(modello.columnCount(), 24);

    ScriviRaccolta(m_raccolta, TreSchede());
    const QByteArray raccolta = LeggiFile(m_raccolta);
    QCOMPARE(modello.riempi(m_raccolta).esito, RigheGriglia::Esito::Completa);
    // One fill emits exactly one reset.
    QCOMPARE(azzeramenti.size(), 1);
    QCOMPARE(modello.rowCount(), 3);
    // A flat table: a cell has no children of its own.
    QCOMPARE(modello.rowCount(modello.index(0, 0)), 0);
    QCOMPARE(modello.columnCount(modello.index(0, 0)), 0);

    // Headers, widths and names of the 24 columns; the read-only ones.
    const QStringList nomi{"colNum",         "colTitolo",    "colNumero",  "colAutore",     "colNazione",
                           "colData",        "colEditore",   "colCitta",   "colDirettore",  "colGenere",
                           "colDisegnatore", "colLingua",    "colStoria",  "colPersonaggi", "colContenuti",
                           "colPosizione",   "colEtichetta", "colFormato", "colStato",      "colPagine",
                           "colPrezzo",      "colGiudizio",  "colNote",    "colMancante"};
    // Each header's size hint pairs its width with a fixed height of 21.
    const QList<int> larghezze{60,  300, 160, 250, 250, 180, 250, 250, 250, 250, 250, 250,
                               350, 350, 300, 250, 180, 200, 200, 150, 150, 300, 300, 120};
    // Every other column is editable: 2, 8 and 12 to 23.
    const QList<int> solaLettura{0, 1, 3, 4, 5, 6, 7, 9, 10, 11};
    for (int c = 0; c < 24; ++c) {
        QCOMPARE(modello.headerData(c, Qt::Horizontal, ModelloEsportazione::RuoloNome).toString(), nomi[c]);
        QCOMPARE(modello.headerData(c, Qt::Horizontal, Qt::SizeHintRole).toSize(), QSize(larghezze[c], 21));
        // Checked on row 1; flags are expected to depend on the column only.
        const bool modificabile = modello.flags(modello.index(1, c)) & Qt::ItemIsEditable;
        QVERIFY2(modificabile != solaLettura.contains(c), qPrintable(nomi[c]));
    }
    // The position column's title is shown in the grid but never exported.
    QCOMPARE(modello.headerData(0, Qt::Horizontal).toString(), QStringLiteral("N."));
    QCOMPARE(modello.headerData(7, Qt::Horizontal).toString(), QStringLiteral("Città pubblicazione"));
    QCOMPARE(modello.headerData(23, Qt::Horizontal).toString(), QStringLiteral("Albo mancante"));

    // Texts as CampoInTesto gives them; the position counts from 1.
    QCOMPARE(modello.data(modello.index(0, 0)).toString(), QStringLiteral("1"));
    // Row 2 shows "3": the position is the row index plus one.
    QCOMPARE(modello.data(modello.index(2, 0)).toString(), QStringLiteral("3"));
    // The stored "  Tex  " is shown trimmed.
    QCOMPARE(modello.data(modello.index(0, ColTitolo)).toString(), QStringLiteral("Tex"));
    QCOMPARE(modello.data(modello.index(0, ColCitta)).toString(), QStringLiteral("Forlì"));
    // A blanks-only field shows as empty text.
    QCOMPARE(modello.data(modello.index(0, ColNote)).toString(), QString());
    // The stored TSchedaFumetto::Si is shown as "Sì".
    QCOMPARE(modello.data(modello.index(0, ColMancante)).toString(), QStringLiteral("Sì"));
    // EditRole gives the same text as the display role.
    QCOMPARE(modello.data(modello.index(1, ColPrezzo), Qt::EditRole).toString(), QStringLiteral("€ 3,50"));
    QCOMPARE(modello.data(modello.index(2, ColAutore)).toString(), QStringLiteral("Alfredo Castelli"));
    // No icons in any cell.
    QVERIFY(!modello.data(modello.index(0, ColTitolo), Qt::DecorationRole).isValid());

    // A read-only column refuses an edit; an editable one takes it as typed.
    QVERIFY(!modello.setData(modello.index(0, ColTitolo), QStringLiteral("Zagor")));
    // The position column refuses edits like any read-only column.
    QVERIFY(!modello.setData(modello.index(0, 0), QStringLiteral("9")));
    // Only the edit role is accepted, even on an editable column.
    QVERIFY(!modello.setData(modello.index(0, ColNumero), QStringLiteral("9"), Qt::DisplayRole));
    // Refused edits emit nothing.
    QCOMPARE(cambi.size(), 0);
    QCOMPARE(modello.data(modello.index(0, ColTitolo)).toString(), QStringLiteral("Tex"));
    // Accepted and kept as typed, blanks included.
    QVERIFY(modello.setData(modello.index(1, ColNumero), QStringLiteral(" 42 ")));
    QCOMPARE(cambi.size(), 1);
    // dataChanged names exactly the edited cell.
    QCOMPARE(cambi[0][0].toModelIndex(), modello.index(1, ColNumero));
    QCOMPARE(modello.data(modello.index(1, ColNumero)).toString(), QStringLiteral(" 42 "));
    // A second edit replaces the first.
    QVERIFY(modello.setData(modello.index(1, ColNumero), QStringLiteral("43")));
    QCOMPARE(modello.data(modello.index(1, ColNumero)).toString(), QStringLiteral("43"));
    // The other rows keep their own values.
    QCOMPARE(modello.data(modello.index(0, ColNumero)).toString(), QStringLiteral("1"));
    QCOMPARE(modello.data(modello.index(2, ColNumero)).toString(), QString());
    // Edits stay in the grid; the collection file is unchanged.
    QCOMPARE(LeggiFile(m_raccolta), raccolta);

    // Filling again drops the edits.
    modello.riempi(m_raccolta);
    // Filling again resets the grid once more.
    QCOMPARE(azzeramenti.size(), 2);
    // The edit is gone: row 1's card had no number.
    QCOMPARE(modello.data(modello.index(1, ColNumero)).toString(), QString());
}

void TstEsportazione::riempimentoInterrotto()
{
    // A missing file is created empty, as the store always does.
    ModelloEsportazione modello;
    // Checks model invariants through every fill below.
    QAbstractItemModelTester tester(&modello, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(modello.riempi(m_raccolta).esito, RigheGriglia::Esito::Completa);
    QCOMPARE(modello.rowCount(), 0);
    // The created file is empty: zero cards.
    QCOMPARE(LeggiFile(m_raccolta), QByteArray());

    // A folder is not a readable collection: the fill stops with a message and leaves no rows.
    const RigheGriglia::Lettura cartella = modello.riempi(m_cartella);
    QCOMPARE(cartella.esito, RigheGriglia::Esito::Interrotta);
    QVERIFY(!cartella.errore.isEmpty());
    QCOMPARE(modello.rowCount(), 0);

    // The file shrinks while it is read: the rows read until then stay.
    QList<TSchedaFumetto> schede(2500);
    // 2500 cards numbered from 1, so row i must hold "Scheda i+1".
    for (int i = 0; i < schede.size(); ++i)
        schede[i].impostaTesto(Campo::Titolo, QStringLiteral("Scheda %1").arg(i + 1));
    ScriviRaccolta(m_raccolta, schede);
    // Progress is reported after every 1000 cards, as avanzamentoEAnnullamento shows. At 1000 the
    // file is cut to 1000 whole cards plus 100 bytes, leaving a fragment where the 1001st card
    // was.
    const RigheGriglia::Lettura lettura = modello.riempi(m_raccolta, [this](qint64 lette, qint64) {
        if (lette == 1000)
            QFile::resize(m_raccolta, 1000 * TSchedaFumetto::Dimensione + 100);
        // Always true: the stop must come from the short file, not from cancelling.
        return true;
    });
    // A shrunk file counts as interrupted, not cancelled.
    QCOMPARE(lettura.esito, RigheGriglia::Esito::Interrotta);
    // At least the 1000 cards read before the cut stay in the grid, and never all 2500.
    QVERIFY2(modello.rowCount() >= 1000 && modello.rowCount() < 2500, qPrintable(lettura.errore));
    // The last card read before the cut is intact.
    QCOMPARE(modello.data(modello.index(999, ColTitolo)).toString(), QStringLiteral("Scheda 1000"));
}

void TstEsportazione::avanzamentoEAnnullamento_data()
{
    FormatiComeRighe();
}

void TstEsportazione::avanzamentoEAnnullamento()
{
    QFETCH(Formato, formato);
    ModelloEsportazione modello;
    // 2500 rows, so progress comes at 1000, 2000 and 2500.
    RiempiInMemoria(modello, 2500);
    // Estensione gives the suffix for each format, so the same test covers all three files.
    const QString percorso = file(QStringLiteral("uscita.") + Estensione(formato));
    // An earlier file the cancelled exports must leave untouched.
    QVERIFY(ScriviFile(percorso, "precedente"));

    // Stopped at the second call: the earlier file stays, nothing is left beside it.
    QList<std::pair<qint64, qint64>> chiamate;
    // Returns true to go on. It returns false at the second call, when two calls are recorded.
    auto ferma = [&chiamate](qint64 fatte, qint64 totale) {
        chiamate.append({fatte, totale});
        return chiamate.size() < 2;
    };
    // A cancelled export returns false instead of throwing.
    QVERIFY(!Esportazione::esporta(modello, percorso, formato, ferma));
    // Each call reports rows done and the total; the second report is the one that stops.
    QCOMPARE(chiamate, (QList<std::pair<qint64, qint64>>{{1000, 2500}, {2000, 2500}}));
    QCOMPARE(LeggiFile(percorso), QByteArray("precedente"));
    // Only the earlier file remains: the cancelled export leaves nothing else in the folder,
    // hidden files included.
    QCOMPARE(Contenuto(m_cartella), QStringList{"uscita." + Estensione(formato)});

    // A stop at the very end counts as well.
    chiamate.clear();
    // Goes on while rows remain, so only the last report, at 2500 of 2500, stops it.
    auto fermaAllaFine = [&chiamate](qint64 fatte, qint64 totale) {
        chiamate.append({fatte, totale});
        return fatte < totale;
    };
    QVERIFY(!Esportazione::esporta(modello, percorso, formato, fermaAllaFine));
    // All three reports came, and the stop at the very last one still cancels the export.
    QCOMPARE(chiamate.size(), 3);
    QCOMPARE(LeggiFile(percorso), QByteArray("precedente"));

    chiamate.clear();
    auto prosegui = [&chiamate](qint64 fatte, qint64 totale) {
        chiamate.append({fatte, totale});
        return true;
    };
    // With no stop, the export succeeds.
    QVERIFY(Esportazione::esporta(modello, percorso, formato, prosegui));
    // The last report is 2500 even though it is not a multiple of 1000.
    QCOMPARE(chiamate, (QList<std::pair<qint64, qint64>>{{1000, 2500}, {2000, 2500}, {2500, 2500}}));
    // A loose size check: over 8 bytes per row shows the rows were written.
    QVERIFY(LeggiFile(percorso).size() > 2500 * 8);
    // The new file replaced the old one without leaving anything beside it.
    QCOMPARE(Contenuto(m_cartella), QStringList{"uscita." + Estensione(formato)});

    // Reading the collection stops the same way, with the rows read so far.
    ScriviRaccolta(m_raccolta, QList<TSchedaFumetto>(2500));
    // ferma captures chiamate by reference, so clearing it makes ferma stop at the second call
    // again.
    chiamate.clear();
    // Stopping from the callback gives Annullata, unlike the shrunk file in riempimentoInterrotto.
    QCOMPARE(modello.riempi(m_raccolta, ferma).esito, RigheGriglia::Esito::Annullata);
    // The stop came at the report of 2000 rows, and those rows stay in the grid.
    QCOMPARE(modello.rowCount(), 2000);
}

void TstEsportazione::cartellaNonScrivibile_data()
{
    FormatiComeRighe();
}

void TstEsportazione::cartellaNonScrivibile()
{
    QFETCH(Formato, formato);
    // A subfolder that will be closed to writing.
    const QString cartella = file(QStringLiteral("chiusa"));
    QVERIFY(QDir().mkdir(cartella));
    const QString percorso = cartella + QStringLiteral("/uscita.") + Estensione(formato);
    QVERIFY(ScriviFile(percorso, "precedente"));
    // The test folder stays readable and traversable by others, so an unprivileged process can
    // reach the subfolder.
    QFile::setPermissions(m_cartella, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    // No one may create files in the subfolder, owner included.
    QFile::setPermissions(cartella, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The earlier file is itself writable by anyone. The expected failure to create a file shows
    // the export does not write into it in place.
    QFile::setPermissions(percorso,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);

    ModelloEsportazione modello;
    RiempiInMemoria(modello, 3);
    // True only if esporta throws ErroreEsportazione with exactly this message. A normal return,
    // or another message, gives false.
    QVERIFY(SenzaPrivilegi([&] {
        try {
            // The return value is ignored; only the exception matters here.
            Esportazione::esporta(modello, percorso, formato);
        } catch (const ErroreEsportazione& e) {
            return e.messaggio() ==
                   QStringLiteral("Impossibile creare il file \"%1\": permesso negato.").arg(percorso);
        }
        return false;
    }));
    QCOMPARE(LeggiFile(percorso), QByteArray("precedente"));
    // The failed export left nothing in the subfolder.
    QCOMPARE(Contenuto(cartella), QStringList{"uscita." + Estensione(formato)});

    // The same files can be written where the folder allows it.
    QFile::setPermissions(cartella, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(Esportazione::esporta(modello, percorso, formato));
    QVERIFY(LeggiFile(percorso) != "precedente");
    // Others' read and write bits carry over from the earlier file to the new one.
    QCOMPARE(QFileInfo(percorso).permissions() & (QFile::WriteOther | QFile::ReadOther),
             QFile::WriteOther | QFile::ReadOther);
}

void TstEsportazione::xlsxFoglio()
{
    // Debian's openpyxl reads back what LibreOffice's conversion cannot show:
    // cell types, bold, frozen row, widths.
    QProcess prova;
    // Probes whether openpyxl can be imported, and skips the test if not.
    prova.start(QStringLiteral("/usr/bin/python3"), {"-c", "import openpyxl"});
    if (!prova.waitForFinished(60000) || prova.exitStatus() != QProcess::NormalExit || prova.exitCode() != 0)
        QSKIP("openpyxl non è installato (python3-openpyxl)");

    ScriviRaccolta(m_raccolta, TreSchede());
    ModelloEsportazione modello;
    modello.riempi(m_raccolta);
    // Leading zeros must survive, so the cell stays the string "0012".
    QVERIFY(modello.setData(modello.index(0, ColNumero), QStringLiteral("0012")));
    const QString percorso = file(QStringLiteral("uscita.xlsx"));
    QVERIFY(Esportazione::esporta(modello, percorso, Formato::Xlsx));

    // Prints one JSON object: sheet name, frozen cell, each row's non-empty cells as value, type
    // and bold flag, widths of columns 1 to 23, and the widest column used.
    const char* script = R"(
import json, sys, openpyxl
foglio = openpyxl.load_workbook(sys.argv[1]).active
celle = [[[c.value, c.data_type, bool(c.font.b)] for c in riga if c.value is not None]
         for riga in foglio.iter_rows()]
larghezze = [foglio.column_dimensions[openpyxl.utils.get_column_letter(c)].width for c in range(1, 24)]
print(json.dumps({"nome": foglio.title, "bloccato": foglio.freeze_panes, "celle": celle,
                  "larghezze": larghezze, "colonne": foglio.max_column}))
)";
    QProcess python;
    // The export's path reaches the script as sys.argv[1].
    python.start(QStringLiteral("/usr/bin/python3"), {"-c", script, percorso});
    QVERIFY(python.waitForFinished(60000));
    // Empty standard error: the script ran and the workbook loaded.
    QCOMPARE(python.readAllStandardError(), QByteArray());
    const QJsonObject foglio = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    // The same sheet name that the .xls head declares.
    QCOMPARE(foglio.value("nome").toString(), QStringLiteral("Zevodudu Ruviroz"));
    // Panes frozen at A2 keep the title row in view.
    QCOMPARE(foglio.value("bloccato").toString(), QStringLiteral("A2"));
    // 23 columns, so the position column is not exported.
    QCOMPARE(foglio.value("colonne").toInt(), 23);
    const QJsonArray righe = foglio.value("celle").toArray();
    // The title row plus one row per card.
    QCOMPARE(righe.size(), 4);
    QCOMPARE(righe[0].toArray().size(), 23);
    for (int c = 0; c < 23; ++c) {
        const QJsonArray cella = righe[0].toArray()[c].toArray();
        QCOMPARE(cella[0].toString(), ModelloEsportazione::intestazione(c + 1));
        QCOMPARE(cella[1].toString(), QStringLiteral("s"));
        // Title cells are strings and bold.
        QVERIFY(cella[2].toBool());
        // libxlsxwriter stores a width of n pixels as n / 7 characters.
        const double larghezza = foglio.value("larghezze").toArray()[c].toDouble();
        // Allows under one pixel for rounding. For example, 350 pixels are stored as 50 characters
        // and read back as 50 × 7 = 350.
        QVERIFY2(qAbs(larghezza * 7 - ModelloEsportazione::colonna(c + 1).larghezza) < 1,
                 qPrintable(QString::number(larghezza)));
    }
    // Every cell a string, numbers included, and none bold; empty fields are no cells.
    const QJsonArray prima = righe[1].toArray();
    // The first card has five non-empty cells: Titolo, Numero, Autore, Città, Mancante. The
    // blanks-only Note makes no cell.
    QCOMPARE(prima.size(), 5);
    QCOMPARE(prima[0].toArray(), (QJsonArray{"Tex", "s", false}));
    QCOMPARE(prima[1].toArray(), (QJsonArray{"0012", "s", false}));
    QCOMPARE(prima[3].toArray(), (QJsonArray{"Forlì", "s", false}));
    QCOMPARE(prima[4].toArray(), (QJsonArray{"Sì", "s", false}));
    // Markup characters come back as plain text, not entities.
    QCOMPARE(righe[2].toArray()[0].toArray()[0].toString(), QStringLiteral("<Tex> & C."));
    // For the second card, index 3 is Prezzo, after Titolo, Editore and Storia.
    QCOMPARE(righe[2].toArray()[3].toArray()[0].toString(), QStringLiteral("€ 3,50"));
}

void TstEsportazione::libreOffice_data()
{
    FormatiComeRighe();
}

void TstEsportazione::libreOffice()
{
    QFETCH(Formato, formato);
    // Looks soffice up on PATH and skips when it is absent.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice non è installato (libreoffice-calc-nogui)");

    // Texts that no spreadsheet reads as a number or a date, and no runs of
    // blanks, which HTML shows as one.
    TSchedaFumetto prima;
    // Mixes markup characters, accents, ";" and quotes that every format must carry unchanged.
    prima.impostaTesto(Campo::Titolo, QStringLiteral("Città perduta & <altri> misteri"));
    prima.impostaTesto(Campo::Autore, QStringLiteral("Niccolò Ammaniti"));
    prima.impostaTesto(Campo::Nazione, QStringLiteral("Italia"));
    prima.impostaTesto(Campo::Storia, QStringLiteral("Un'avventura; \"fra virgolette\" e punto e virgola"));
    prima.impostaTesto(Campo::Prezzo, QStringLiteral("€ tre e cinquanta"));
    prima.impostaTesto(Campo::Note, QStringLiteral("àèéìòù ÀÈÉÌÒÙ œ ß ñ"));
    prima.impostaTesto(Campo::Mancante, TSchedaFumetto::Si);
    TSchedaFumetto seconda;
    seconda.impostaTesto(Campo::Titolo, QStringLiteral("Zagor"));
    seconda.impostaTesto(Campo::Data, QStringLiteral("giugno del sessantuno"));
    seconda.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    // Texts a spreadsheet would take for numbers or run as formulas.
    TSchedaFumetto terza;
    // A third card whose fields look like a number, an exponent, a phone-style sign, a negative,
    // an at-sign and a formula.
    terza.impostaTesto(Campo::Titolo, QStringLiteral("Diabolik"));
    terza.impostaTesto(Campo::Numero, QStringLiteral("007"));
    terza.impostaTesto(Campo::Data, QStringLiteral("1E5"));
    terza.impostaTesto(Campo::Posizione, QStringLiteral("+39 02"));
    terza.impostaTesto(Campo::Pagine, QStringLiteral("0012"));
    terza.impostaTesto(Campo::Prezzo, QStringLiteral("-5"));
    terza.impostaTesto(Campo::Giudizio, QStringLiteral("@a"));
    terza.impostaTesto(Campo::Note, QStringLiteral("=1+1"));
    terza.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    ScriviRaccolta(m_raccolta, {prima, seconda, terza});
    ModelloEsportazione modello;
    modello.riempi(m_raccolta);
    // Characters outside the .xls code page, typed as an edit.
    QVERIFY(modello.setData(modello.index(1, ColNote), QStringLiteral("日本の漫画")));
    // A formula typed as an edit, which must reach the sheet as text.
    QVERIFY(modello.setData(modello.index(2, ColStoria), QStringLiteral("=SOMMA(1;2)")));

    // Row -1 stands for the titles; each later row takes the grid's export text, so the expected
    // cells follow the same trimming.
    QList<QStringList> attese;
    for (int r = -1; r < modello.rowCount(); ++r) {
        QStringList riga;
        for (int c = 1; c < ModelloEsportazione::Colonne; ++c)
            riga << (r < 0 ? ModelloEsportazione::intestazione(c) : modello.testo(r, c));
        attese << riga;
    }
    // A CSV file cannot say a cell is text: a formula goes after an
    // apostrophe, which the spreadsheet shows; the other texts need the
    // columns read as text.
    if (formato == Formato::Csv) {
        QStringList& riga = attese.last();
        // Only cells starting with "=", "+", "-" or "@" get the apostrophe. "007", "1E5" and
        // "0012" start with a digit and are expected unchanged.
        for (QString* testo : {&riga[ColStoria - 1], &riga[ColPosizione - 1], &riga[ColPrezzo - 1],
                               &riga[ColGiudizio - 1], &riga[ColNote - 1]})
            testo->prepend(u'\'');
    }
    // The .xls file has no titles row of its own: its header row is one.
    const QString nome = QStringLiteral("prova_") + Estensione(formato);
    // The base name carries the format, so the converted file is prova_xls.csv, prova_xlsx.csv or
    // prova_csv.csv in its own folder, apart from the source.
    const QString percorso = file(nome + QLatin1Char('.') + Estensione(formato));
    QVERIFY(Esportazione::esporta(modello, percorso, formato));

    // The cells LibreOffice reads, written back as CSV with ";" and '"'.
    const auto converti = [&](const QStringList& filtro) {
        // Removed before every conversion so a result left by the previous call is never read.
        const QString uscita = file(QStringLiteral("convertiti"));
        QDir(uscita).removeRecursively();
        QProcess processo;
        // Both output channels together, so a failed conversion prints everything LibreOffice
        // said.
        processo.setProcessChannelMode(QProcess::MergedChannels);
        // A private profile inside the temporary folder keeps each run apart from the user's own
        // settings.
        processo.start(soffice, QStringList{QStringLiteral("--headless"),
                                            QStringLiteral("-env:UserInstallation=file://") + file("lo"),
                                            QStringLiteral("--convert-to"),
                                            QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76"),
                                            QStringLiteral("--outdir"), uscita} +
                                    filtro + QStringList{percorso});
        // Waits up to five minutes. The outcome is judged by the converted file, not by the exit
        // code.
        processo.waitForFinished(300000);
        const QByteArray convertito = LeggiFile(uscita + QLatin1Char('/') + nome + QStringLiteral(".csv"));
        // An empty or missing result is logged along with the process output.
        if (convertito.isEmpty())
            qWarning() << processo.readAll();
        return LeggiCsv(QString::fromUtf8(convertito));
    };
    // .xls and .xlsx cells say themselves that they are text, so LibreOffice's default import must
    // give the expected cells.
    if (formato != Formato::Csv) {
        QCOMPARE(converti({}), attese);
        return;
    }
    // ";" and '"', UTF-8, from line 1, every one of the 23 columns as text.
    QStringList colonne;
    // Builds "1/2/2/2/…/23/2", one pair per column, for the import filter.
    for (int c = 1; c <= 23; ++c)
        colonne << QStringLiteral("%1/2").arg(c);
    QCOMPARE(converti({QStringLiteral("--infilter=CSV:59,34,76,1,") + colonne.join(u'/')}), attese);
    // With LibreOffice's own choices, which run formulas, none runs.
    const QList<QStringList> celle = converti({QStringLiteral("--infilter=CSV:59,34,76,1")});
    // Same number of rows as expected.
    QCOMPARE(celle.size(), attese.size());
    // Only the five apostrophe-prefixed cells are compared; the other cells of this import are
    // left out.
    for (const int c : {ColStoria, ColPosizione, ColPrezzo, ColGiudizio, ColNote})
        QCOMPARE(celle.last().value(c - 1), attese.last()[c - 1]);
}

void TstEsportazione::cli_data()
{
    FormatiComeRighe();
}

void TstEsportazione::cli()
{
    QFETCH(Formato, formato);
    ScriviRaccolta(m_raccolta, TreSchede());
    // An upper-case suffix, so the tool must pick the format case-insensitively.
    const QString percorso = file(QStringLiteral("uscita.") + Estensione(formato).toUpper());
    const Esito esito = Cli({"esporta", m_raccolta, percorso});
    QCOMPARE(esito.errori, QString());
    // Success means exit code 0 and nothing on standard error.
    QCOMPARE(esito.codice, 0);

    ModelloEsportazione modello;
    // The grid is filled from the same collection to produce the expected bytes in memory.
    modello.riempi(m_raccolta);
    if (formato == Formato::Xlsx) {
        // Only checks for the zip local-file signature; the .xlsx is not compared byte for byte.
        QVERIFY(LeggiFile(percorso).startsWith("PK\x03\x04"));
        return;
    }
    QBuffer atteso;
    QVERIFY(atteso.open(QIODevice::WriteOnly));
    // The tool's .xls or .csv must match what the library writes for the same collection.
    QVERIFY(formato == Formato::Xls ? Esportazione::scriviXls(modello, atteso)
                                    : Esportazione::scriviCsv(modello, atteso));
    QCOMPARE(LeggiFile(percorso), atteso.data());
}

void TstEsportazione::cliErrori()
{
    ScriviRaccolta(m_raccolta, TreSchede());
    // ".txt" is no export format.
    const QString uscita = file(QStringLiteral("uscita.txt"));
    Esito esito = Cli({"esporta", m_raccolta, uscita});
    // Code 2 and the usage text for a bad suffix.
    QCOMPARE(esito.codice, 2);
    QVERIFY(esito.errori.contains(QStringLiteral("esporta FILE OUT")));
    // A rejected suffix leaves no file behind.
    QVERIFY(!QFile::exists(uscita));
    // A missing output argument also gives code 2.
    QCOMPARE(Cli({"esporta", m_raccolta}).codice, 2);

    // A missing collection is an error, and is not created.
    const QString manca = file(QStringLiteral("Manca.fum"));
    esito = Cli({"esporta", manca, file(QStringLiteral("uscita.xls"))});
    // Code 1 for a failure while running, unlike code 2 for bad arguments.
    QCOMPARE(esito.codice, 1);
    // The message starts with the program name and ends with a line break.
    QCOMPARE(esito.errori, QStringLiteral("albografo-cli: il file \"%1\" non esiste.\n").arg(manca));
    // Unlike the grid's riempi, which creates a missing collection empty, the tool leaves it
    // missing.
    QVERIFY(!QFile::exists(manca));
    // No output either, when the collection is missing.
    QVERIFY(!QFile::exists(file(QStringLiteral("uscita.xls"))));

    // A folder a normal user cannot write: the earlier export stays, alone.
    const QString chiusa = file(QStringLiteral("chiusa"));
    QVERIFY(QDir().mkdir(chiusa));
    const QString precedente = chiusa + QStringLiteral("/Raccolta_Fumetti.xls");
    QVERIFY(ScriviFile(precedente, "precedente"));
    // Same layout as cartellaNonScrivibile: the test folder open for reading and traversal, the
    // subfolder closed to writing.
    QFile::setPermissions(m_cartella, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(chiusa, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The collection is made readable by others so an unprivileged run can open it.
    QFile::setPermissions(m_raccolta,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
    // When the tests run as root, the tool runs as another user so the folder permissions apply.
    esito = Cli({"esporta", m_raccolta, precedente}, true);
    QCOMPARE(esito.codice, 1);
    QCOMPARE(esito.errori,
             QStringLiteral("albografo-cli: Impossibile creare il file \"%1\": permesso negato.\n")
                 .arg(precedente));
    // The earlier export is unchanged.
    QCOMPARE(LeggiFile(precedente), QByteArray("precedente"));
    // And it is alone in the folder.
    QCOMPARE(Contenuto(chiusa), QStringList{"Raccolta_Fumetti.xls"});
}

// QTEST_GUILESS_MAIN runs the tests under QCoreApplication, with no GUI. The .moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TstEsportazione)
#include "tst_esportazione.moc"
