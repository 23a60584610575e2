/*
 * Tests the print service Stampe in its test mode. In this mode each print or preview call is
 * recorded as a request, and the file dialog takes an answer set beforehand instead of waiting for
 * the user. Each test function and data row gets a fresh Ambiente folder from init, and cleanup
 * turns test mode off again. Reports come from Riepilogo and Scheda with a fixed day and are
 * passed to stampa, stampaSu or anteprima. Written PDFs are read back word by word through
 * ParolePdf to count pages and check the first or last line of each page.
 */
#include "core/storage/TSchedaFumetto.h"
#include "grafica/editor/Foto.h"
#include "grafica/output/ErroreReport.h"
#include "grafica/output/ReportRiepilogo.h"
#include "grafica/output/ReportScheda.h"
#include "gui/ui/Stampe.h"
#include "support/Ambiente.h"
#include "support/ParolePdf.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QToolBar>

namespace {

// Fixed print day for every report, so the footer line that suFilePdf checks does not depend on
// when the tests run.
const QDate Oggi(2026, 12, 14);

// 120 lines: 53 on the first page, 56 on the second, 11 on the third.
ReportPreparato Riepilogo()
{
    // Zero-padded to three digits, so each line is a single word such as Riga001. With 53 lines on
    // page 1 and 56 on page 2, Riga054 and Riga110 (53 + 56 + 1) open pages 2 and 3.
    QStringList righe;
    for (int i = 1; i <= 120; ++i)
        righe << QStringLiteral("Riga%1").arg(i, 3, 10, QLatin1Char('0'));
    ReportRiepilogo report;
    // TitoloRicerca gives the heading that page 1 shows first, Riepilogo fumetti in archivio, as
    // suFilePdf and the all row of pagineScelte expect.
    report.riempi(ReportRiepilogo::TitoloRicerca, righe);
    return report.prepara(Oggi);
}

// A card's report with the given title and number.
ReportPreparato Scheda(const QStringList& testi)
{
    ReportScheda report;
    // The collection name Albi is given to riempi along with the card's texts and a
    // default-constructed Foto.
    report.riempi(QStringLiteral("Albi"), testi, Foto());
    return report.prepara(Oggi);
}

// Builds the card's text fields from TSchedaFumetto::CampiTesto and sets only Titolo and Numero,
// indexed by their Campo value, in the shape that Scheda and ReportScheda::titoloDocumento take.
QStringList Testi(const QString& titolo, const QString& numero)
{
    QStringList testi(TSchedaFumetto::CampiTesto);
    testi[static_cast<int>(Campo::Titolo)] = titolo;
    testi[static_cast<int>(Campo::Numero)] = numero;
    return testi;
}

// Takes the page of the last word as the page count, so it relies on ParolePdf listing words in
// page order with text on the last page; a PDF with no words counts as 0 pages.
int Pagine(const QString& pdf)
{
    const QList<ParolaPdf> parole = ParolePdf(pdf);
    return parole.isEmpty() ? 0 : parole.last().pagina;
}

// Keeps, in toolbar order, the texts of actions that are visible, are not separators and have a
// label, so anteprima can check which buttons show and which two come last.
QStringList Visibili(const QToolBar* barra)
{
    QStringList testi;
    for (const QAction* azione : barra->actions())
        if (azione->isVisible() && !azione->isSeparator() && !azione->text().isEmpty())
            testi << azione->text();
    return testi;
}

} // namespace

// The print service: dialog answered in advance, preview handed to a pilot.
class TstStampe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void annullata();
    void suFilePdf();
    void interrotta();
    void fileNonScrivibile();
    void pagineScelte_data();
    void pagineScelte();
    void anteprima();
    void nomeProposto_data();
    void nomeProposto();
    void cartellaRicordata();

private:
    // Recreated in init and released in cleanup, so every test function and every data row starts
    // with a new empty folder.
    std::unique_ptr<Ambiente> m_ambiente;
};

void TstStampe::initTestCase()
{
    // Loaded once for the run, so the toolbar texts compared in anteprima are the translated ones.
    Applicazione::caricaTraduzioni();
}

void TstStampe::init()
{
    m_ambiente = std::make_unique<Ambiente>();
    // In test mode stampa records a request and takes the answer set by impostaRispostaSuccessiva
    // instead of showing a dialog; with no answer set, it behaves as a cancel.
    Stampe::modalitaProva(true);
}

void TstStampe::cleanup()
{
    // Turned off before the Ambiente is released, so each test begins from the normal mode and
    // turns it on itself in init.
    Stampe::modalitaProva(false);
    m_ambiente.reset();
}

