/*
 * Exercises the import of spreadsheets into collection files. It covers the CSV, HTML .xls and
 * .xlsx readers behind LettoreRighe, the zip reader under .xlsx, the mapping of column titles to
 * card fields, and the fitting of texts into a card's fixed-width fields. It also covers
 * Importazione's create and append paths with their summaries and messages. Before each test
 * function, init gives the program a new empty folder and a separate folder for sources, so a
 * listing of the program folder shows only what an import left. Many tests check that a failed,
 * cancelled or killed import leaves the folder, the collection's bytes and the cover files as they
 * were. Some need LibreOffice and skip without it; others run albografo-cli as a child to bound
 * its time and memory.
 */
#include "core/collections/ArchivioZip.h"
#include "core/collections/ColonneImportazione.h"
#include "core/collections/ErroreImportazione.h"
#include "core/collections/FotoRimaste.h"
#include "core/collections/GuardiaXml.h"
#include "core/collections/Importazione.h"
#include "core/collections/LettoreCsv.h"
#include "core/collections/LettoreXls.h"
#include "core/collections/LettoreXlsx.h"
#include "core/collections/Raccolte.h"
#include "core/output/Esportazione.h"
#include "core/output/ModelloEsportazione.h"
#include "core/search/StatisticheRaccolta.h"
#include "core/storage/AccodamentoSchede.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/GiornaleScheda.h"
#include "core/storage/Testo.h"
#include "support/EstensioneEsportazione.h"
#include "support/FileProva.h"
#include "support/ProcessoFiglio.h"
#include "support/SenzaPrivilegi.h"
#include "support/ZipProva.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Codifica = LettoreRighe::Codifica;
using Formato = Esportazione::Formato;

// Every row of a reader, cells as text.
QList<QStringList> Righe(LettoreRighe& lettore)
{
    QList<QStringList> righe;
    std::vector<QByteArrayView> celle;
    // The views in celle own no bytes, so each cell is decoded, with the reader's own encoding, in
    // the same pass, before the next row is asked for.
    while (lettore.prossima(celle)) {
        QStringList riga;
        for (const QByteArrayView cella : celle)
            riga << Importazione::testo(cella, lettore.codifica());
        righe << riga;
    }
    return righe;
}

QList<TSchedaFumetto> Schede(const QString& file)
{
    QList<TSchedaFumetto> schede;
    ArchivioSchede archivio;
    archivio.ApriArchivio(file, ArchivioSchede::Modo::SolaLettura);
    TSchedaFumetto scheda;
    // Reads the whole collection read-only, card after card until FineArchivio, reusing one card
    // object for every read.
    while (!archivio.FineArchivio()) {
        archivio.LeggiProssima(scheda);
        schede << scheda;
    }
    return schede;
}

// Fields Titolo … Mancante of a card, as the export writes them.
QStringList Testi(const TSchedaFumetto& scheda)
{
    QStringList testi;
    // Gives one text per field index up to ColonneImportazione::Campi. Two cards therefore compare
    // as the export shows them, not byte for byte.
    for (int i = 0; i < ColonneImportazione::Campi; ++i)
        testi << scheda.testo(TSchedaFumetto::campo(i));
    return testi;
}

void ScriviRaccolta(const QString& percorso, const QList<TSchedaFumetto>& schede)
{
    // An empty file is written first, then opened, and the cards are appended in order, so an
    // empty list leaves a collection with no cards. A failing QVERIFY here returns from this
    // helper only.
    QVERIFY(ScriviFile(percorso, {}));
    ArchivioSchede archivio;
    archivio.ApriArchivio(percorso);
    for (const TSchedaFumetto& scheda : schede)
        archivio.AccodaScheda(scheda);
}

// Cards that put every writer and reader to the test: separators, quotes,
// line breaks and markup inside texts, accents and the euro sign, fields at
// full width, blanks around texts, an empty field, both flags.
QList<TSchedaFumetto> SchedeDifficili()
{
    TSchedaFumetto prima;
    // Set as raw bytes, so the blanks around the title are in the card itself for the export and
    // the readers to carry through.
    prima.impostaByte(Campo::Titolo, "  Tex  ");
    prima.impostaTesto(Campo::Numero, QStringLiteral("0012"));
    prima.impostaTesto(Campo::Autore, QStringLiteral("Gian Luigi Bonelli"));
    prima.impostaTesto(Campo::Citta, QStringLiteral("Forlì"));
    // Separators, quotes, a CRLF and a lone LF all inside one text.
    prima.impostaTesto(Campo::Storia, QStringLiteral("Riga uno;\r\nriga \"due\", con virgola\nfine"));
    prima.impostaTesto(Campo::Prezzo, QStringLiteral("€ 3,50"));
    prima.impostaTesto(Campo::Mancante, TSchedaFumetto::Si);
    TSchedaFumetto seconda;
    // Markup, entities and texts shaped like a workbook's escape sequences, which must come back
    // literally.
    seconda.impostaTesto(Campo::Titolo, QStringLiteral("<Tex> & C. &amp; _x000D_ _x005F_ _x12_"));
    // Each letter takes two bytes in UTF-8 but one in the card's code page, so a reader counting
    // bytes would cut the text.
    seconda.impostaTesto(Campo::Personaggi, QString(250, QChar(u'é')));
    seconda.impostaTesto(Campo::Note, QStringLiteral("\"fra virgolette\"\ttab\u0081"));
    seconda.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    TSchedaFumetto terza;
    terza.impostaTesto(Campo::Titolo, QStringLiteral("Martin Mystère"));
    terza.impostaTesto(Campo::Posizione, QString(120, QLatin1Char('x')));
    terza.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    // Texts a spreadsheet takes for numbers or formulas.
    TSchedaFumetto quarta;
    quarta.impostaTesto(Campo::Titolo, QStringLiteral("=1+1"));
    quarta.impostaTesto(Campo::Numero, QStringLiteral("007"));
    quarta.impostaTesto(Campo::Data, QStringLiteral("1E5"));
    quarta.impostaTesto(Campo::Posizione, QStringLiteral("+39 02"));
    quarta.impostaTesto(Campo::Etichetta, QStringLiteral("''@a"));
    quarta.impostaTesto(Campo::Pagine, QStringLiteral("0012"));
    quarta.impostaTesto(Campo::Prezzo, QStringLiteral("-5"));
    quarta.impostaTesto(Campo::Giudizio, QStringLiteral("'a"));
    quarta.impostaTesto(Campo::Note, QStringLiteral("=SOMMA(1;\"2\")"));
    quarta.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    return {prima, seconda, terza, quarta};
}

QStringList Contenuto(const QString& cartella)
{
    // Hidden entries are listed too, sorted by name, so leftover dot-named temporaries show up in
    // any comparison.
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The parts of an .xlsx workbook but its creation time.
QMap<QString, QByteArray> PartiXlsx(const QString& percorso)
{
    QMap<QString, QByteArray> parti;
    ArchivioZip zip(percorso);
    for (const QString& nome : zip.nomi()) {
        // Each part is read with a 1 GiB cap (1 << 30). A part that cannot be read stands as
        // "(danneggiata)", so two workbooks can still be compared part by part.
        if (nome != QLatin1String("docProps/core.xml"))
            parti.insert(nome, zip.leggi(nome, 1 << 30).value_or("(danneggiata)"));
    }
    return parti;
}

struct Esito
{
    // Stays -1 when the tool does not finish in time or does not exit normally.
    int codice = -1;
    QString uscita;
    QString errori;
};

Esito Cli(const QStringList& argomenti)
{
    QProcess processo;
    processo.start(QStringLiteral(ALBOGRAFO_CLI), argomenti);
    Esito esito;
    // After 60 s without an end, the result keeps code -1 and no output.
    if (!processo.waitForFinished(60000))
        return esito;
    esito.codice = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    esito.uscita = QString::fromUtf8(processo.readAllStandardOutput());
    esito.errori = QString::fromUtf8(processo.readAllStandardError());
    return esito;
}

// A spreadsheet of the given rows, in the format of estensione: a CSV file,
// an .xls export's HTML table or an .xlsx workbook of inline strings. A blank
// row is an empty line, an empty <tr>, an empty <row>.
QByteArray Foglio(const QString& estensione, const QList<QStringList>& righe)
{
    QByteArray byte;
    // Cells are joined with ';' without any quoting, so the cells given here must hold no ';',
    // quote or line break.
    if (estensione == QLatin1String("csv")) {
        for (const QStringList& riga : righe)
            byte += riga.join(u';').toUtf8() + "\r\n";
        return byte;
    }
    // HTML escaping serves both the table and the sheet's XML, so a '<' or '&' in a cell cannot
    // break either.
    const auto escape = [](const QString& testo) {
        return testo.toHtmlEscaped().toUtf8();
    };
    if (estensione == QLatin1String("xls")) {
        // The head declares UTF-8, which matches the bytes the escaping lambda produces.
        byte = "<html><head><meta charset=utf-8></head><body><table>";
        for (const QStringList& riga : righe) {
            byte += "<tr>";
            for (const QString& cella : riga)
                byte += "<td>" + escape(cella) + "</td>";
            byte += "</tr>";
        }
        return byte + "</table></body></html>";
    }
    // The package holds the sheet part alone, with no workbook or styles, and every cell is an
    // inline string.
    byte = "<worksheet><sheetData>";
    for (const QStringList& riga : righe) {
        byte += "<row>";
        for (const QString& cella : riga)
            byte += "<c t=\"inlineStr\"><is><t>" + escape(cella) + "</t></is></c>";
        byte += "</row>";
    }
    byte += "</sheetData></worksheet>";
    return PacchettoZip({{QStringLiteral("xl/worksheets/sheet1.xml"), byte}});
}

} // namespace

class TstImportazione : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void colonne_data();
    void colonne();
    void inCampo_data();
    void inCampo();
    void inCampoComeLEditor();
    void mancante_data();
    void mancante();
    void csv_data();
    void csv();
    void xls();
    void zip_data();
    void zip();
    void importa();
    void rigaDeiTitoli_data();
    void rigaDeiTitoli();
    void rigaDeiTitoliLibreOffice();
    void aggiunta();
    void aggiuntaSenzaSchede();
    void aggiuntaARaccoltaInesistente();
    void aggiuntaInterrotta_data();
    void aggiuntaInterrotta();
    void aggiuntaBloccata();
    void aggiuntaCli();
    void schedeIncompleteTenute();
    void riepilogo_data();
    void riepilogo();
    void andataERitorno_data();
    void andataERitorno();
    void formuleCsv_data();
    void formuleCsv();
    void libreOffice();
    void xlsxFormati();
    void libreOfficeFormati();
    void fallimentoNonLasciaNulla_data();
    void fallimentoNonLasciaNulla();
    void annullamento_data();
    void annullamento();
    void cartellaNonScrivibile();
    void cli();
    void xlsOstile();
    void sorgenteNonFile_data();
    void sorgenteNonFile();
    void interrottaNonLasciaNulla();
    void temporaneiAbbandonati();
    void guardiaXml();
    void memoriaLimitata_data();
    void memoriaLimitata();

private:
    // Path inside the program folder, where imports create their collections.
    QString file(const QString& nome) const { return m_cartella->filePath(nome); }
    // Writes a source file in the program folder's sibling, so listings of
    // the program folder show only what an import leaves there.
    QString sorgente(const QString& nome, const QByteArray& byte) const
    {
        const QString percorso = m_sorgenti->filePath(nome);
        ScriviFile(percorso, byte);
        return percorso;
    }
    // The .xlsx LibreOffice saves of origine, beside it, opening it with
    // filtro; empty, with LibreOffice's words in the log, when it saves none.
    QString salvataDaLibreOffice(const QString& origine, const QStringList& filtro = {}) const
    {
        // Output and errors share one channel, so the log written after a failed conversion holds
        // both.
        QProcess processo;
        processo.setProcessChannelMode(QProcess::MergedChannels);
        // A user profile inside the sources folder keeps each run apart from any LibreOffice
        // profile of the machine's user.
        processo.start(
            QStandardPaths::findExecutable(QStringLiteral("soffice")),
            QStringList{QStringLiteral("--headless"),
                        QStringLiteral("-env:UserInstallation=file://") + m_sorgenti->filePath("lo")} +
                filtro +
                QStringList{QStringLiteral("--convert-to"), QStringLiteral("xlsx"),
                            QStringLiteral("--outdir"), m_sorgenti->path(), origine});
        // Waits up to 300 s. Success is judged by whether the .xlsx exists, not by the exit code.
        processo.waitForFinished(300000);
        // LibreOffice names its output after the source's base name: catalogo.csv becomes
        // catalogo.xlsx in the sources folder.
        const QString xlsx =
            m_sorgenti->filePath(QFileInfo(origine).completeBaseName() + QStringLiteral(".xlsx"));
        if (QFile::exists(xlsx))
            return xlsx;
        qWarning("%s", processo.readAll().constData());
        return {};
    }
    // ";" '"' UTF-8 from line 1, the cells' types found by LibreOffice in the
    // American convention (1033), whatever this machine's language.
    inline static const QStringList FiltroCsv{QStringLiteral("--infilter=CSV:59,34,76,1,,1033")};

    // init replaces both before each test. Replacing the pointer destroys the previous
    // QTemporaryDir, which removes its folder.
    std::unique_ptr<QTemporaryDir> m_cartella;
    std::unique_ptr<QTemporaryDir> m_sorgenti;
};

void TstImportazione::init()
{
    m_cartella = std::make_unique<QTemporaryDir>();
    m_sorgenti = std::make_unique<QTemporaryDir>();
    // Imports made in the test then create their collections in this folder, where file() and
    // Contenuto look for them.
    CartellaProgramma::imposta(m_cartella->path());
}