// With no answer set, stampa returns false but still records one request with the document name
// and page count, and writes nothing into the folder.
void TstStampe::annullata()
{
    // Folder listing taken before printing, so the comparison below shows that no file was
    // created.
    const QStringList prima = QDir(m_ambiente->percorso(QString())).entryList(QDir::Files);
    QVERIFY(!Stampe::stampa(nullptr, Riepilogo(), QStringLiteral("Albi")));
    const QList<Stampe::Richiesta> richieste = Stampe::prendiRichieste();
    QCOMPARE(richieste.size(), 1);
    QCOMPARE(int(richieste[0].tipo), int(Stampe::Tipo::Stampa));
    // The recorded document name is Riepilogo dati even though the title passed is Albi.
    QCOMPARE(richieste[0].documento, QStringLiteral("Riepilogo dati"));
    QCOMPARE(richieste[0].pagine, 3);
    QCOMPARE(QDir(m_ambiente->percorso(QString())).entryList(QDir::Files), prima);
    // An empty name is a cancel too.
    Stampe::impostaRispostaSuccessiva(QString());
    QVERIFY(!Stampe::stampa(nullptr, Riepilogo(), QStringLiteral("Albi")));
    // Still exactly one, because the earlier prendiRichieste emptied the list.
    QCOMPARE(Stampe::prendiRichieste().size(), 1);
    // A cancel shows no message box.
    QVERIFY(Ambiente::messaggi().isEmpty());
}

// Prints the 120-line summary to a chosen PDF, reports progress once per page and writes three
// pages.
void TstStampe::suFilePdf()
{
    const QString pdf = m_ambiente->percorso(QStringLiteral("stampa.pdf"));
    Stampe::impostaRispostaSuccessiva(pdf);
    QList<int> valori;
    int massimo = 0;
    // Runs during printing with the progress dialog; recording value() each time gives 1, 2, 3,
    // one per page, and the maximum equals the page count.
    Stampe::impostaDuranteLaStampa([&](QProgressDialog& avanzamento) {
        valori << avanzamento.value();
        massimo = avanzamento.maximum();
    });
    QVERIFY(Stampe::stampa(nullptr, Riepilogo(), QStringLiteral("Albi")));
    QCOMPARE(Stampe::prendiRichieste().size(), 1);
    QCOMPARE(valori, QList<int>({1, 2, 3}));
    QCOMPARE(massimo, 3);
    const QList<ParolaPdf> parole = ParolePdf(pdf);
    QCOMPARE(Pagine(pdf), 3);
    QCOMPARE(RighePdf(parole, 1).first(), QStringLiteral("Riepilogo fumetti in archivio"));
    QCOMPARE(RighePdf(parole, 2).first(), QStringLiteral("Riga054"));
    // The last line of the last page is the footer carrying the day from Oggi.
    QCOMPARE(RighePdf(parole, 3).last(), QStringLiteral("Stampa eseguita in data 14/12/2026"));
}

void TstStampe::interrotta()
{
    // The user presses Annulla in the progress window while page 2 is done:
    // printing stops, and the file chosen keeps what it held.
    const QString pdf = m_ambiente->percorso(QStringLiteral("stampa.pdf"));
    // Writing known bytes first makes it visible whether the cancelled print touched the file.
    QVERIFY(ScriviFile(pdf, "prima"));
    Stampe::impostaRispostaSuccessiva(pdf);
    QList<int> valori;
    Stampe::impostaDuranteLaStampa([&](QProgressDialog& avanzamento) {
        valori << avanzamento.value();
        // Cancelling at value 2 stops before page 3, so the callback sees only 1 and 2.
        if (avanzamento.value() == 2)
            avanzamento.cancel();
    });
    QVERIFY(!Stampe::stampa(nullptr, Riepilogo(), QStringLiteral("Albi")));
    QCOMPARE(valori, QList<int>({1, 2}));
    QCOMPARE(LeggiFile(pdf), QByteArray("prima"));
}

// The folder manca is never created, so the file cannot be opened; stampa then throws ErroreReport
// instead of returning false, and leaves no file behind.
void TstStampe::fileNonScrivibile()
{
    const QString pdf = m_ambiente->percorso(QStringLiteral("manca/stampa.pdf"));
    Stampe::impostaRispostaSuccessiva(pdf);
    QVERIFY_THROWS_EXCEPTION(ErroreReport, Stampe::stampa(nullptr, Riepilogo(), QStringLiteral("Albi")));
    QVERIFY(!QFile::exists(pdf));
}

void TstStampe::pagineScelte_data()
{
    QTest::addColumn<int>("da"); // 0: all pages
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("copie");
    QTest::addColumn<bool>("fascicola");
    QTest::addColumn<bool>("dallUltima");
    QTest::addColumn<QStringList>("prime"); // the first list line of each page printed

    const QString titolo = QStringLiteral("Riepilogo fumetti in archivio");
    // With da 0 no page range is set, so all three pages print, starting with the heading, Riga054
    // and Riga110.
    QTest::newRow("all") << 0 << 0 << 1 << false << false << QStringList{titolo, "Riga054", "Riga110"};
    QTest::newRow("pages 2 to 3") << 2 << 3 << 1 << false << false << QStringList{"Riga054", "Riga110"};
    // A range that runs to 9, past the three pages, prints only page 3.
    QTest::newRow("past the end") << 3 << 9 << 1 << false << false << QStringList{"Riga110"};
    // LastPageFirst reverses the chosen pages 1 to 2.
    QTest::newRow("last first") << 1 << 2 << 1 << false << true << QStringList{"Riga054", titolo};
    // Collated copies repeat the whole range; uncollated copies repeat each page in place, as the
    // next row shows.
    QTest::newRow("two copies, collated")
        << 2 << 3 << 2 << true << false << QStringList{"Riga054", "Riga110", "Riga054", "Riga110"};
    QTest::newRow("two copies") << 2 << 3 << 2 << false << false
                                << QStringList{"Riga054", "Riga054", "Riga110", "Riga110"};
}