void TstImportazione::colonne_data()
{
    QTest::addColumn<QStringList>("titoli");
    QTest::addColumn<QList<int>>("campi");
    QTest::addColumn<QStringList>("ignorate");

    QStringList esportazione;
    QList<int> tutti;
    // Model column 0 is not exported, and column c carries field c - 1, so the export's titles map
    // to fields 0, 1, 2 and on, in order.
    for (int c = 1; c < ModelloEsportazione::Colonne; ++c) {
        esportazione << ModelloEsportazione::intestazione(c);
        tutti << c - 1;
    }
    QTest::newRow("the export's 23 titles") << esportazione << tutti << QStringList();
    QStringList nomi;
    for (int i = 0; i < ColonneImportazione::Campi; ++i)
        nomi << QString::fromLatin1(TSchedaFumetto::descrizione(TSchedaFumetto::campo(i)).nome);
    // The field names, given in reverse order, must still map to their own fields, so a title's
    // position plays no part in matching it.
    std::reverse(nomi.begin(), nomi.end());
    QList<int> rovesciati = tutti;
    std::reverse(rovesciati.begin(), rovesciati.end());
    QTest::newRow("the field names, in any order") << nomi << rovesciati << QStringList();
    // Case and blanks are ignored, even inside a word, so "numeroalbo" takes field 1. "n u m e r
    // o" then names the same field a second time and is listed with "(doppia)", and so is "citta"
    // after "CITTÀ PUBBLICAZIONE".
    QTest::newRow("case and blanks") << QStringList{"  TITOLO   FUMETTO ", "numeroalbo",
                                                    "CITTÀ PUBBLICAZIONE", "citta",
                                                    "Albo\tMancante",      "n u m e r o"}
                                     << QList<int>{0, 1, 6, -1, 22, -1}
                                     << QStringList{"citta (doppia)", "n u m e r o (doppia)"};
    // An empty title is neither mapped nor listed, and a near miss such as "Titoli" is an unknown
    // column.
    QTest::newRow("unknown columns") << QStringList{"N.", "Titolo", "Colore", "", "Voto", "Titoli"}
                                     << QList<int>{-1, 0, -1, -1, -1, -1}
                                     << QStringList{"N.", "Colore", "Voto", "Titoli"};
    // "Città" is not folded to "citta", which names a field in the row above, so it stays unknown.
    QTest::newRow("accents are not letters to fold away")
        << QStringList{"Città", "Titolo"} << QList<int>{-1, 0} << QStringList{"Città"};
}

void TstImportazione::colonne()
{
    QFETCH(QStringList, titoli);
    QFETCH(QList<int>, campi);
    QFETCH(QStringList, ignorate);
    const ColonneImportazione colonne(titoli);
    // There is one entry per title, unknown and empty titles included.
    QCOMPARE(colonne.colonne(), titoli.size());
    QList<int> trovati;
    for (int c = 0; c < colonne.colonne(); ++c)
        trovati << colonne.campo(c);
    QCOMPARE(trovati, campi);
    // A column past the last title reads as Nessuno instead of going out of range.
    QCOMPARE(colonne.campo(titoli.size()), ColonneImportazione::Nessuno);
    // riconosciute counts the mapped columns: in the case-and-blanks row, 4 of the 6.
    QCOMPARE(colonne.riconosciute(),
             int(std::count_if(campi.begin(), campi.end(), [](int c) { return c >= 0; })));
    QCOMPARE(colonne.ignorate(), ignorate);
}

void TstImportazione::inCampo_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<bool>("accorciato");
    QTest::addColumn<bool>("sostituito");
    QTest::newRow("plain") << "Tex" << 120 << false << false;
    // Blanks and control characters around the text are dropped without counting as a cut.
    QTest::newRow("blanks and controls around") << " \t\r\n Tex Willer \x01 " << 120 << false << false;
    QTest::newRow("blanks only") << "   " << 20 << false << false;
    QTest::newRow("exactly the width") << QString(20, u'9') << 20 << false << false;
    QTest::newRow("one past the width") << QString(21, u'9') << 20 << true << false;
    // The first 20 characters of this 21-character text end on the blank, and the lost letter
    // still counts as a cut.
    QTest::newRow("cut before a blank") << QString(19, u'a') + " b" << 20 << true << false;
    QTest::newRow("accents and euro") << "àèìòù € œ Ÿ" << 50 << false << false;
    // 60 accented letters into 50: the text is cut by characters of the code page, not by their
    // UTF-8 bytes.
    QTest::newRow("accents cut") << QString(60, u'è') << 50 << true << false;
    QTest::newRow("not in the code page") << "日本の漫画" << 50 << false << true;
    QTest::newRow("outside the basic plane") << "Tex 😀 Willer" << 50 << false << true;
    QTest::newRow("replaced and cut") << QString(30, u'ł') << 20 << true << true;
    // The letter with no byte in the code page lies past the width, so the cut drops it and
    // nothing is counted as replaced.
    QTest::newRow("replaced past the cut only") << QString(20, u'a') + "ł" << 20 << true << false;
    // Characters at these code points pass through without counting as replaced.
    QTest::newRow("undefined byte kept") << "a\u0081b\u009Dc" << 20 << false << false;
    // Spelt out: a BOM at the start of a plain string literal is dropped on its way into a QString.
    QTest::newRow("byte-order mark inside") << QStringLiteral("\uFEFFTex") << 20 << false << true;
}

void TstImportazione::inCampo()
{
    QFETCH(QString, testo);
    QFETCH(int, larghezza);
    QFETCH(bool, accorciato);
    QFETCH(bool, sostituito);
    // TestoInCampo gives the bytes that inCampo must produce for this text and width.
    const QByteArray atteso = TestoInCampo(testo, larghezza);
    const QByteArray utf8 = testo.toUtf8();
    // campo[0] receives the length and the text follows it, so the buffer is width + 1 bytes. 0xAA
    // fills the bytes before anything is written.
    std::vector<std::uint8_t> campo(static_cast<std::size_t>(larghezza) + 1, 0xAA);
    const Importazione::EsitoCampo esito =
        Importazione::inCampo(utf8, Codifica::Utf8, larghezza, campo.data());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(campo.data() + 1), campo[0]), atteso);
    QCOMPARE(esito.accorciato, accorciato);
    QCOMPARE(esito.sostituito, sostituito);

    // The same text in Windows-1252, where the code page can hold it.
    if (sostituito)
        return;
    // InWindows1252 encodes the text in the code page. Read from these bytes, the field must come
    // out the same as from UTF-8, and it must never report a replacement.
    const QByteArray windows1252 = InWindows1252(testo);
    std::fill(campo.begin(), campo.end(), 0xAA);
    const Importazione::EsitoCampo esito1252 =
        Importazione::inCampo(windows1252, Codifica::Windows1252, larghezza, campo.data());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(campo.data() + 1), campo[0]), atteso);
    QCOMPARE(esito1252.accorciato, accorciato);
    QVERIFY(!esito1252.sostituito);
}

void TstImportazione::inCampoComeLEditor()
{
    // Random texts from a fixed seed, mixing what matters: ASCII, blanks and
    // controls, Latin-1, the code page's 0x80–0x9F, characters it lacks and
    // pairs outside the basic plane.
    const char16_t tipici[] = {u' ', u'\t', u'\r', u'\n', u'\x01',   u'a', u'Z',  u'0',      u';',     u'"',
                               u'è', u'ÿ',  u'€',  u'Š',  u'\u0081', u'ł', u'日', u'\u00A0', u'\uFEFF'};
    // A fixed seed makes the 3000 texts the same on every run, so a failure can be reproduced.
    QRandomGenerator casuale(1952);
    for (int prova = 0; prova < 3000; ++prova) {
        QString testo;
        // bounded(0, 70) gives lengths from 0 to 69.
        const int lunghezza = casuale.bounded(0, 70);
        for (int i = 0; i < lunghezza; ++i) {
            // About one character in twelve is an emoji outside the basic plane, which takes two
            // UTF-16 units.
            if (casuale.bounded(12) == 0)
                testo += QString::fromUcs4(U"\U0001F600", 1);
            else
                testo += QChar(tipici[casuale.bounded(int(std::size(tipici)))]);
        }
        // Widths of 2, 20 and 50 make cuts frequent, including inside multi-byte letters and
        // pairs.
        const int larghezza = std::array{2, 20, 50}[casuale.bounded(3)];
        std::vector<std::uint8_t> campo(static_cast<std::size_t>(larghezza) + 1);
        // inCampo must match TestoInCampo byte for byte on every one of the texts.
        Importazione::inCampo(testo.toUtf8(), Codifica::Utf8, larghezza, campo.data());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(campo.data() + 1), campo[0]),
                 TestoInCampo(testo, larghezza));
    }
}

void TstImportazione::mancante_data()
{
    QTest::addColumn<QString>("cella");
    QTest::addColumn<bool>("si");
    // Yes values are Sì, Si, S, Yes, X, 1 and true, in any case, with blanks and tabs around them
    // allowed.
    for (const char* si : {"Sì", "SÌ", "sì", "Si", "SI", "si", "S", "s", "Yes", "YES", "X", "x", "1", "true",
                           "TRUE", "  Sì \t"})
        QTest::addRow("yes: %s", si) << QString::fromUtf8(si) << true;
    // Anything else is no: an empty cell, added punctuation or letters, a blank inside the word,
    // or a single "y".
    for (const char* no : {"No", "", "0", "false", "no", "Sì!", "sii", "y", "vero", "S ì", "2"})
        QTest::addRow("no: %s", no) << QString::fromUtf8(no) << false;
}

void TstImportazione::mancante()
{
    QFETCH(QString, cella);
    QFETCH(bool, si);
    // The UTF-8 and Windows-1252 bytes of the same cell must give the same answer.
    QCOMPARE(Importazione::mancante(cella.toUtf8(), Codifica::Utf8), si);
    QCOMPARE(Importazione::mancante(InWindows1252(cella), Codifica::Windows1252), si);
}

void TstImportazione::csv_data()
{
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<char>("separatore");
    QTest::addColumn<bool>("windows1252");
    QTest::addColumn<QList<QStringList>>("righe");

    // Each row gives the bytes, the separator and encoding the reader must detect, and the rows it
    // must yield.
    QTest::newRow("semicolons, UTF-8 with BOM, CR LF")
        << QByteArray("\xEF\xBB\xBFTitolo;Citt\xC3\xA0\r\nTex;Forl\xC3\xAC\r\n") << ';' << false
        << QList<QStringList>{{"Titolo", "Città"}, {"Tex", "Forlì"}};
    QTest::newRow("commas, UTF-8 without BOM, LF")
        << QByteArray("Titolo,Numero,Prezzo\nTex,1,\xE2\x82\xAC 2\n") << ',' << false
        << QList<QStringList>{{"Titolo", "Numero", "Prezzo"}, {"Tex", "1", "€ 2"}};
    QTest::newRow("tabs, no line end at the end")
        << QByteArray("Titolo\tNumero\nTex; Zagor, e altri\t7") << '\t' << false
        << QList<QStringList>{{"Titolo", "Numero"}, {"Tex; Zagor, e altri", "7"}};
    QTest::newRow("Windows-1252") << QByteArray("Titolo;Citt\xE0\r\nTex;Forl\xEC \x80\r\n") << ';' << true
                                  << QList<QStringList>{{"Titolo", "Città"}, {"Tex", "Forlì €"}};
    QTest::newRow("quotes doubled, separators inside quotes")
        << QByteArray("Titolo;Note\r\n\"Tex; il \"\"ranger\"\"\";\"a,b\"\r\n") << ';' << false
        << QList<QStringList>{{"Titolo", "Note"}, {"Tex; il \"ranger\"", "a,b"}};
    QTest::newRow("CR LF and LF inside a quoted cell")
        << QByteArray("Titolo;Storia\r\nTex;\"riga 1\r\nriga 2\nriga 3\"\r\nZagor;x\r\n") << ';' << false
        << QList<QStringList>{{"Titolo", "Storia"}, {"Tex", "riga 1\r\nriga 2\nriga 3"}, {"Zagor", "x"}};
    // The commas sit inside quotes. Outside them there are two ';' and no ',', so ';' wins.
    QTest::newRow("separators counted outside quotes only")
        << QByteArray("\"Titolo, serie\";Numero\n\"a,b,c\";1\n") << ';' << false
        << QList<QStringList>{{"Titolo, serie", "Numero"}, {"a,b,c", "1"}};
    // One ';' and one ',' on the line: the tie goes to ';', so "b,c" stays one cell.
    QTest::newRow("a tie goes to semicolons")
        << QByteArray("a;b,c\n") << ';' << false << QList<QStringList>{{"a", "b,c"}};
    // A lone CR ends a line, and a trailing separator adds one more empty cell, so the line ";"
    // yields two empty cells.
    QTest::newRow("lone CR line ends, empty cells")
        << QByteArray("Titolo;;Numero;\rTex;;;\r;\r") << ';' << false
        << QList<QStringList>{{"Titolo", "", "Numero", ""}, {"Tex", "", "", ""}, {"", ""}};
    // Text after a closing quote joins the same cell, and a quote inside an unquoted cell is kept
    // literally.
    QTest::newRow("text after a closing quote, a quote inside an unquoted cell")
        << QByteArray("Titolo;Note\n\"Tex\" Willer;5\" pollici\n") << ';' << false
        << QList<QStringList>{{"Titolo", "Note"}, {"Tex Willer", "5\" pollici"}};
    QTest::newRow("a quote never closed runs to the end")
        << QByteArray("Titolo\n\"Tex\nZagor") << ';' << false
        << QList<QStringList>{{"Titolo"}, {"Tex\nZagor"}};
    // The size is given because the data holds zero bytes, at which a plain char* constructor
    // would stop.
    QTest::newRow("UTF-16 with BOM") << QByteArray("\xFF\xFET\0i\0t\0o\0l\0o\0,\0N\0\n\0\xE0\0,\0\x01\x26",
                                                   26)
                                     << ',' << false << QList<QStringList>{{"Titolo", "N"}, {"à", "☁"}};
    // One byte that is not valid UTF-8 makes the whole file Windows-1252. The valid two-byte
    // letter before it is therefore read as two characters.
    QTest::newRow("a stray byte makes it Windows-1252")
        << QByteArray("Titolo\n\xC3\xA8 ma anche \xE8\n") << ';' << true
        << QList<QStringList>{{"Titolo"}, {"Ã¨ ma anche è"}};
    // One leading apostrophe is removed only where a formula sign follows it, undoing the
    // apostrophe that the CSV export adds before such texts (see formuleCsv).
    QTest::newRow("an apostrophe before a formula goes, any other stays")
        << QByteArray("'=1+1;''@a;'-;'a;';\"'+39 02\"\n") << ';' << false
        << QList<QStringList>{{"=1+1", "'@a", "-", "'a", "'", "+39 02"}};
    // An empty input yields no rows and still reports ';' and UTF-8.
    QTest::newRow("empty") << QByteArray() << ';' << false << QList<QStringList>{};
}