void TstStampe::pagineScelte()
{
    QFETCH(int, da);
    QFETCH(int, a);
    QFETCH(int, copie);
    QFETCH(bool, fascicola);
    QFETCH(bool, dallUltima);
    QFETCH(QStringList, prime);

    // As the print dialog leaves the printer when the user prints to a file.
    const QString pdf = m_ambiente->percorso(QStringLiteral("scelte.pdf"));
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(pdf);
    if (da > 0) {
        stampante.setPrintRange(QPrinter::PageRange);
        stampante.setFromTo(da, a);
    }
    stampante.setCopyCount(copie);
    stampante.setCollateCopies(fascicola);
    stampante.setPageOrder(dallUltima ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    // A PDF printer does not make copies itself, so the repeated pages in the expected lists must
    // be drawn by stampaSu.
    QVERIFY(!stampante.supportsMultipleCopies());
    QVERIFY(Stampe::stampaSu(stampante, Riepilogo(), nullptr));
    const QList<ParolaPdf> parole = ParolePdf(pdf);
    QStringList lette;
    // Reads the first line of every page in file order, to compare with prime.
    for (int p = 1; p <= Pagine(pdf); ++p)
        lette << RighePdf(parole, p).first();
    QCOMPARE(lette, prime);
}

void TstStampe::anteprima()
{
    bool pilotato = false;
    // Called with the preview dialog while it is shown; it checks the dialog and then closes it
    // through its own Chiudi action, so Stampe::anteprima can return.
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        pilotato = true;
        auto* anteprima = qobject_cast<QPrintPreviewDialog*>(&finestra);
        QVERIFY(anteprima);
        QCOMPARE(anteprima->objectName(), QStringLiteral("dlgAnteprima"));
        QCOMPARE(anteprima->windowModality(), Qt::ApplicationModal);
        QVERIFY(anteprima->isVisible());
        QVERIFY(anteprima->windowState() & Qt::WindowMaximized);
        // The printer handed to the preview is already set to landscape.
        QCOMPARE(anteprima->printer()->pageLayout().orientation(), QPageLayout::Landscape);

        // Drawn by the report: every page, at 100 %.
        auto* vista = anteprima->findChild<QPrintPreviewWidget*>();
        QVERIFY(vista);
        QCOMPARE(vista->pageCount(), 3);
        QCOMPARE(vista->zoomMode(), QPrintPreviewWidget::CustomZoom);
        // CustomZoom at 1.0 means a fixed 100 % rather than a fit-to-width or fit-to-page mode.
        QCOMPARE(vista->zoomFactor(), 1.0);

        // Nothing that changes the page or fits it; page buttons and count,
        // zoom, Print, Full screen and Close.
        auto* barra = anteprima->findChild<QToolBar*>();
        QVERIFY(barra);
        const QStringList visibili = Visibili(barra);
        // Each text is looked up through the QPrintPreviewDialog translation context, so the check
        // holds in whichever language initTestCase loaded.
        for (const char* nascosto :
             {"Portrait", "Landscape", "Page setup", "Show single page", "Show facing pages",
              "Show overview of all pages", "Fit width", "Fit page"})
            QVERIFY2(!visibili.contains(QCoreApplication::translate("QPrintPreviewDialog", nascosto)),
                     nascosto);
        QStringList etichette;
        for (const QLabel* etichetta : barra->findChildren<QLabel*>())
            if (etichetta->isVisible())
                etichette << etichetta->text();
        // The only visible label is the page count beside the page number field, "/ 3" for three
        // pages.
        QCOMPARE(etichette, QStringList{"/ 3"});
        for (const char* visibile :
             {"Zoom in", "Zoom out", "First page", "Previous page", "Next page", "Last page", "Print"})
            QVERIFY2(visibili.contains(QCoreApplication::translate("QPrintPreviewDialog", visibile)),
                     visibile);
        // The two added actions close the toolbar, in this order, with their Italian texts.
        QCOMPARE(visibili.mid(visibili.size() - 2), QStringList({"Schermo intero", "Chiudi"}));
        // Separators only between groups of visible buttons.
        const QList<QAction*> azioni = barra->actions();
        QAction* precedente = nullptr;
        // Hidden actions are skipped, so a visible separator may be neither first nor directly
        // after another visible separator.
        for (QAction* azione : azioni) {
            if (!azione->isVisible())
                continue;
            QVERIFY(!(azione->isSeparator() && (!precedente || precedente->isSeparator())));
            precedente = azione;
        }
        // The last visible action may not be a separator either.
        QVERIFY(!precedente->isSeparator());

        auto* schermoIntero = barra->findChild<QAction*>(QStringLiteral("actSchermoIntero"));
        QVERIFY(schermoIntero);
        // Full screen toggles: the first trigger enters it, and the second returns to maximized.
        schermoIntero->trigger();
        QVERIFY(anteprima->windowState() & Qt::WindowFullScreen);
        schermoIntero->trigger();
        QVERIFY(anteprima->windowState() & Qt::WindowMaximized);
        // Closing through actChiudi hides the dialog and ends its modal run.
        barra->findChild<QAction*>(QStringLiteral("actChiudi"))->trigger();
        QVERIFY(!anteprima->isVisible());
    });
    Stampe::anteprima(nullptr, Riepilogo());
    QVERIFY(pilotato);
    // FinestreModali records the object name of each modal window opened; exactly one was opened.
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{"dlgAnteprima"});
    const QList<Stampe::Richiesta> richieste = Stampe::prendiRichieste();
    QCOMPARE(richieste.size(), 1);
    // A preview is recorded as an Anteprima request with its page count, just like a print.
    QCOMPARE(int(richieste[0].tipo), int(Stampe::Tipo::Anteprima));
    QCOMPARE(richieste[0].pagine, 3);
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstStampe::nomeProposto_data()
{
    QTest::addColumn<bool>("scheda"); // a card's report, else a list's
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("atteso");

    // Spaces around title and number are trimmed, and the two are joined by a single space.
    QTest::newRow("scheda") << true
                            << ReportScheda::titoloDocumento(
                                   Testi(QStringLiteral(" Tex "), QStringLiteral(" 123 ")))
                            << QStringLiteral("Tex 123.pdf");
    QTest::newRow("scheda senza numero")
        << true << ReportScheda::titoloDocumento(Testi(QStringLiteral("Tex"), QString()))
        << QStringLiteral("Tex.pdf");
    // For a list, the collection name and the report heading are joined by " - ".
    QTest::newRow("elenco") << false
                            << ReportRiepilogo::titoloDocumento(QStringLiteral("Albi"),
                                                                ReportRiepilogo::TitoloRicerca)
                            << QStringLiteral("Albi - Riepilogo fumetti in archivio.pdf");
    // Without a collection name only the heading remains, here the one for missing issues.
    QTest::newRow("elenco senza raccolta")
        << false << ReportRiepilogo::titoloDocumento(QString(), ReportRiepilogo::TitoloMancanti)
        << QStringLiteral("Riepilogo albi mancanti.pdf");
    // Slash and backslash each become a hyphen in the proposed file name.
    QTest::newRow("separatori") << true
                                << ReportScheda::titoloDocumento(
                                       Testi(QStringLiteral("Tex 1/2"), QStringLiteral("3\\4")))
                                << QStringLiteral("Tex 1-2 3-4.pdf");
    // Tab, CR LF, C0 and C1 controls and DEL each act as separators, and a run of them collapses
    // to a single space: CR LF gives one space, and so do the control characters between a and b.
    QTest::newRow("caratteri di controllo")
        << false
        << ReportRiepilogo::titoloDocumento(QStringLiteral("Albi\tdi\r\nCasa"), QStringLiteral("a\x01\x7f"
                                                                                               "b\u0085c"))
        << QStringLiteral("Albi di Casa - a b c.pdf");
    // A title of only dots falls back to the card report's default name, Scheda Fumetto.
    QTest::newRow("solo punti") << true
                                << ReportScheda::titoloDocumento(Testi(QStringLiteral(".."), QString()))
                                << QStringLiteral("Scheda Fumetto.pdf");
    // A title made only of controls is empty after cleaning and falls back to Riepilogo dati, as
    // an empty title does.
    QTest::newRow("solo controlli") << false << QStringLiteral("\t\x1b\n")
                                    << QStringLiteral("Riepilogo dati.pdf");
    QTest::newRow("vuoto") << false << QString() << QStringLiteral("Riepilogo dati.pdf");
    // 255 bytes at most with ".pdf": 125 two-byte letters, not 126.
    QTest::newRow("troppo lungo") << false << QString(200, QChar(0xE8))
                                  << QString(125, QChar(0xE8)) + QStringLiteral(".pdf");
}