void TstImportazione::csv()
{
    QFETCH(QByteArray, byte);
    QFETCH(char, separatore);
    QFETCH(bool, windows1252);
    QFETCH(QList<QStringList>, righe);
    LettoreCsv lettore(byte);
    QCOMPARE(lettore.separatore(), separatore);
    QCOMPARE(lettore.codifica() == Codifica::Windows1252, windows1252);
    QCOMPARE(Righe(lettore), righe);
    // Once the last row is read, the progress counters meet: all the input has been read.
    QCOMPARE(lettore.letti(), lettore.totale());
}

void TstImportazione::xls()
{
    // Written as the export writes it, with a head, a charset, and
    // references of every kind; a stray "&" stays as it is.
    const QByteArray html =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>"
        "<body><table x:str><tr><td style=\"a\" width=350>Titolo fumetto</td><TD>Citt\xE0 pubblicazione</TD>"
        "</tr><tr><td style=\"text-align: left;\">&lt;Tex&gt; &amp; C. &quot;1&quot; &apos;</td><td>Forl\xEC "
        "&#8364; &#x65E5; &#128512; & "
        "&nbsp;&bogus;</td></tr><tr><td></td><td>\r\n</td></tr></table></body></html>";
    LettoreXls lettore(html, QStringLiteral("prova.xls"));
    // Named, decimal and hexadecimal references resolve, one past the basic plane included. A bare
    // "&" and an unknown name stay as they are, and &nbsp; gives U+00A0. An uppercase TD and
    // attributes are accepted, and a cell holding only CRLF keeps it.
    QCOMPARE(Righe(lettore), (QList<QStringList>{{"Titolo fumetto", "Città pubblicazione"},
                                                 {"<Tex> & C. \"1\" '", "Forlì € 日 😀 & \u00A0&bogus;"},
                                                 {"", "\r\n"}}));

    // UTF-8 when the head says so.
    LettoreXls utf8("<meta charset=utf-8><table><tr><td>Citt\xC3\xA0</td></tr></table>",
                    QStringLiteral("utf8.xls"));
    // The meta charset in the head decides how the cell's bytes are decoded.
    QCOMPARE(Righe(utf8), (QList<QStringList>{{"Città"}}));

    // Input that is not an HTML table is refused when the reader is built. The message names the
    // file by the name given to the reader.
    for (const QByteArray& estraneo : {QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 binario"),
                                       QByteArray("<html><body>niente</body></html>")}) {
        try {
            LettoreXls rifiutato(estraneo, QStringLiteral("estraneo.xls"));
            QFAIL("no error");
        } catch (const ErroreImportazione& e) {
            QVERIFY2(e.messaggio().startsWith("Impossibile leggere il file \"estraneo.xls\": "),
                     qPrintable(e.messaggio()));
        }
    }
}

void TstImportazione::zip_data()
{
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QByteArray>("parte"); // of "b.xml", or "-" when it cannot be read
    QTest::addColumn<QString>("motivo");   // why not: the package's error, or the part's

    const QByteArray contenuto = "<b>contenuto</b>";
    const ParteZip registrata(QStringLiteral("b.xml"), contenuto);
    const ParteZip compressa(QStringLiteral("b.xml"), contenuto, Z_DEFLATED);
    const auto pacchetto = [](const ParteZip& b) {
        return PacchettoZip({{"a.xml", "<a/>"}, b});
    };
    // sano holds a.xml and b.xml stored uncompressed, and the rows below damage copies of it.
    const QByteArray sano = pacchetto(registrata);
    QTest::newRow("stored parts") << sano << true << contenuto << QString();
    QByteArray danneggiato = sano;
    // The first "contenuto" in the package is b.xml's stored data. One changed letter leaves the
    // package valid, but reading the part fails its CRC-32.
    danneggiato[danneggiato.indexOf("contenuto")] = 'C';
    QTest::newRow("a byte changed: the CRC-32 tells")
        << danneggiato << true << QByteArray("-") << "dati danneggiati";
    // The index says 4 bytes where there are 16: never more than it says.
    QByteArray lungo = sano;
    const qsizetype voce = lungo.lastIndexOf(QByteArray("\x50\x4b\x01\x02", 4));
    lungo[voce + 24] = 4;
    QTest::newRow("more data than declared") << lungo << true << QByteArray("-") << "b.xml è danneggiato";
    // Both headers say so this time, with the CRC-32 of the 4 bytes: a
    // stored part is no longer than its data.
    ParteZip corta = registrata;
    corta.dimensione = 4;
    // zlib's crc32 over the first 4 bytes keeps size and checksum consistent with each other, so
    // only the length of the stored data shows the damage.
    corta.crc = static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(contenuto.constData()), 4));
    QTest::newRow("stored data past the recorded size")
        << pacchetto(corta) << true << QByteArray("-") << "b.xml è danneggiato";
    // Whether the package is valid is decided on opening. These rows fail as a whole package, with
    // the reason given by errore().
    QTest::newRow("not a zip") << QByteArray("PK\x03\x04 rotto") << false << QByteArray("-")
                               << "non è un pacchetto zip";
    QTest::newRow("empty file") << QByteArray() << false << QByteArray("-") << "non è un pacchetto zip";
    // Dropping the last 30 bytes loses the package's tail, so it is not recognised as a zip at
    // all.
    QTest::newRow("cut short") << sano.left(sano.size() - 30) << false << QByteArray("-")
                               << "non è un pacchetto zip";

    QTest::newRow("deflated part") << pacchetto(compressa) << true << contenuto << QString();
    // A first block of the reserved type 3.
    QByteArray guasto = pacchetto(compressa);
    guasto[guasto.indexOf("b.xml") + 5] = 0x07;
    QTest::newRow("deflated data damaged")
        << guasto << true << QByteArray("-") << "dati compressi danneggiati";
    ParteZip troncata = compressa;
    // Half the deflated length is recorded as the compressed size, so the stream runs out before
    // it ends.
    troncata.compressi = static_cast<quint32>(Deflate(contenuto).size() / 2);
    QTest::newRow("deflated data cut short")
        << pacchetto(troncata) << true << QByteArray("-") << "dati compressi troncati";
    // minizip finds the stream's end and checks no CRC-32 short of the recorded size.
    ParteZip breve = compressa;
    // "<b>contenuto</b>" is 16 bytes, so the stream ends after 16 bytes of output while 32 are
    // recorded.
    breve.dimensione = 32;
    QTest::newRow("deflated data end before the recorded size")
        << pacchetto(breve) << true << QByteArray("-") << "dati danneggiati";
    ParteZip fuori = compressa;
    // A compressed size of 1 MiB (1 << 20) reaches past the end of the file.
    fuori.compressi = 1 << 20;
    QTest::newRow("data past the end of the file")
        << pacchetto(fuori) << true << QByteArray("-") << "b.xml è danneggiato";
    // A zip bomb: a few KiB that unpack to 4 MiB, recorded as 16 bytes.
    ParteZip bomba(QStringLiteral("b.xml"), QByteArray(4 << 20, ' '), Z_DEFLATED);
    // 4 MiB of spaces (4 << 20) deflate to a few KiB, while the recorded size of 16 bytes is where
    // unpacking must stop.
    bomba.dimensione = 16;
    QTest::newRow("unpacks past its recorded size")
        << pacchetto(bomba) << true << QByteArray("-") << "dati danneggiati";
    ParteZip grande = compressa;
    // One byte more than ArchivioZip::DimensioneMassima is refused from the record alone, before
    // any data is read.
    grande.dimensione = static_cast<quint32>(ArchivioZip::DimensioneMassima + 1);
    QTest::newRow("recorded larger than any part may be")
        << pacchetto(grande) << true << QByteArray("-") << "b.xml è troppo grande";
    // minizip would read both as stored.
    ParteZip cifrata = registrata;
    cifrata.segnali = 0x0001;
    QTest::newRow("encrypted") << pacchetto(cifrata) << true << QByteArray("-") << "b.xml è cifrato";
    // The recorded method is the one in the row's name, and the reader must refuse it as unknown.
    const ParteZip bzip2(QStringLiteral("b.xml"), contenuto, 12);
    QTest::newRow("bzip2") << pacchetto(bzip2) << true << QByteArray("-")
                           << "b.xml è compresso con un metodo sconosciuto";
}

void TstImportazione::zip()
{
    QFETCH(QByteArray, byte);
    QFETCH(bool, valido);
    QFETCH(QByteArray, parte);
    QFETCH(QString, motivo);
    // The package is written to a file first, because ArchivioZip opens a path.
    ArchivioZip archivio(sorgente(QStringLiteral("prova.zip"), byte));
    QCOMPARE(archivio.valido(), valido);
    if (!valido) {
        QCOMPARE(archivio.errore(), motivo);
        return;
    }
    // The index is read even when b.xml's data is bad, so both names are listed and a.xml still
    // reads normally.
    QCOMPARE(archivio.nomi().size(), 2);
    QVERIFY(archivio.contiene(QStringLiteral("a.xml")));
    QCOMPARE(archivio.leggi(QStringLiteral("a.xml"), 100), QByteArray("<a/>"));
    // A name that is not in the package gives nullopt, not an empty array.
    QCOMPARE(archivio.leggi(QStringLiteral("c.xml"), 100), std::nullopt);
    // With a limit of 100 the 16-byte part reads whole; "-" stands for a refusal.
    QCOMPARE(archivio.leggi(QStringLiteral("b.xml"), 100).value_or("-"), parte);
    // Larger than the caller allows: not read at all.
    QCOMPARE(archivio.leggi(QStringLiteral("b.xml"), 3), std::nullopt);

    // As a stream: never unpacked past its recorded size, and it ends whole or says why not.
    const std::unique_ptr<ArchivioZip::Parte> flusso = archivio.apri(QStringLiteral("b.xml"));
    // apri may refuse the part at once, and then the reason must be the same one that leggi met.
    if (!flusso) {
        QCOMPARE(archivio.errore(), motivo);
        return;
    }
    const QByteArray letti = flusso->readAll();
    // prodotti counts the bytes handed out, which may not exceed the recorded size, even for the
    // zip-bomb row.
    QVERIFY2(flusso->prodotti() <= flusso->dimensione(), qPrintable(QString::number(flusso->prodotti())));
    // integra is true only when the stream ended whole. A damaged stream reports the same reason
    // as leggi, through errorString.
    QCOMPARE(flusso->integra(), motivo.isEmpty());
    QCOMPARE(flusso->danneggiata() ? flusso->errorString() : QString(), motivo);
    if (flusso->integra())
        QCOMPARE(letti, parte);
}

void TstImportazione::importa()
{
    // Titles on the first row that is not blank; blank rows skipped; unknown
    // columns and a titleless one holding text named; cut and replaced texts counted.
    const QString csv = sorgente(QStringLiteral("mia.csv"),
                                 QByteArray(";;\r\n"
                                            "N.;Titolo;numero albo;Colore;;Albo mancante;Note\r\n"
                                            "1;Tex;12;rosso;;Sì;\r\n"
                                            ";;;;;;\r\n"
                                            "2;  Zagor  ;") +
                                     QByteArray(25, '7') + ";;;no;日本\r\n3;Dylan Dog;;;nota;x\r\n");
    // The first row ";;" is blank, so the titles are on row 2. The blank data row is skipped,
    // which leaves three cards.
    const std::optional<RiepilogoImportazione> riepilogo =
        Importazione::importa(csv, QStringLiteral("Nuova"));
    QVERIFY(riepilogo);
    QCOMPARE(riepilogo->schede, 3);
    // One number has 25 digits and the field takes 20, which makes one cut text.
    QCOMPARE(riepilogo->accorciati, 1);
    QCOMPARE(riepilogo->sostituiti, 1);
    QCOMPARE(riepilogo->incomplete, 3); // none has an author
    // Column E has no title but holds "nota" in one row, so it is named by its letter. An untitled
    // column with no text is not listed, as colonne shows.
    QCOMPARE(riepilogo->colonneIgnorate, (QStringList{"N.", "Colore", "colonna E senza titolo"}));

    const QString raccolta = file(QStringLiteral("Nuova.fum"));
    // Only the new collection is there, with no temporary left beside it.
    QCOMPARE(Contenuto(m_cartella->path()), QStringList{"Nuova.fum"});
    const QList<TSchedaFumetto> schede = Schede(raccolta);
    QCOMPARE(schede.size(), 3);
    QCOMPARE(schede[0].testo(Campo::Titolo), QStringLiteral("Tex"));
    QCOMPARE(schede[0].testo(Campo::Numero), QStringLiteral("12"));
    // "Sì" is stored as the card's yes value in its code page, and "x" on the third row also
    // counts as yes.
    QCOMPARE(schede[0].byteCampo(Campo::Mancante), QByteArray("S\xEC"));
    // The blanks around the title are dropped.
    QCOMPARE(schede[1].byteCampo(Campo::Titolo), QByteArray("Zagor"));
    QCOMPARE(schede[1].testo(Campo::Numero), QString(20, u'7'));
    QCOMPARE(schede[1].testo(Campo::Note), QStringLiteral("??"));
    QCOMPARE(schede[1].byteCampo(Campo::Mancante), QByteArray("No"));
    QCOMPARE(schede[2].testo(Campo::Titolo), QStringLiteral("Dylan Dog"));
    QCOMPARE(schede[2].testo(Campo::Numero), QString());
    QCOMPARE(schede[2].byteCampo(Campo::Mancante), QByteArray("S\xEC"));
    // Fields no column fills are empty, attachments included.
    for (const TSchedaFumetto& scheda : schede)
        for (const Campo campo : {Campo::Autore, Campo::Storia, Campo::File01, Campo::Desc03})
            QCOMPARE(scheda.byteCampo(campo), QByteArray());
    // Without a Mancante column every card says No.
    const QString senza = sorgente(QStringLiteral("senza.csv"), "Titolo\nTex\n");
    QVERIFY(Importazione::importa(senza, QStringLiteral("Senza")));
    QCOMPARE(Schede(file(QStringLiteral("Senza.fum")))[0].byteCampo(Campo::Mancante), QByteArray("No"));
}

void TstImportazione::rigaDeiTitoli_data()
{
    QTest::addColumn<QString>("estensione");
    QTest::addColumn<QList<QStringList>>("righe");
    QTest::addColumn<QStringList>("titoli"); // of the cards made; none when the titles are not found
    const QStringList intestazione{"Titolo", "Numero albo"};
    const QList<QStringList> dati{{"Tex", "1"}, {"Zagor", "2"}};
    // Nine rows above the titles that name no field: a title, a note, a
    // text with a field's name inside it.
    QList<QStringList> nove{{"Catalogo di Mario - dicembre 2026"}};
    // Rows 2 to 8 each hold "Titolo" inside a longer text, which does not make them a title row.
    for (int i = 2; i <= 8; ++i)
        nove << QStringList{QStringLiteral("nota %1").arg(i), QStringLiteral("Titolo provvisorio")};
    // Row 9 names two fields inside one cell and has "Titolo:" with a colon; none of it counts as
    // a title either.
    nove << QStringList{"Ordinato per Titolo e Numero albo", "", "Titolo: vedi sotto"};
    for (const QString estensione : {"csv", "xls", "xlsx"}) {
        // Returns the new row, so that its remaining columns can be streamed onto it; the row name
        // carries the extension.
        const auto riga = [&](const char* nome) -> QTestData& {
            return QTest::addRow("%s: %s", qPrintable(estensione), nome) << estensione;
        };
        riga("titles in row 1") << QList<QStringList>{intestazione} + dati << QStringList{"Tex", "Zagor"};
        riga("a title row and a blank row above")
            << QList<QStringList>{{"Catalogo di Mario - dicembre 2026"}, {}, intestazione} + dati
            << QStringList{"Tex", "Zagor"};
        // Nine rows plus the titles put the titles on the tenth row, the last one searched.
        riga("titles in row 10") << nove + QList<QStringList>{intestazione} + dati
                                 << QStringList{"Tex", "Zagor"};
        // One more row pushes the titles to row 11, past the search, so the import is refused.
        riga("titles in row 11, not looked for")
            << nove + QList<QStringList>{{"un'altra nota"}, intestazione} + dati << QStringList();
        // Blank rows are neither cards nor titles, as before: they do not count.
        riga("blank rows above the ten")
            << QList<QStringList>{{}, {"", " "}, {}} + nove + QList<QStringList>{intestazione} + dati
            << QStringList{"Tex", "Zagor"};
        // Cells such as "Il titolo più bello" and "Titolo fumetto:" are not exact titles, so the
        // titles are found on the row below them.
        riga("a row of data with the word Titolo in a cell")
            << QList<QStringList>{{"Tex", "Il titolo più bello"},
                                  {"Zagor", "Titolo fumetto:"},
                                  intestazione} +
                   dati
            << QStringList{"Tex", "Zagor"};
        riga("no titles at all") << QList<QStringList>{{"Tex", "1"}} << QStringList();
    }
}

void TstImportazione::rigaDeiTitoli()
{
    QFETCH(QString, estensione);
    QFETCH(QList<QStringList>, righe);
    QFETCH(QStringList, titoli);
    // Foglio writes the same rows as CSV, as an HTML table or as a workbook, so all three readers
    // face identical data.
    const QString percorso = sorgente(QStringLiteral("catalogo.") + estensione, Foglio(estensione, righe));
    const QString raccolta = file(QStringLiteral("Catalogo.fum"));
    if (titoli.isEmpty()) {
        // As a file without titles was before: refused, nothing made.
        try {
            Importazione::importa(percorso, QStringLiteral("Catalogo"));
            QFAIL("no error");
        } catch (const ErroreImportazione& e) {
            QCOMPARE(e.messaggio(),
                     QStringLiteral("Impossibile leggere il file \"%1\": nelle prime dieci righe nessuna "
                                    "colonna ha per titolo un campo della scheda, come \"Titolo fumetto\" o "
                                    "\"Titolo\".")
                         .arg(percorso));
        }
        QCOMPARE(Contenuto(m_cartella->path()), QStringList());
        return;
    }
    const std::optional<RiepilogoImportazione> riepilogo =
        Importazione::importa(percorso, QStringLiteral("Catalogo"));
    QVERIFY(riepilogo);
    // The rows above the titles are no cards, and no column of theirs is named.
    QCOMPARE(riepilogo->schede, titoli.size());
    // Cells in the rows above the titles never count as ignored columns.
    QCOMPARE(riepilogo->colonneIgnorate, QStringList());
    QStringList fatte;
    for (const TSchedaFumetto& scheda : Schede(raccolta)) {
        fatte << scheda.testo(Campo::Titolo);
        // Every card has its number, so no column was shifted by the rows above.
        QVERIFY(!scheda.testo(Campo::Numero).isEmpty());
    }
    QCOMPARE(fatte, titoli);
}

void TstImportazione::rigaDeiTitoliLibreOffice()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice non è installato (libreoffice-calc-nogui)");
    // A title in A1, a blank row, then the titles, as a collector's sheet has
    // them; LibreOffice writes the blank row as it likes.
    const QString csv = sorgente(QStringLiteral("mario.csv"), "Catalogo di Mario - dicembre 2026;;\n"
                                                              ";;\n"
                                                              "Titolo;Numero;Autore\n"
                                                              "Tex;1;Bonelli\n"
                                                              "Zagor;2;Nolitta\n");
    const QString xlsx = salvataDaLibreOffice(csv, FiltroCsv);
    QVERIFY(!xlsx.isEmpty());

    const std::optional<RiepilogoImportazione> riepilogo =
        Importazione::importa(xlsx, QStringLiteral("Mario"));
    QVERIFY(riepilogo);
    QCOMPARE(riepilogo->schede, 2);
    // Every card has its title, number and author, so none is incomplete.
    QCOMPARE(riepilogo->incomplete, 0);
    const QList<TSchedaFumetto> schede = Schede(file(QStringLiteral("Mario.fum")));
    QCOMPARE(schede.size(), 2);
    QCOMPARE(schede[0].testo(Campo::Titolo), QStringLiteral("Tex"));
    QCOMPARE(schede[1].testo(Campo::Autore), QStringLiteral("Nolitta"));
}

void TstImportazione::aggiunta()
{
    TSchedaFumetto esistente;
    esistente.impostaTesto(Campo::Titolo, QStringLiteral("Dylan Dog"));
    const QString raccolta = file(QStringLiteral("Mia.fum"));
    // Two cards take positions 1 and 2, so appended cards start at 3.
    ScriviRaccolta(raccolta, {esistente, esistente});
    // The cover of card 2 is its own; those of positions 3 and 4 no card owns
    // (another program left them), nor one written "03".
    const QDir cartella(m_cartella->path());
    QVERIFY(cartella.mkpath(QStringLiteral("Raccolta_Fumetti/.miniature")));
    // Each name is written as "foto" content. Altra_Foto_3 carries another collection's prefix, so
    // the append must leave it in place.
    for (const char* nome : {"Raccolta_Fumetti/Mia_Foto_2.jpg", "Raccolta_Fumetti/Mia_Foto_3.jpg",
                             "Raccolta_Fumetti/Mia_Foto_03.jpg", "Raccolta_Fumetti/.miniature/Mia_Foto_4.min",
                             "Raccolta_Fumetti/Altra_Foto_3.jpg"})
        QVERIFY(ScriviFile(cartella.filePath(QLatin1String(nome)), "foto"));
    // A title line and a blank line come before the titles. The row ";;;" is blank and makes no
    // card, so three rows take positions 3 to 5.
    const QString csv = sorgente(QStringLiteral("nuove.csv"), QByteArray("Catalogo\n\n"
                                                                         "Titolo;Numero;Autore;Colore\n"
                                                                         "Tex;1;Bonelli;rosso\n"
                                                                         "Zagor;") +
                                                                  QByteArray(25, '7') +
                                                                  ";Nolitta;\n;;;\n"
                                                                  "Mister No;3;;\n");
    const std::optional<RiepilogoImportazione> riepilogo = Importazione::aggiungi(csv, QStringLiteral("Mia"));
    QVERIFY(riepilogo);
    QVERIFY(riepilogo->aggiunta);
    QCOMPARE(riepilogo->schede, 3);
    QCOMPARE(riepilogo->primaPosizione, 3);
    QCOMPARE(riepilogo->ultimaPosizione, 5);
    // The 25-digit number is cut to the field's 20.
    QCOMPARE(riepilogo->accorciati, 1);
    // Only the last row lacks one of title, number and author: its author.
    QCOMPARE(riepilogo->incomplete, 1);
    QCOMPARE(riepilogo->colonneIgnorate, QStringList{"Colore"});

    const QList<TSchedaFumetto> schede = Schede(raccolta);
    QCOMPARE(schede.size(), 5);
    // The second card is compared over all TSchedaFumetto::Dimensione bytes, so appending must
    // leave existing cards untouched.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(schede[1].dati()), TSchedaFumetto::Dimensione),
             QByteArray(reinterpret_cast<const char*>(esistente.dati()), TSchedaFumetto::Dimensione));
    QCOMPARE(schede[2].testo(Campo::Titolo), QStringLiteral("Tex"));
    QCOMPARE(schede[3].testo(Campo::Numero), QString(20, u'7'));
    QCOMPARE(schede[4].testo(Campo::Titolo), QStringLiteral("Mister No"));
    // With no Mancante column, the new card says No.
    QCOMPARE(schede[4].testo(Campo::Mancante), TSchedaFumetto::No);
    // No card journal is left beside the collection after a successful append.
    QVERIFY(!QFile::exists(GiornaleScheda::percorso(raccolta)));

    // The files of positions 3 and 4 were set aside; the rest stayed.
    QCOMPARE(riepilogo->fotoAccantonate, 2);
    const QDir accantonate(riepilogo->cartellaFotoAccantonate);
    QVERIFY(accantonate.dirName().startsWith(QLatin1String(CartellaProgramma::PrefissoAccantonate)));
    QVERIFY(accantonate.exists(QStringLiteral("Mia_Foto_3.jpg")));
    // The thumbnail moves into "miniature", without the leading dot of the folder it came from.
    QVERIFY(accantonate.exists(QStringLiteral("miniature/Mia_Foto_4.min")));
    QCOMPARE(QDir(cartella.filePath(QStringLiteral("Raccolta_Fumetti")))
                 .entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name),
             (QStringList{"Altra_Foto_3.jpg", "Mia_Foto_03.jpg", "Mia_Foto_2.jpg"}));

    // The message separates its parts with CRLF blank lines and names the set-aside folder with
    // native separators.
    QCOMPARE(
        Importazione::messaggioRiuscita(QStringLiteral("Mia"), csv, *riepilogo),
        QStringLiteral("Alla raccolta di fumetti \"Mia\" sono state aggiunte con successo le schede del "
                       "file \"nuove.csv\": 3 schede, dalla posizione 3 alla 5.\r\n\r\n3 schede "
                       "importate; 1 testo accorciato; 1 scheda senza titolo, numero o autore; 1 colonna "
                       "ignorata: Colore\r\n\r\nNella cartella Raccolta_Fumetti c'erano 2 file (foto di "
                       "copertina e miniature) senza scheda, oltre l'ultima della raccolta: sono stati "
                       "spostati nella cartella \"%1\", perché non comparissero sulle schede aggiunte.")
            .arg(QDir::toNativeSeparators(riepilogo->cartellaFotoAccantonate)));

    // Once more: the positions go on from there, and nothing is left to set aside.
    const std::optional<RiepilogoImportazione> ancora = Importazione::aggiungi(
        sorgente(QStringLiteral("una.xls"), Foglio("xls", {{"Titolo"}, {"Martin Mystère"}})),
        QStringLiteral("Mia"));
    // The .xls source adds one card at position 6. Positions 3 and 4 were cleared before, so
    // nothing is set aside this time.
    QVERIFY(ancora);
    QCOMPARE(ancora->primaPosizione, 6);
    QCOMPARE(ancora->ultimaPosizione, 6);
    QCOMPARE(ancora->fotoAccantonate, 0);
    QCOMPARE(Schede(raccolta).value(5).testo(Campo::Titolo), QStringLiteral("Martin Mystère"));
    QCOMPARE(Importazione::messaggioRiuscita(QStringLiteral("Mia"), QStringLiteral("una.xls"), *ancora),
             QStringLiteral("Alla raccolta di fumetti \"Mia\" sono state aggiunte con successo le schede del "
                            "file \"una.xls\": 1 scheda, nella posizione 6.\r\n\r\n1 scheda importata; "
                            "1 scheda senza titolo, numero o autore"));
}

void TstImportazione::aggiuntaSenzaSchede()
{
    const QString raccolta = file(QStringLiteral("Mia.fum"));
    // One card, so Mia_Foto_2 sits at the first position an append would fill.
    ScriviRaccolta(raccolta, {TSchedaFumetto()});
    const QDir cartella(m_cartella->path());
    QVERIFY(cartella.mkpath(QStringLiteral("Raccolta_Fumetti")));
    QVERIFY(ScriviFile(cartella.filePath(QStringLiteral("Raccolta_Fumetti/Mia_Foto_2.jpg")), "foto"));
    // Titles and no rows: nothing added, and a file no card took stays where it is.
    const QString csv = sorgente(QStringLiteral("vuoto.csv"), "Titolo;Numero\n;\n");
    const std::optional<RiepilogoImportazione> riepilogo = Importazione::aggiungi(csv, QStringLiteral("Mia"));
    QVERIFY(riepilogo);
    QCOMPARE(riepilogo->schede, 0);
    // No card was added, so the file at position 2 is neither moved nor counted.
    QCOMPARE(riepilogo->fotoAccantonate, 0);
    QVERIFY(cartella.exists(QStringLiteral("Raccolta_Fumetti/Mia_Foto_2.jpg")));
    QCOMPARE(Schede(raccolta).size(), 1);
    QCOMPARE(
        Importazione::messaggioRiuscita(QStringLiteral("Mia"), csv, *riepilogo),
        QStringLiteral("Il file \"vuoto.csv\" non contiene schede da aggiungere alla raccolta di fumetti "
                       "\"Mia\".\r\n\r\n0 schede importate"));
}