void TstStampe::nomeProposto()
{
    QFETCH(bool, scheda);
    QFETCH(QString, titolo);
    QFETCH(QString, atteso);
    // No answer is set, so the dialog counts as cancelled and only the proposed file name in the
    // request is checked. The name comes from titolo; the report's kind picks the fallback seen in
    // the solo punti and vuoto rows.
    QVERIFY(!Stampe::stampa(
        nullptr, scheda ? Scheda(Testi(QStringLiteral("Tex"), QStringLiteral("1"))) : Riepilogo(), titolo));
    const QList<Stampe::Richiesta> richieste = Stampe::prendiRichieste();
    QCOMPARE(richieste.size(), 1);
    QCOMPARE(QFileInfo(richieste[0].filePdf).fileName(), atteso);
}

void TstStampe::cartellaRicordata()
{
    // At first the user's documents, where there is such a folder.
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Same rule as the dialog's first folder: Documents when that location is known and exists,
    // the home folder otherwise.
    const QString iniziale = !documenti.isEmpty() && QDir(documenti).exists() ? documenti : QDir::homePath();
    const QString cartella = m_ambiente->percorso(QStringLiteral("pdf"));
    QVERIFY(QDir().mkpath(cartella));

    // A successful save into cartella makes it the folder proposed for the following prints.
    Stampe::impostaRispostaSuccessiva(QDir(cartella).filePath(QStringLiteral("scelto.pdf")));
    QVERIFY(Stampe::stampa(nullptr, Riepilogo(), QStringLiteral("Albi")));
    // A cancelled dialog, and a file that could not be written, leave the folder as it was.
    QVERIFY(!Stampe::stampa(nullptr, Riepilogo(), QStringLiteral("Tex")));
    Stampe::impostaRispostaSuccessiva(m_ambiente->percorso(QStringLiteral("manca/stampa.pdf")));
    // The write into the missing folder manca fails and does not move the remembered folder there,
    // as request 3 shows.
    QVERIFY_THROWS_EXCEPTION(ErroreReport, Stampe::stampa(nullptr, Riepilogo(), QStringLiteral("Zagor")));
    QVERIFY(!Stampe::stampa(
        nullptr, Scheda(Testi(QStringLiteral("Dylan Dog"), QStringLiteral("7"))),
        ReportScheda::titoloDocumento(Testi(QStringLiteral("Dylan Dog"), QStringLiteral("7")))));

    const QList<Stampe::Richiesta> richieste = Stampe::prendiRichieste();
    // Four requests: the successful print, the cancel, the failed write and the final cancel. Each
    // proposes its title plus .pdf in the folder remembered at that point.
    QCOMPARE(richieste.size(), 4);
    QCOMPARE(richieste[0].filePdf, QDir(iniziale).filePath(QStringLiteral("Albi.pdf")));
    QCOMPARE(richieste[1].filePdf, QDir(cartella).filePath(QStringLiteral("Tex.pdf")));
    QCOMPARE(richieste[2].filePdf, QDir(cartella).filePath(QStringLiteral("Zagor.pdf")));
    QCOMPARE(richieste[3].filePdf, QDir(cartella).filePath(QStringLiteral("Dylan Dog 7.pdf")));
}

ALBOGRAFO_GUI_TEST_MAIN(TstStampe)
#include "tst_stampe.moc"