void TstImportazione::aggiuntaARaccoltaInesistente()
{
    const QString csv = sorgente(QStringLiteral("tex.csv"), "Titolo\nTex\n");
    // A name of another letter case is another collection's: not this one.
    ScriviRaccolta(file(QStringLiteral("Tex.fum")), {});
    // "Manca" does not exist, "tex" differs from Tex.fum only in case, and "a/b" is no plain name.
    // Each of the three is refused with the same message.
    for (const QString& nome : {QStringLiteral("Manca"), QStringLiteral("tex"), QStringLiteral("a/b")}) {
        try {
            Importazione::aggiungi(csv, nome);
            QFAIL("no error");
        } catch (const ErroreImportazione& e) {
            QCOMPARE(e.messaggio(),
                     QStringLiteral("Impossibile aggiungere le schede: la raccolta di fumetti \"%1\" non "
                                    "esiste.")
                         .arg(nome));
        }
    }
    // Neither a new collection nor any change to Tex.fum results from the three refusals.
    QCOMPARE(Contenuto(m_cartella->path()), QStringList{"Tex.fum"});
    QCOMPARE(Schede(file(QStringLiteral("Tex.fum"))).size(), 0);
}

void TstImportazione::aggiuntaInterrotta_data()
{
    QTest::addColumn<int>("vuote"); // blank rows after the titles of a source that does not break off
    QTest::addColumn<int>(
        "righe"); // rows of a source that breaks off after them; 0: it does not; -1: in its titles
    // Stopped at the first report, made as row 1,000 is read.
    QTest::newRow("stopped before any card") << 1500 << 0;
    // Without blank lines, the first report comes part-way through the 1500 cards.
    QTest::newRow("stopped part-way") << 0 << 0;
    // -1 means the sheet breaks inside its first row, before any titles are found.
    QTest::newRow("a broken source before any card") << 0 << -1;
    // 3 means the sheet breaks after the titles and three card rows.
    QTest::newRow("a broken source part-way") << 0 << 3;
}

void TstImportazione::aggiuntaInterrotta()
{
    QFETCH(int, vuote);
    QFETCH(int, righe);
    const QString raccolta = file(QStringLiteral("Mia.fum"));
    // Two empty cards, so the first appended card would take position 3, whose cover file is
    // written below.
    ScriviRaccolta(raccolta, {TSchedaFumetto(), TSchedaFumetto()});
    const QByteArray prima = LeggiFile(raccolta);
    const QDir cartella(m_cartella->path());
    QVERIFY(cartella.mkpath(QStringLiteral("Raccolta_Fumetti")));
    QVERIFY(ScriviFile(cartella.filePath(QStringLiteral("Raccolta_Fumetti/Mia_Foto_3.jpg")), "foto"));
    QString percorso;
    if (righe != 0) {
        // A workbook whose sheet breaks off after some rows, or in its titles.
        QByteArray foglio = "<worksheet><sheetData>";
        if (righe > 0)
            foglio += "<row><c t=\"inlineStr\"><is><t>Titolo</t></is></c></row>";
        for (int i = 0; i < righe; ++i)
            foglio += "<row><c t=\"inlineStr\"><is><t>Tex</t></is></c></row>";
        // The last cell is left open, so the XML ends inside a text and reading fails at that
        // point.
        foglio += "<row><c t=\"inlineStr\"><is><t>rotto";
        percorso = sorgente(QStringLiteral("rotto.xlsx"),
                            PacchettoZip({{QStringLiteral("xl/worksheets/sheet1.xml"), foglio}}));
    } else {
        // A CSV of 1500 card rows after the titles, with vuote blank lines between them.
        QByteArray byte = "Titolo;Numero\n" + QByteArray(vuote, '\n');
        for (int i = 1; i <= 1500; ++i)
            byte += "Tex;" + QByteArray::number(i) + '\n';
        percorso = sorgente(QStringLiteral("grande.csv"), byte);
    }
    int rapporti = 0;
    const auto avanzamento = [&](qint64, qint64) {
        // Stops the import at the first report only; any later report would let it go on.
        return ++rapporti != 1;
    };
    std::optional<RiepilogoImportazione> riepilogo;
    QString errore;
    try {
        riepilogo = Importazione::aggiungi(percorso, QStringLiteral("Mia"), avanzamento);
    } catch (const ErroreImportazione& e) {
        errore = e.messaggio();
    }
    // Every card of the source or none: the collection is as it was, byte
    // for byte, and the file of position 3 went back.
    QVERIFY(!riepilogo);
    QCOMPARE(LeggiFile(raccolta), prima);
    QVERIFY(!QFile::exists(GiornaleScheda::percorso(raccolta)));
    QVERIFY(!QFile::exists(AccodamentoSchede::percorsoGiornale(raccolta)));
    QVERIFY(cartella.exists(QStringLiteral("Raccolta_Fumetti/Mia_Foto_3.jpg")));
    // No set-aside folder remains, since the cover file went back to its place.
    QCOMPARE(cartella.entryList({QStringLiteral("Foto_accantonate_*")}, QDir::Dirs), QStringList());
    if (righe != 0) {
        QVERIFY2(errore.startsWith(QStringLiteral("Impossibile leggere il file \"%1\": ").arg(percorso)),
                 qPrintable(errore));
        QVERIFY2(errore.endsWith(
                     QStringLiteral(" Nessuna scheda è stata aggiunta alla raccolta di fumetti \"Mia\".")),
                 qPrintable(errore));
        QVERIFY(Importazione::messaggioAggiuntaFallita(errore).startsWith(
            QStringLiteral("Attenzione: l'importazione non è riuscita.\r\n\r\nImpossibile leggere")));
        return;
    }
    // A stop by the callback is no error: aggiungi returns nothing and throws nothing.
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    // Exactly one report was made, because the import stopped there.
    QCOMPARE(rapporti, 1);
}

void TstImportazione::aggiuntaBloccata()
{
    // From before the count is taken to the last card, no other process
    // reads or writes the collection: none sees some of the cards, or puts
    // its own among them.
    const QString raccolta = file(QStringLiteral("Mia.fum"));
    ScriviRaccolta(raccolta, {TSchedaFumetto()});
    QByteArray byte = "Titolo\n";
    for (int i = 1; i <= 2500; ++i)
        byte += "Tex\n";
    // A descriptor of the test's own. flock locks belong to the open file, so this one competes
    // with the import's.
    const int fd = ::open(QFile::encodeName(raccolta).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    QList<bool> liberaAiRapporti;
    const std::optional<RiepilogoImportazione> riepilogo = Importazione::aggiungi(
        sorgente(QStringLiteral("tex.csv"), byte), QStringLiteral("Mia"), [&](qint64, qint64) {
            // A shared lock fails only while someone holds an exclusive one, so false means that
            // the import is holding the collection.
            const bool libera = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
            if (libera)
                ::flock(fd, LOCK_UN);
            liberaAiRapporti << libera;
            return true;
        });
    // Once aggiungi has returned, the lock must be free again.
    const bool liberaDopo = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd);
    QVERIFY(riepilogo);
    // One existing card plus 2500 rows gives positions 2 to 2501.
    QCOMPARE(riepilogo->primaPosizione, 2);
    QCOMPARE(riepilogo->ultimaPosizione, 2501);
    QCOMPARE(Schede(raccolta).size(), 2501);
    // Rows 1,000 and 2,000, and the end.
    QCOMPARE(liberaAiRapporti, QList<bool>(3, false));
    QVERIFY(liberaDopo);
}

void TstImportazione::aggiuntaCli()
{
    const QString cartella = m_cartella->path();
    const QString csv = sorgente(QStringLiteral("tex.csv"), "Elenco\nTitolo;Numero;Autore\nTex;1;Bonelli\n");
    // Creates Mia with one card, which the append below builds on.
    QCOMPARE(Cli({"--cartella", cartella, "importa", "Mia", csv}).codice, 0);
    // The blanks around the name are dropped, and the summary uses LF where the window's message
    // uses CRLF.
    Esito esito = Cli({"--cartella", cartella, "importa", "--aggiungi", " Mia ", csv});
    QCOMPARE(esito.errori, QString());
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.uscita, QStringLiteral("Alla raccolta di fumetti \"Mia\" sono state aggiunte con successo "
                                          "le schede del file \"tex.csv\": 1 scheda, nella posizione 2.\n\n1 "
                                          "scheda importata\n"));
    QCOMPARE(Schede(file(QStringLiteral("Mia.fum"))).size(), 2);
    // Without --aggiungi a taken name is refused as before.
    esito = Cli({"--cartella", cartella, "importa", "Mia", csv});
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.contains(QStringLiteral("è già stato utilizzato")), qPrintable(esito.errori));
    // A collection that does not exist, in the tool's words.
    esito = Cli({"--cartella", cartella, "importa", "--aggiungi", "Altra", csv});
    QCOMPARE(esito.codice, 1);
    QCOMPARE(esito.errori, QStringLiteral("albografo-cli: la raccolta di fumetti \"Altra\" non esiste.\n"));
    // A source that fails part-way says what was added.
    esito = Cli({"--cartella", cartella, "importa", "--aggiungi", "Mia",
                 sorgente(QStringLiteral("x.csv"), "Colore\nrosso\n")});
    // The source has no column title that names a field, so it fails before any card is added.
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.endsWith(" Nessuna scheda è stata aggiunta alla raccolta di fumetti \"Mia\".\n"),
             qPrintable(esito.errori));
    // Misuse exits with 2: a missing source argument, or an .ods source, which is refused even
    // though no such file exists.
    QCOMPARE(Cli({"--cartella", cartella, "importa", "--aggiungi", "Mia"}).codice, 2);
    QCOMPARE(
        Cli({"--cartella", cartella, "importa", "--aggiungi", "Mia", m_sorgenti->filePath("x.ods")}).codice,
        2);
    // After all the failures, the folder still holds only Mia.fum with its two cards.
    QCOMPARE(Contenuto(cartella), QStringList{"Mia.fum"});
    QCOMPARE(Schede(file(QStringLiteral("Mia.fum"))).size(), 2);
    // With no command, the tool prints its usage on standard error, the append form included.
    QVERIFY(Cli({"--cartella", cartella})
                .errori.contains(QStringLiteral("albografo-cli importa --aggiungi NOME SORGENTE\n")));
}

void TstImportazione::schedeIncompleteTenute()
{
    // A row without title, number or author is a card all the same, as the
    // spreadsheet has it; the summary counts such cards.
    const QString csv = sorgente(QStringLiteral("incomplete.csv"), "Titolo;Numero;Autore\n"
                                                                   "Tex;1;Bonelli\n"
                                                                   ";2;Bonelli\n"
                                                                   "Zagor;;Nolitta\n"
                                                                   "Mister No;3; \t\n");
    // The last author is only a blank and a tab, so it counts as empty.
    const std::optional<RiepilogoImportazione> riepilogo =
        Importazione::importa(csv, QStringLiteral("Incomplete"));
    QVERIFY(riepilogo);
    QCOMPARE(riepilogo->schede, 4);
    // Rows 2, 3 and 4 each lack one of title, number and author, which makes three incomplete
    // cards of four.
    QCOMPARE(riepilogo->incomplete, 3);
    const QList<TSchedaFumetto> schede = Schede(file(QStringLiteral("Incomplete.fum")));
    QCOMPARE(schede.size(), 4);
    QCOMPARE(schede[1].testo(Campo::Numero), QStringLiteral("2"));
    QCOMPARE(schede[2].testo(Campo::Titolo), QStringLiteral("Zagor"));
    QCOMPARE(schede[3].testo(Campo::Autore), QString());
}

void TstImportazione::riepilogo_data()
{
    QTest::addColumn<qint64>("schede");
    QTest::addColumn<qint64>("accorciati");
    QTest::addColumn<qint64>("sostituiti");
    QTest::addColumn<qint64>("incomplete");
    QTest::addColumn<QStringList>("ignorate");
    QTest::addColumn<QString>("testo");
    // Counts use '.' for thousands, as in 1.234, and each part has a singular and a plural form.
    QTest::newRow("all of it")
        << qint64(1234) << qint64(12) << qint64(2) << qint64(5) << QStringList{"N.", "Colore", "Voto"}
        << "1.234 schede importate; 12 testi accorciati; 2 testi con caratteri sostituiti "
           "da \"?\"; 5 schede senza titolo, numero o autore; 3 colonne ignorate: N., Colore, Voto";
    QTest::newRow("one of each")
        << qint64(1) << qint64(1) << qint64(1) << qint64(1) << QStringList{"N."}
        << "1 scheda importata; 1 testo accorciato; 1 testo con caratteri sostituiti da "
           "\"?\"; 1 scheda senza titolo, numero o autore; 1 colonna ignorata: N.";
    // With every other count at zero, only the card count is written, even when it is zero.
    QTest::newRow("nothing else") << qint64(0) << qint64(0) << qint64(0) << qint64(0) << QStringList()
                                  << "0 schede importate";
    QStringList molte;
    for (int i = 1; i <= 12; ++i)
        molte << QStringLiteral("C%1").arg(i);
    // Past ten ignored columns the list stops and says how many more there are: 12 columns give C1
    // to C10 and "e altre 2".
    QTest::newRow("many columns")
        << qint64(1234567) << qint64(0) << qint64(0) << qint64(0) << molte
        << "1.234.567 schede importate; 12 colonne ignorate: C1, C2, C3, C4, C5, C6, C7, "
           "C8, C9, C10 e altre 2";
}

void TstImportazione::riepilogo()
{
    QFETCH(qint64, schede);
    QFETCH(qint64, accorciati);
    QFETCH(qint64, sostituiti);
    QFETCH(qint64, incomplete);
    QFETCH(QStringList, ignorate);
    QFETCH(QString, testo);
    RiepilogoImportazione riepilogo;
    riepilogo.schede = schede;
    riepilogo.accorciati = accorciati;
    riepilogo.sostituiti = sostituiti;
    riepilogo.incomplete = incomplete;
    riepilogo.colonneIgnorate = ignorate;
    QCOMPARE(riepilogo.testo(), testo);
}

void TstImportazione::andataERitorno_data()
{
    QTest::addColumn<Formato>("formato");
    QTest::newRow("csv") << Formato::Csv;
    QTest::newRow("xlsx") << Formato::Xlsx;
    QTest::newRow("xls") << Formato::Xls;
}

void TstImportazione::andataERitorno()
{
    QFETCH(Formato, formato);
    const QString originale = file(QStringLiteral("Originale.fum"));
    ScriviRaccolta(originale, SchedeDifficili());
    ModelloEsportazione modello;
    // The model is filled from the collection, and Esportazione writes from the model.
    modello.riempi(originale);
    const QString andata = m_sorgenti->filePath(QStringLiteral("andata.") + Estensione(formato));
    // Each of the three formats is exported, then imported back as a new collection.
    QVERIFY(Esportazione::esporta(modello, andata, formato));

    const std::optional<RiepilogoImportazione> riepilogo =
        Importazione::importa(andata, QStringLiteral("Ritorno"));
    QVERIFY(riepilogo);
    QCOMPARE(riepilogo->schede, 4);
    // Nothing is cut or replaced, because the exported texts fit their fields and stay within the
    // code page.
    QCOMPARE(riepilogo->accorciati, 0);
    QCOMPARE(riepilogo->sostituiti, 0);
    QCOMPARE(riepilogo->colonneIgnorate, QStringList());
    const QList<TSchedaFumetto> prima = Schede(originale);
    const QList<TSchedaFumetto> dopo = Schede(file(QStringLiteral("Ritorno.fum")));
    QCOMPARE(dopo.size(), prima.size());
    // The texts are compared field by field, so blanks, quotes, line breaks, markup and
    // formula-like texts must all come back as they were.
    for (qsizetype i = 0; i < prima.size(); ++i)
        QCOMPARE(Testi(dopo[i]), Testi(prima[i]));

    ModelloEsportazione ritorno;
    ritorno.riempi(file(QStringLiteral("Ritorno.fum")));
    const QString seconda = m_sorgenti->filePath(QStringLiteral("ritorno.") + Estensione(formato));
    // A second export of the reimported cards must equal the first, so the round trip loses
    // nothing that the export shows.
    QVERIFY(Esportazione::esporta(ritorno, seconda, formato));
    // An .xlsx is compared part by part, without its creation-time part; the other formats are
    // compared byte for byte.
    if (formato == Formato::Xlsx) {
        const QMap<QString, QByteArray> parti = PartiXlsx(andata);
        QVERIFY(parti.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
        QCOMPARE(PartiXlsx(seconda), parti);
    } else {
        QCOMPARE(LeggiFile(seconda), LeggiFile(andata));
    }
}

void TstImportazione::formuleCsv_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QByteArray>("cella");

    // Each formula sign gets one apostrophe in front of it in the CSV.
    QTest::newRow("=") << QStringLiteral("=1+1") << QByteArray("'=1+1");
    QTest::newRow("+") << QStringLiteral("+39 02") << QByteArray("'+39 02");
    QTest::newRow("-") << QStringLiteral("-5") << QByteArray("'-5");
    QTest::newRow("@") << QStringLiteral("@a") << QByteArray("'@a");
    // Quoting wraps the apostrophe too, and the inner quotes are doubled.
    QTest::newRow("quoted") << QStringLiteral("=A1;\"B\"") << QByteArray("\"'=A1;\"\"B\"\"\"");
    // Leading apostrophes followed by a formula sign get one more, so that the reader's removal of
    // one restores them.
    QTest::newRow("apostrophes before a formula") << QStringLiteral("''=1") << QByteArray("'''=1");
    // An apostrophe before plain text, or one standing alone, is written as it is.
    QTest::newRow("apostrophes before a text") << QStringLiteral("'a") << QByteArray("'a");
    QTest::newRow("apostrophe alone") << QStringLiteral("'") << QByteArray("'");
    // Signs after the first character do not count.
    QTest::newRow("formula signs further on") << QStringLiteral("a=b-c") << QByteArray("a=b-c");
    // A number gets no apostrophe.
    QTest::newRow("number") << QStringLiteral("007") << QByteArray("007");
}

// A text stored in a card (Titolo) and typed as an edit (Note) is written
// so that no spreadsheet runs it, and read back as it was.
void TstImportazione::formuleCsv()
{
    QFETCH(QString, testo);
    QFETCH(QByteArray, cella);
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::Titolo, testo);
    scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    const QString raccolta = file(QStringLiteral("Formule.fum"));
    ScriviRaccolta(raccolta, {scheda});
    ModelloEsportazione modello;
    modello.riempi(raccolta);
    // Model column 22 is field 21, Note, because model column 0 is not exported; setData must
    // accept the edit.
    QVERIFY(modello.setData(modello.index(0, 22), testo));
    QBuffer csv;
    QVERIFY(csv.open(QIODevice::WriteOnly));
    QVERIFY(Esportazione::scriviCsv(modello, csv));
    // The exported row is Titolo, 20 empty fields, Note and Mancante: 23 cells, with the text in
    // the first and in the 22nd.
    const QByteArray riga = cella + QByteArray(21, ';') + cella + ";No\r\n";
    // The row follows a CRLF, so it is the whole last line after the header.
    QVERIFY2(csv.data().endsWith("\r\n" + riga), csv.data().constData());

    LettoreCsv lettore(csv.data());
    const QList<QStringList> righe = Righe(lettore);
    // A header plus one row come back, and the apostrophe added on writing is gone on reading.
    QCOMPARE(righe.size(), 2);
    QCOMPARE(righe[1].value(0), testo);
    QCOMPARE(righe[1].value(21), testo);
}

void TstImportazione::libreOffice()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice non è installato (libreoffice-calc-nogui)");
    // Numbers and a date that LibreOffice turns into numeric cells, texts it
    // keeps as shared strings, and a column it does not know.
    const QString csv = sorgente(QStringLiteral("catalogo.csv"),
                                 "Titolo;Numero;Pagine;Prezzo;Data;Note;Albo mancante;Voto\n"
                                 "Città perduta;12;96;3.5;01/02/1990;\"àèìòù € \"\"virgolette\"\"\";Sì;8\n"
                                 "Zagor;0007;100;0.1;marzo 1961;;no;\n");
    const QString xlsx = salvataDaLibreOffice(csv, FiltroCsv);
    QVERIFY(!xlsx.isEmpty());

    const std::optional<RiepilogoImportazione> riepilogo =
        Importazione::importa(xlsx, QStringLiteral("Calc"));
    QVERIFY(riepilogo);
    QCOMPARE(riepilogo->schede, 2);
    QCOMPARE(riepilogo->colonneIgnorate, QStringList{"Voto"});
    const QList<TSchedaFumetto> schede = Schede(file(QStringLiteral("Calc.fum")));
    QCOMPARE(schede.size(), 2);
    QCOMPARE(schede[0].testo(Campo::Titolo), QStringLiteral("Città perduta"));
    QCOMPARE(schede[0].testo(Campo::Numero), QStringLiteral("12"));
    QCOMPARE(schede[0].testo(Campo::Pagine), QStringLiteral("96"));
    // Numbers come back in Italian form: 3.5, read as a number from the CSV, shows as 3,5, and
    // 0007 loses its leading zeros.
    QCOMPARE(schede[0].testo(Campo::Prezzo), QStringLiteral("3,5"));
    QCOMPARE(schede[0].testo(Campo::Data), QStringLiteral("02/01/1990"));
    QCOMPARE(schede[0].testo(Campo::Note), QStringLiteral("àèìòù € \"virgolette\""));
    // "Sì" and "no" still map to the card's yes and no values.
    QCOMPARE(schede[0].testo(Campo::Mancante), TSchedaFumetto::Si);
    QCOMPARE(schede[1].testo(Campo::Titolo), QStringLiteral("Zagor"));
    QCOMPARE(schede[1].testo(Campo::Numero), QStringLiteral("7"));
    QCOMPARE(schede[1].testo(Campo::Prezzo), QStringLiteral("0,1"));
    QCOMPARE(schede[1].testo(Campo::Data), QStringLiteral("marzo 1961"));
    QCOMPARE(schede[1].testo(Campo::Mancante), TSchedaFumetto::No);
}

void TstImportazione::xlsxFormati()
{
    // Styles by their index among cellXfs (not cellStyleXfs), custom and
    // built-in formats, a built-in number the workbook defines anew, and a
    // format that is not read.
    const QByteArray stili =
        R"(<styleSheet><numFmts count="3">)"
        R"(<numFmt numFmtId="164" formatCode="[$₤-410]\ #,##0"/>)"
        R"(<numFmt numFmtId="165" formatCode="#,##0.00\ [$€-410]"/>)"
        R"(<numFmt numFmtId="4" formatCode="0.0"/></numFmts>)"
        R"(<cellStyleXfs count="1"><xf numFmtId="3"/></cellStyleXfs>)"
        R"(<cellXfs count="8"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
        R"(<xf numFmtId="3"/><xf numFmtId="10"/><xf numFmtId="14"/><xf numFmtId="11"/>)"
        R"(<xf numFmtId="4"/></cellXfs></styleSheet>)";
    // s is the position in cellXfs, so s="0" gives format 0 and the general 2,25, while
    // cellStyleXfs's only entry holds format 3. Format 4 is redefined with one decimal, so 2.25
    // shows as 2,3. s="99" has no entry and falls back to general. A cell typed as text keeps its
    // text whatever its style.
    const QList<std::pair<QByteArray, QString>> celle{
        {R"(<c s="1"><v>1500</v></c>)", QStringLiteral("₤ 1.500")},
        {R"(<c s="1"><v>-1500</v></c>)", QStringLiteral("-₤ 1.500")},
        {R"(<c s="2" t="n"><v>3.5</v></c>)", QStringLiteral("3,50 €")},
        {R"(<c s="3"><v>1234567</v></c>)", QStringLiteral("1.234.567")},
        {R"(<c s="4"><v>0.125</v></c>)", QStringLiteral("12,50%")},
        {R"(<c s="5"><v>32905</v></c>)", QStringLiteral("01/02/1990")},
        {R"(<c s="0"><v>2.25</v></c>)", QStringLiteral("2,25")},
        {R"(<c><v>1500</v></c>)", QStringLiteral("1500")},
        {R"(<c s="6"><v>1234.5</v></c>)", QStringLiteral("1234,5")},
        {R"(<c s="7"><v>2.25</v></c>)", QStringLiteral("2,3")},
        {R"(<c s="99"><v>7.5</v></c>)", QStringLiteral("7,5")},
        {R"(<c s="1" t="inlineStr"><is><t>£ 1.500</t></is></c>)", QStringLiteral("£ 1.500")},
        {R"(<c s="2" t="str"><v>1500</v></c>)", QStringLiteral("1500")},
        {R"(<c s="1" t="b"><v>1</v></c>)", QStringLiteral("TRUE")},
    };
    QByteArray foglio = "<worksheet><sheetData>";
    for (const auto& [cella, testo] : celle)
        foglio += "<row>" + cella + "</row>";
    foglio += "</sheetData></worksheet>";
    LettoreXlsx lettore(sorgente(QStringLiteral("formati.xlsx"),
                                 PacchettoZip({{QStringLiteral("xl/styles.xml"), stili},
                                               {QStringLiteral("xl/worksheets/sheet1.xml"), foglio}})));
    const QList<QStringList> righe = Righe(lettore);
    // One row for each cell, in order.
    QCOMPARE(righe.size(), celle.size());
    for (qsizetype i = 0; i < righe.size(); ++i)
        QCOMPARE(righe[i].value(0), celle[i].second);
}

void TstImportazione::libreOfficeFormati()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice non è installato (libreoffice-calc-nogui)");
    // A price in each common format, as a collector's sheet has them, saved
    // by LibreOffice as .xlsx: the reader must give what Calc shows in an
    // Italian sheet.
    const QString fods =
        sorgente(QStringLiteral("prezzi.fods"), QByteArrayLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
 <number:currency-style style:name="Nlire" number:language="it" number:country="IT">
  <number:currency-symbol number:language="it" number:country="IT">₤</number:currency-symbol><number:text> </number:text>
  <number:number number:decimal-places="0" number:min-integer-digits="1" number:grouping="true"/>
 </number:currency-style>
 <number:currency-style style:name="Neuro" number:language="it" number:country="IT">
  <number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1" number:grouping="true"/><number:text> </number:text>
  <number:currency-symbol number:language="it" number:country="IT">€</number:currency-symbol>
 </number:currency-style>
 <number:number-style style:name="Nmig">
  <number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1" number:grouping="true"/>
 </number:number-style>
 <number:percentage-style style:name="Nperc">
  <number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1"/><number:text>%</number:text>
 </number:percentage-style>
 <number:date-style style:name="Ndata">
  <number:day number:style="long"/><number:text>/</number:text><number:month number:style="long"/><number:text>/</number:text><number:year number:style="long"/>
 </number:date-style>
 <number:number-style style:name="Nneg0"><number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1" number:grouping="true"/></number:number-style>
 <number:number-style style:name="Nneg"><style:text-properties fo:color="#ff0000"/><number:text>-</number:text><number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1" number:grouping="true"/><style:map style:condition="value()&gt;=0" style:apply-style-name="Nneg0"/></number:number-style>
 <style:style style:name="ce1" style:family="table-cell" style:data-style-name="Nlire"/>
 <style:style style:name="ce2" style:family="table-cell" style:data-style-name="Neuro"/>
 <style:style style:name="ce3" style:family="table-cell" style:data-style-name="Nmig"/>
 <style:style style:name="ce4" style:family="table-cell" style:data-style-name="Nperc"/>
 <style:style style:name="ce5" style:family="table-cell" style:data-style-name="Ndata"/>
 <style:style style:name="ce6" style:family="table-cell" style:data-style-name="Nneg"/>
</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="Foglio1">
<table:table-row><table:table-cell office:value-type="string"><text:p>Titolo</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>Prezzo</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>lire</text:p></table:table-cell><table:table-cell table:style-name="ce1" office:value-type="currency" office:currency="ITL" office:value="1500"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>euro</text:p></table:table-cell><table:table-cell table:style-name="ce2" office:value-type="currency" office:currency="EUR" office:value="3.5"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>migliaia</text:p></table:table-cell><table:table-cell table:style-name="ce3" office:value-type="float" office:value="1234.5"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>percento</text:p></table:table-cell><table:table-cell table:style-name="ce4" office:value-type="percentage" office:value="0.125"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>data</text:p></table:table-cell><table:table-cell table:style-name="ce5" office:value-type="date" office:date-value="1990-02-01"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>generale</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="2.25"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>negativo</text:p></table:table-cell><table:table-cell table:style-name="ce6" office:value-type="float" office:value="-1234.5"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>testo</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>L. 1.500</text:p></table:table-cell></table:table-row>
</table:table></office:spreadsheet></office:body></office:document>)"));
    // The flat ODF source is converted without an import filter.
    const QString xlsx = salvataDaLibreOffice(fods);
    QVERIFY(!xlsx.isEmpty());

    LettoreXlsx lettore(xlsx);
    QMap<QString, QString> prezzi;
    for (const QStringList& riga : Righe(lettore))
        prezzi.insert(riga.value(0), riga.value(1));
    const QMap<QString, QString> attesi{
        {QStringLiteral("Titolo"), QStringLiteral("Prezzo")},
        {QStringLiteral("lire"), QStringLiteral("₤ 1.500")},
        {QStringLiteral("euro"), QStringLiteral("3,50 €")},
        {QStringLiteral("migliaia"), QStringLiteral("1.234,50")},
        {QStringLiteral("percento"), QStringLiteral("12,50%")},
        {QStringLiteral("data"), QStringLiteral("01/02/1990")},
        {QStringLiteral("generale"), QStringLiteral("2,25")},
        {QStringLiteral("negativo"), QStringLiteral("-1.234,50")},
        {QStringLiteral("testo"), QStringLiteral("L. 1.500")},
    };
    // Nmig gives 1.234,50, and the negative style, with its own minus and colour, gives -1.234,50
    // from -1234.5.
    QCOMPARE(prezzi, attesi);

    // In a card the lira sign, which its code page lacks, is the pound sign
    // it was also written with; the statistics count both as lire.
    QVERIFY(Importazione::importa(xlsx, QStringLiteral("Prezzi")));
    const QList<TSchedaFumetto> schede = Schede(file(QStringLiteral("Prezzi.fum")));
    // Eight cards, because the title row is not a card.
    QCOMPARE(schede.size(), 8);
    QCOMPARE(schede[0].testo(Campo::Prezzo), QStringLiteral("£ 1.500"));
    QCOMPARE(schede[1].testo(Campo::Prezzo), QStringLiteral("3,50 €"));
    const std::optional<StatisticheRaccolta> statistiche =
        StatisticheRaccolta::calcola(file(QStringLiteral("Prezzi.fum")));
    QVERIFY(statistiche);
    const StatisticheRaccolta::Totale lire =
        statistiche->totale(StatisticheRaccolta::Valuta::Lire, StatisticheRaccolta::Albi::Posseduti);
    QCOMPARE(lire.schede, 2);
    // Two cards at 1.500 lire each give 2 × 1500 × 100 = 300000 hundredths.
    QCOMPARE(lire.centesimi, 300000);
}

void TstImportazione::fallimentoNonLasciaNulla_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<QString>("causa");
    QTest::newRow("no titles known")
        << "a.csv" << QByteArray("Colore;Voto\nrosso;8\n")
        << "nelle prime dieci righe nessuna colonna ha per titolo un campo della scheda";
    // A BOM and blank lines only: there is no row at all.
    QTest::newRow("no rows") << "b.csv" << QByteArray("\xEF\xBB\xBF\r\n;;\r\n")
                             << "non contiene nessuna riga";
    QTest::newRow("not a zip") << "c.xlsx" << QByteArray("PK\x03\x04 rotto")
                               << "non è una cartella di lavoro";
    QByteArray foglio =
        PacchettoZip({{"xl/worksheets/sheet1.xml",
                       "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>Titolo</t></is></c></row>"
                       "<row><c t=\"inlineStr\"><is><t>Tex</t></is></c></row></sheetData></worksheet>"}});
    // Changes the letter of a stored cell, so the part's CRC-32 no longer matches its data.
    foglio[foglio.indexOf("Tex")] = 'R';
    QTest::newRow("a damaged sheet") << "f.xlsx" << foglio
                                     << "non è una cartella di lavoro .xlsx valida (dati danneggiati)";
    QTest::newRow("binary xls") << "d.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
                                << "è una cartella di lavoro di Excel nel vecchio formato binario";
    QTest::newRow("another extension")
        << "e.txt" << QByteArray("Titolo\nTex\n") << "si possono importare soltanto file .csv, .xlsx e .xls";
    // No file is written; the source path lies in a folder that does not exist.
    QTest::newRow("missing source") << "" << QByteArray() << "il file non esiste";
}

void TstImportazione::fallimentoNonLasciaNulla()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, byte);
    QFETCH(QString, causa);
    const QString percorso =
        nome.isEmpty() ? m_sorgenti->filePath(QStringLiteral("manca/f.csv")) : sorgente(nome, byte);
    const QStringList prima = Contenuto(m_cartella->path());
    try {
        Importazione::importa(percorso, QStringLiteral("Nuova"));
        QFAIL("no error");
    } catch (const ErroreImportazione& e) {
        // The error must start with the path and the cause; further text may follow them.
        QVERIFY2(e.messaggio().startsWith(
                     QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(percorso, causa)),
                 qPrintable(e.messaggio()));
    }
    // The program folder lists the same before and after the failed import.
    QCOMPARE(Contenuto(m_cartella->path()), prima);
}

void TstImportazione::annullamento_data()
{
    QTest::addColumn<int>("fermaAlla"); // report at which the import is stopped
    QTest::addColumn<bool>("errore");   // stopped by an error in the source rather than by the callback
    QTest::newRow("first report") << 1 << false;
    QTest::newRow("last report") << 4 << false;
    QTest::newRow("a broken source halfway") << 0 << true;
}

void TstImportazione::annullamento()
{
    QFETCH(int, fermaAlla);
    QFETCH(bool, errore);
    // 3,500 cards: three reports on the way and one at the end.
    QByteArray byte = "Titolo;Numero\n";
    // 3500 cards give reports at rows 1000, 2000 and 3000 and a fourth at the end, so fermaAlla 4
    // stops at the very last one.
    for (int i = 1; i <= 3500; ++i)
        byte += "Tex;" + QByteArray::number(i) + '\n';
    const QString raccolta = file(QStringLiteral("Nuova.fum"));
    QString percorso = sorgente(QStringLiteral("grande.csv"), byte);
    if (errore) {
        // A workbook whose sheet breaks off after many rows.
        QByteArray foglio = "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>Titolo</t></is></c></row>";
        // 2500 card rows and then an unclosed cell: two reports, at 1000 and 2000, and then the
        // error.
        for (int i = 0; i < 2500; ++i)
            foglio += "<row><c t=\"inlineStr\"><is><t>Tex</t></is></c></row>";
        foglio += "<row><c t=\"inlineStr\"><is><t>rotto";
        percorso = sorgente(QStringLiteral("rotto.xlsx"),
                            PacchettoZip({{QStringLiteral("xl/worksheets/sheet1.xml"), foglio}}));
    }
    int rapporti = 0;
    qint64 ultimo = 0;
    const auto avanzamento = [&](qint64 fatte, qint64 totale) {
        // Never backwards, never past the whole.
        if (fatte < ultimo || fatte > totale)
            return false;
        ultimo = fatte;
        // Nothing has its name yet while reports come.
        if (QFile::exists(raccolta))
            return false;
        // Any other false return would change the number of reports and fail the comparison below.
        // With fermaAlla 0, no report stops the import.
        return ++rapporti != fermaAlla;
    };
    std::optional<RiepilogoImportazione> riepilogo;
    try {
        riepilogo = Importazione::importa(percorso, QStringLiteral("Nuova"), avanzamento);
        QVERIFY(!errore);
    } catch (const ErroreImportazione& e) {
        QVERIFY(errore);
        QVERIFY2(e.messaggio().contains(QStringLiteral("non è una cartella di lavoro .xlsx valida")),
                 qPrintable(e.messaggio()));
    }
    // Whether stopped or broken, the import returns nothing and the program folder stays empty.
    QVERIFY(!riepilogo);
    QCOMPARE(rapporti, errore ? 2 : fermaAlla);
    QCOMPARE(Contenuto(m_cartella->path()), QStringList());
}

void TstImportazione::cartellaNonScrivibile()
{
    // A name already taken by the time the collection is named keeps its file.
    const QString csv = sorgente(QStringLiteral("tex.csv"), "Titolo\nTex\n");
    // A plain file, not a collection, already holds the name.
    QVERIFY(ScriviFile(file(QStringLiteral("Presa.fum")), "intatta"));
    try {
        Importazione::importa(csv, QStringLiteral("Presa"));
        QFAIL("no error");
    } catch (const ErroreImportazione& e) {
        QCOMPARE(e.messaggio(),
                 QStringLiteral("Impossibile creare la raccolta di fumetti \"Presa\": il nome è già "
                                "stato utilizzato."));
    }
    QCOMPARE(LeggiFile(file(QStringLiteral("Presa.fum"))), QByteArray("intatta"));
    QCOMPARE(Contenuto(m_cartella->path()), QStringList{"Presa.fum"});

    // A program folder the user cannot write to.
    QVERIFY(QFile::remove(file(QStringLiteral("Presa.fum"))));
    // Both folders and the source are made read-only for everyone. The import then runs through
    // SenzaPrivilegi and must fail with the permission message.
    QFile::setPermissions(m_cartella->path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    QFile::setPermissions(m_sorgenti->path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    QFile::setPermissions(csv, QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup);
    QVERIFY(SenzaPrivilegi([&] {
        try {
            Importazione::importa(csv, QStringLiteral("Nuova"));
            return false;
        } catch (const ErroreImportazione& e) {
            return e.messaggio() ==
                   QStringLiteral("Impossibile creare la raccolta di fumetti \"Nuova\": permesso negato.");
        }
    }));
    // The owner gets write permission back on the program folder.
    QFile::setPermissions(m_cartella->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(Contenuto(m_cartella->path()), QStringList());
}

void TstImportazione::cli()
{
    const QString csv = sorgente(QStringLiteral("tex.csv"), "Titolo;Colore\nTex;rosso\nZagor;\n");
    const QString cartella = m_cartella->path();
    // The blanks around the name are dropped, and the summary ends with LF.
    Esito esito = Cli({"--cartella", cartella, "importa", "  Mia  ", csv});
    QCOMPARE(esito.errori, QString());
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.uscita,
             QStringLiteral("La raccolta di fumetti \"Mia\" è stata creata con successo dal file "
                            "\"tex.csv\".\n\n2 schede importate; 2 schede senza titolo, numero o autore; "
                            "1 colonna ignorata: Colore\n"));
    QCOMPARE(Schede(file(QStringLiteral("Mia.fum"))).size(), 2);

    // The creation window's checks, in the tool's own words: no window's button.
    esito = Cli({"--cartella", cartella, "importa", "MIA", csv});
    // Creation refuses a name that differs from an existing one only in case, while an append
    // looks for the exact name (see aggiuntaARaccoltaInesistente).
    QCOMPARE(esito.codice, 1);
    QCOMPARE(
        esito.errori,
        QStringLiteral("albografo-cli: il nome della raccolta di fumetti \"MIA\" è già stato utilizzato da "
                       "un'altra raccolta: indicare un nome diverso (albografo-cli elenca mostra le "
                       "raccolte esistenti).\n"));
    // A name with a slash is refused with exit code 1.
    esito = Cli({"--cartella", cartella, "importa", "a/b", csv});
    QCOMPARE(esito.codice, 1);
    // A source that fails, and one of another kind.
    esito = Cli(
        {"--cartella", cartella, "importa", "Altra", sorgente(QStringLiteral("x.csv"), "Colore\nrosso\n")});
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.startsWith("albografo-cli: Impossibile leggere il file \""),
             qPrintable(esito.errori));
    esito =
        Cli({"--cartella", cartella, "importa", "Altra", m_sorgenti->filePath(QStringLiteral("manca.csv"))});
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.contains("non esiste"), qPrintable(esito.errori));
    // Exit code 2 marks misuse: an unsupported extension here, a missing source argument below.
    QCOMPARE(Cli({"--cartella", cartella, "importa", "Altra", m_sorgenti->filePath(QStringLiteral("x.ods"))})
                 .codice,
             2);
    QCOMPARE(Cli({"--cartella", cartella, "importa", "Altra"}).codice, 2);
    // None of the refused imports left anything in the folder.
    QCOMPARE(Contenuto(cartella), QStringList{"Mia.fum"});
}

void TstImportazione::xlsOstile()
{
    // What once took quadratic time (bench-xls-ostile times it) reads as
    // before: a run of "&" stays, references after it are resolved, one
    // whose ";" is too far away is no reference.
    const QByteArray eccome(100000, '&');
    // The second cell is 100000 '&', then &amp; and &#233;, which resolve, and &lt, which has no
    // ';' and stays. The third holds a reference with too many digits and one with a long name,
    // both kept. The tags with no '>' after them yield two empty rows and lose the x.
    const QByteArray html = "<table><tr><td>Titolo</td></tr><tr><td>" + eccome +
                            "&amp;&#233;&lt</td></tr><tr><td>&#0000000000233;&verylongname;</td></tr>"
                            "<tr <td <tr <td x</table>";
    LettoreXls lettore(html, QStringLiteral("ostile.xls"));
    QCOMPARE(Righe(lettore), (QList<QStringList>{{"Titolo"},
                                                 {QString::fromLatin1(eccome) + QStringLiteral("&é&lt")},
                                                 {"&#0000000000233;&verylongname;"},
                                                 {},
                                                 {}}));
}

void TstImportazione::sorgenteNonFile_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("tipo"); // "fifo", or the target of a symbolic link
    QTest::addColumn<QString>("causa");
    QTest::newRow("a FIFO as .csv") << "f.csv"
                                    << "fifo"
                                    << "è una FIFO, non un file";
    QTest::newRow("a FIFO as .xlsx") << "f.xlsx"
                                     << "fifo"
                                     << "è una FIFO, non un file";
    QTest::newRow("a FIFO as .xls") << "f.xls"
                                    << "fifo"
                                    << "è una FIFO, non un file";
    QTest::newRow("a link to /dev/zero") << "z.csv"
                                         << "/dev/zero"
                                         << "è un dispositivo, non un file";
    QTest::newRow("a link to /dev/zero as .xlsx") << "z.xlsx"
                                                  << "/dev/zero"
                                                  << "è un dispositivo, non un file";
    QTest::newRow("a link to a regular file") << "l.csv"
                                              << "tex.csv"
                                              << "";
}

void TstImportazione::sorgenteNonFile()
{
    QFETCH(QString, nome);
    QFETCH(QString, tipo);
    QFETCH(QString, causa);
    const QString percorso = m_sorgenti->filePath(nome);
    if (tipo == QLatin1String("fifo")) {
        // The named pipe gets owner read and write, and nothing ever writes to it.
        QCOMPARE(::mkfifo(QFile::encodeName(percorso).constData(), 0600), 0);
    } else {
        sorgente(QStringLiteral("tex.csv"), "Titolo\nTex\n");
        // Absolute targets are used as they are; other targets are taken from the sources folder.
        QVERIFY(QFile::link(tipo.startsWith(u'/') ? tipo : m_sorgenti->filePath(tipo), percorso));
    }
    // In a child with a deadline: a FIFO once waited for a writer forever,
    // /dev/zero was read until memory ran out.
    const ProcessoFiglio esito = ProcessoFiglio::esegui(
        QStringLiteral(ALBOGRAFO_CLI), {"--cartella", m_cartella->path(), "importa", "Nuova", percorso},
        10000, [](pid_t) { return true; });
    // The predicate never asks for a kill, so only the 10 s deadline could end the child.
    QVERIFY2(!esito.scaduto, "the import did not end");
    // A link to a regular file is followed and imported like the file itself.
    if (causa.isEmpty()) {
        QCOMPARE(esito.codice, 0);
        QCOMPARE(Schede(file(QStringLiteral("Nuova.fum"))).size(), 1);
        return;
    }
    QCOMPARE(esito.codice, 1);
    // The error names the path as given and the kind of object found, then says that only files
    // can be imported.
    QCOMPARE(QString::fromUtf8(esito.errori),
             QStringLiteral("albografo-cli: Impossibile leggere il file \"%1\": %2; si possono importare "
                            "soltanto file.\n")
                 .arg(percorso, causa));
    QCOMPARE(Contenuto(m_cartella->path()), QStringList());
    // The same in-process, as the window imports.
    try {
        Importazione::importa(percorso, QStringLiteral("Nuova"));
        QFAIL("no error");
    } catch (const ErroreImportazione& e) {
        QVERIFY2(e.messaggio().contains(causa), qPrintable(e.messaggio()));
    }
}

void TstImportazione::interrottaNonLasciaNulla()
{
    // A large import killed while it writes its cards.
    QByteArray byte = "Titolo;Numero;Autore\n";
    // 60000 rows keep the import busy long enough to catch it writing.
    for (int i = 0; i < 60000; ++i)
        byte += "Tex Willer e il segreto del totem;" + QByteArray::number(i) + ";Bonelli\n";
    const QString csv = sorgente(QStringLiteral("grande.csv"), byte);
    // The /proc links hold resolved paths, so the folder is compared in canonical form with a
    // trailing slash.
    const QString cartella = QDir(m_cartella->path()).canonicalPath() + u'/';
    bool scrivendo = false;
    const ProcessoFiglio esito = ProcessoFiglio::esegui(
        QStringLiteral(ALBOGRAFO_CLI), {"--cartella", m_cartella->path(), "importa", "Nuova", csv}, 60000,
        [&](pid_t pid) {
            // Killed once it holds a file of the program folder open.
            const QString descrittori = QStringLiteral("/proc/%1/fd/").arg(pid);
            for (const QString& fd : QDir(descrittori).entryList(QDir::AllEntries | QDir::System)) {
                // readlink does not end the text with a zero byte, so its length n bounds the
                // name.
                char destinazione[4096];
                const ssize_t n = ::readlink(QFile::encodeName(descrittori + fd).constData(), destinazione,
                                             sizeof destinazione);
                if (n > 0 && QFile::decodeName(QByteArray(destinazione, n)).startsWith(cartella))
                    scrivendo = true;
            }
            // Returning false asks for the child to be killed.
            return !scrivendo;
        });
    QVERIFY2(scrivendo, "the import ended before it could be killed");
    // -1 reports the killed child.
    QCOMPARE(esito.codice, -1);
    // Nothing left; or, on a file system without unnamed files, nothing once
    // the next import has run.
    QStringList rimasto = Contenuto(m_cartella->path());
    if (!rimasto.isEmpty()) {
        Importazione::importa(sorgente(QStringLiteral("tex.csv"), "Titolo\nTex\n"), QStringLiteral("Altra"));
        rimasto = Contenuto(m_cartella->path());
        rimasto.removeOne(QStringLiteral("Altra.fum"));
    }
    QCOMPARE(rimasto, QStringList());
}

void TstImportazione::temporaneiAbbandonati()
{
    // The named temporaries of imports on a file system without unnamed
    // files: one left by a dead process goes, one locked by a running
    // import stays, and so does what only looks like one.
    const QString abbandonato = file(QStringLiteral(".importazione-abc.tmp"));
    const QString inUso = file(QStringLiteral(".importazione-def.tmp"));
    QVERIFY(ScriviFile(abbandonato, "vecchio"));
    QVERIFY(ScriviFile(inUso, "in corso"));
    QVERIFY(ScriviFile(file(QStringLiteral("importazione-x.tmp")), "altro"));
    // A link named like a temporary points outside the folder; both it and its target must be left
    // alone.
    QVERIFY(QFile::link(m_sorgenti->filePath(QStringLiteral("fuori.tmp")),
                        file(QStringLiteral(".importazione-link.tmp"))));
    QVERIFY(ScriviFile(m_sorgenti->filePath(QStringLiteral("fuori.tmp")), "fuori"));
    // O_CLOEXEC keeps the descriptor out of child processes, and LOCK_EX makes the file look held
    // by a running import.
    const int fd = ::open(QFile::encodeName(inUso).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    // This import's cleanup removes the unlocked dot-named temporary and keeps the locked one.
    Importazione::importa(sorgente(QStringLiteral("tex.csv"), "Titolo\nTex\n"), QStringLiteral("Nuova"));
    ::close(fd);
    QCOMPARE(Contenuto(m_cartella->path()), (QStringList{".importazione-def.tmp", ".importazione-link.tmp",
                                                         "Nuova.fum", "importazione-x.tmp"}));
    QCOMPARE(LeggiFile(m_sorgenti->filePath(QStringLiteral("fuori.tmp"))), QByteArray("fuori"));
    // Unlocked now: the next import removes it.
    Importazione::rimuoviTemporanei();
    // Called on its own once the lock is released, the cleanup removes the file that was held.
    QVERIFY(!QFile::exists(inUso));
}

void TstImportazione::guardiaXml()
{
    // A long text is cut never inside a reference nor a UTF-8 sequence, and
    // what follows it is read as it was.
    const auto leggi = [](const QByteArray& xml) {
        QBuffer buffer;
        buffer.setData(xml);
        buffer.open(QIODevice::ReadOnly);
        // The guard wraps the buffer, and the XML reader reads through it.
        GuardiaXml guardia(&buffer);
        QXmlStreamReader lettore(&guardia);
        QStringList parti;
        while (!lettore.atEnd()) {
            switch (lettore.readNext()) {
            case QXmlStreamReader::Characters:
                parti << lettore.text().toString();
                break;
            case QXmlStreamReader::ProcessingInstruction:
                parti << QStringLiteral("[%1]").arg(lettore.processingInstructionTarget());
                break;
            default:
                break;
            }
        }
        // The guard's own error takes precedence over the reader's.
        if (!guardia.errore().isEmpty())
            parti << guardia.errore();
        else if (lettore.hasError())
            parti << lettore.errorString();
        return parti;
    };
    // The marker is a processing instruction, which the lambda lists as "[target]", showing where
    // a text was cut.
    const QString taglio = QStringLiteral("[albografo-taglio]");
    // These texts run a few bytes past the 4096 that the third case keeps whole. The cut keeps
    // "&amp;" entire, drops "yyyy", and the next element reads normally.
    QCOMPARE(leggi("<r><a>" + QByteArray(4094, 'x') + "&amp;yyyy</a><b>ok</b></r>"),
             (QStringList{QString(4094, u'x') + u'&', taglio, "ok"}));
    // The same with the two bytes of è across the cut: the letter is kept whole and "zz" is
    // dropped.
    QCOMPARE(leggi("<r><a>" + QByteArray(4095, 'x') + "\xC3\xA8zz</a><b>ok</b></r>"),
             (QStringList{QString(4095, u'x') + u'è', taglio, "ok"}));
    // A '>' inside CDATA, a comment, a processing instruction or quoted attributes must not end a
    // tag early, and 4096 bytes of text pass uncut.
    QCOMPARE(leggi("<a><![CDATA[<x>]]><!-- <b> --><?p <c>?><b a='>' c=\"/>\">" + QByteArray(4096, 'y') +
                   "</b></a>"),
             (QStringList{"<x>", "[p]", QString(4096, u'y')}));
    // A DOCTYPE is refused outright, together with its entity declaration.
    QCOMPARE(leggi("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"),
             QStringList{"contiene una dichiarazione XML che un foglio non può avere"});
    // Depth counts open elements, not elements seen: 200 siblings, then <a> with 63 nested <b>,
    // reach 64 levels and pass.
    QCOMPARE(leggi("<a>" + QByteArray("<b/><b></b>").repeated(100) + QByteArray("<b>").repeated(63) + "z" +
                   QByteArray("</b>").repeated(63) + "</a>"),
             QStringList{"z"});
    // 65 nested levels fail.
    QCOMPARE(leggi(QByteArray("<b>").repeated(65)),
             QStringList{"contiene elementi XML annidati a più di 64 livelli"});
}

void TstImportazione::memoriaLimitata_data()
{
    QTest::addColumn<QList<ParteZip>>("parti");
    QTest::addColumn<QString>("esito"); // what albografo-cli says, in part

    const QByteArray inizio = "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>Titolo</t></is></c></row>"
                              "<row><c t=\"inlineStr\"><is><t>";
    const QByteArray fine = "</t></is></c></row></sheetData></worksheet>";
    const QString foglio = QStringLiteral("xl/worksheets/sheet1.xml");
    // A zip bomb: 1 GiB of text in one cell, in about 1 MB.
    ParteZip bomba = ParteRipetuta(foglio, inizio, "x", qint64(1) << 30, fine);
    // The cell's text is "x" repeated 1 << 30 times, more than any part may unpack to, so it is
    // refused by size.
    QTest::newRow("a part of 1 GiB") << QList<ParteZip>{bomba} << "sheet1.xml è troppo grande";
    // 255 << 20 is recorded instead, so unpacking starts and then fails as damaged when the data
    // outgrows the record.
    bomba.dimensione = 255 << 20;
    QTest::newRow("a part of 1 GiB recorded as 255 MiB")
        << QList<ParteZip>{bomba} << "non è una cartella di lavoro .xlsx valida (dati danneggiati)";
    // 200 << 20 bytes of text, within the part limit: the card is imported and its text cut to the
    // field.
    QTest::newRow("a text of 200 MiB") << QList<ParteZip>{ParteRipetuta(foglio, inizio, "x", 200 << 20, fine)}
                                       << "1 scheda importata; 1 testo accorciato";
    // 100 << 20 two-byte letters make 200 MiB of shared strings, and the second shared string is
    // the cell's text.
    QTest::newRow("a shared text of 200 MiB")
        << QList<ParteZip>{ParteZip(foglio, "<worksheet><sheetData><row><c t=\"s\"><v>0</v></c></row><row>"
                                            "<c t=\"s\"><v>1</v></c></row></sheetData></worksheet>"),
                           ParteRipetuta(QStringLiteral("xl/sharedStrings.xml"),
                                         "<sst><si><t>Titolo</t></si><si><t>", "\xC3\xA8", 100 << 20,
                                         "</t></si></sst>")}
        << "1 scheda importata; 1 testo accorciato";
    // 16 million elements one inside the other, in about 100 KB.
    const ParteZip annidati =
        ParteRipetuta(foglio, inizio.left(inizio.indexOf("<row>", 50)), "<a>", 16 << 20, "");
    // The prefix runs up to the second <row>, after the title row, and "<a>" is repeated 16 << 20
    // = 16,777,216 times.
    QTest::newRow("16 million nested elements")
        << QList<ParteZip>{annidati} << "sheet1.xml contiene elementi XML annidati a più di 64 livelli";
    // The same depth in styles.xml, next to a sound sheet.
    QTest::newRow("16 million nested elements in the styles")
        << QList<ParteZip>{ParteZip(foglio, inizio + "Tex" + fine),
                           ParteRipetuta(QStringLiteral("xl/styles.xml"), "", "<a>", 16 << 20, "")}
        << "styles.xml contiene elementi XML annidati a più di 64 livelli";
    // A single attribute value of 200 MiB inside the opening tag.
    QTest::newRow("a tag of 200 MiB")
        << QList<ParteZip>{ParteRipetuta(foglio, "<worksheet a=\"", "x", 200 << 20, "\"/>")}
        << "sheet1.xml contiene un elemento XML troppo lungo";
}

void TstImportazione::memoriaLimitata()
{
    QFETCH(QList<ParteZip>, parti);
    QFETCH(QString, esito);
    const QString xlsx = sorgente(QStringLiteral("ostile.xlsx"), PacchettoZip(parti));
    // Each source stays under 2 MiB (2 << 20); the tests measure how much the source unpacks to.
    QVERIFY(QFileInfo(xlsx).size() < 2 << 20);
    // The CLI runs as a child with 120 s, so that its peak memory can be read.
    const ProcessoFiglio figlio = ProcessoFiglio::esegui(
        QStringLiteral(ALBOGRAFO_CLI), {"--cartella", m_cartella->path(), "importa", "Nuova", xlsx}, 120000);
    QVERIFY(!figlio.scaduto);
    qInfo("picco di memoria: %ld MiB", figlio.memoriaKb / 1024);
    // Output and errors are searched together, since the expected words may be on either stream.
    const QString detto = QString::fromUtf8(figlio.uscita + figlio.errori);
    QVERIFY2(detto.contains(esito), qPrintable(detto));
    // Exit 0 when a card was imported, 1 otherwise.
    QCOMPARE(figlio.codice, esito.contains(QLatin1String("importata")) ? 0 : 1);
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
    // Skipped only after the checks above, which hold under AddressSanitizer as well.
    QSKIP("AddressSanitizer inflates the memory of albografo-cli: the normal build checks its bound");
#endif
    // The child's peak must stay under 100 MiB, however large the source unpacks.
    QVERIFY2(figlio.memoriaKb < 100 * 1024, qPrintable(QString::number(figlio.memoriaKb / 1024) + " MiB"));
}

QTEST_GUILESS_MAIN(TstImportazione)
#include "tst_importazione.moc"
