/*
 * Prints a DocumentoStampa through Qt's printing. stampa asks first with the print dialog,
 * stampaSuPdf targets a named PDF file and anteprima opens a preview; all three set up a QPrinter
 * from the document and end in stampaSu. stampaSu turns the printer's range, order and copies into
 * a list of page indices and shows a modal progress window. It then either hands the list to the
 * document's own PDF writer or draws it with a QPainter on the printer. The progress callback
 * updates the window and reports whether the user pressed Annulla.
 */
#include "StampaQt.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <exception>

namespace {

void Prepara(QPrinter& stampante, const DocumentoStampa& documento)
{
    stampante.setPageLayout(documento.pagina());
    stampante.setDocName(documento.nome());
    // The job starts at one copy; the dialog can change that, and PagineRichieste repeats the
    // pages itself when the printer cannot make copies.
    stampante.setCopyCount(1);
}

// The pages, from 0, in the order and number the printer was told.
QList<int> PagineRichieste(const QPrinter& stampante, int numeroPagine)
{
    int prima = 1;
    int ultima = numeroPagine;
    // A from-page of 0 means no range was chosen, so the whole document is printed.
    if (stampante.printRange() == QPrinter::PageRange && stampante.fromPage() > 0) {
        prima = std::max(1, stampante.fromPage());
        // The range is clamped to the document. On a 5-page document, 3 to 99 gives pages 3 to 5.
        // A to-page before the from-page gives just the from-page. A from-page past the end gives
        // no pages at all.
        ultima = std::min(numeroPagine, std::max(prima, stampante.toPage()));
    }
    QList<int> pagine;
    for (int p = prima; p <= ultima; ++p)
        pagine.append(p - 1);
    if (stampante.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pagine.begin(), pagine.end());
    // When the printer makes copies itself, each page goes once; otherwise the list repeats the
    // pages copyCount times.
    const int copie = stampante.supportsMultipleCopies() ? 1 : std::max(1, stampante.copyCount());
    QList<int> tutte;
    // Collated copies repeat the whole run, so two copies of pages 0 and 1 give 0, 1, 0, 1. The
    // uncollated branch below gives 0, 0, 1, 1 instead. Only one of the two loops adds anything.
    for (int c = 0; c < copie && stampante.collateCopies(); ++c)
        tutte += pagine;
    if (!stampante.collateCopies())
        for (int p : std::as_const(pagine))
            for (int c = 0; c < copie; ++c)
                tutte.append(p);
    return tutte;
}

// Keeps a separator only between two groups of visible buttons.
void TogliSeparatoriSuperflui(QToolBar& barra)
{
    QAction* separatore = nullptr;
    bool dopoUnPulsante = false;
    // Every separator is hidden first. The last separator seen after a visible button is shown
    // again only once another visible button follows it. As a result, leading, trailing and
    // doubled separators all stay hidden.
    for (QAction* azione : barra.actions()) {
        if (azione->isSeparator()) {
            azione->setVisible(false);
            if (dopoUnPulsante)
                separatore = azione;
            dopoUnPulsante = false;
        } else if (azione->isVisible()) {
            if (separatore)
                separatore->setVisible(true);
            separatore = nullptr;
            dopoUnPulsante = true;
        }
    }
}

} // namespace

bool StampaQt::stampaSu(QPrinter& stampante, QWidget* genitore, const DocumentoStampa& documento)
{
    const QList<int> pagine = PagineRichieste(stampante, documento.numeroPagine());
    QProgressDialog progresso(QStringLiteral("Stampa in corso..."), QStringLiteral("Annulla"), 0,
                              int(pagine.size()), genitore);
    progresso.setWindowTitle(QStringLiteral(" Albografo"));
    progresso.setWindowModality(Qt::WindowModal);
    // The progress window appears only if printing lasts longer than half a second.
    progresso.setMinimumDuration(500);
    // It goes when printing ends, by the last page or by Annulla.
    progresso.setAutoReset(false);
    progresso.setAutoClose(false);
    // setValue runs the event loop of a modal progress window: the program
    // repaints and the user can stop between two pages.
    const DocumentoStampa::Avanzamento avanzamento = [&](int disegnate, int) {
        progresso.setValue(disegnate);
        documento.duranteLaStampa(progresso);
        // The result is true as long as the user has not pressed Annulla.
        return !progresso.wasCanceled();
    };

    // A PDF file chosen in the dialog is written by our own writer, which
    // also replaces the file only once it is complete.
    if (stampante.outputFormat() == QPrinter::PdfFormat && !stampante.outputFileName().isEmpty())
        return documento.scriviPdf(stampante.outputFileName(), pagine, avanzamento);

    QPainter pittore;
    if (!pittore.begin(&stampante))
        documento.errore(
            QStringLiteral("impossibile avviare la stampa su \"%1\".").arg(stampante.printerName()));
    bool completa = false;
    // If drawing throws, the job is aborted and the painter ended before the exception is passed
    // on, so no half-drawn job is sent.
    try {
        completa = documento.disegna(pittore, pagine, avanzamento);
    } catch (...) {
        stampante.abort();
        pittore.end();
        throw;
    }
    // When the document reports it did not finish, the job is aborted rather than sent, and the
    // caller gets the same answer.
    if (!completa)
        stampante.abort();
    pittore.end();
    return completa;
}

bool StampaQt::stampa(QWidget* genitore, const DocumentoStampa& documento)
{
    QPrinter stampante(QPrinter::HighResolution);
    Prepara(stampante, documento);
    QPrintDialog dialogo(&stampante, genitore);
    // The dialog offers pages 1 to the document's count, the same 1-based numbers that
    // PagineRichieste reads back.
    dialogo.setMinMax(1, documento.numeroPagine());
    // A cancelled dialog prints nothing and returns false.
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    return stampaSu(stampante, genitore, documento);
}

bool StampaQt::stampaSuPdf(const QString& file, QWidget* genitore, const DocumentoStampa& documento)
{
    QPrinter stampante(QPrinter::HighResolution);
    Prepara(stampante, documento);
    // With the PDF format and a file name set, stampaSu takes the branch that hands the pages to
    // the document's own PDF writer.
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(file);
    return stampaSu(stampante, genitore, documento);
}

std::unique_ptr<QPrintPreviewDialog> StampaQt::preparaAnteprima(QWidget* genitore, QPrinter& stampante,
                                                                const DocumentoStampa& documento)
{
    auto dialogo = std::make_unique<QPrintPreviewDialog>(&stampante, genitore);
    dialogo->setObjectName(QStringLiteral("dlgAnteprima"));
    dialogo->setWindowTitle(QStringLiteral(" Anteprima di stampa - ") + documento.nome());
    documento.massimizzaOgniVolta(dialogo.get());

    // The first toolbar found is taken as the preview's own; without one, the dialog is returned
    // as Qt built it.
    QToolBar* barra = dialogo->findChild<QToolBar*>();
    if (barra) {
        // Qt's own buttons are known by their words, in whatever language.
        const char* const Nascosti[] = {
            "Portrait",  "Landscape", "Show single page", "Show facing pages", "Show overview of all pages",
            "Page setup"};
        // The buttons hidden are the orientation, page-view and page-setup ones; the zoom,
        // navigation and print buttons stay.
        for (QAction* azione : barra->actions())
            for (const char* testo : Nascosti)
                if (azione->text() == QCoreApplication::translate("QPrintPreviewDialog", testo))
                    azione->setVisible(false);
        QPrintPreviewDialog* finestra = dialogo.get();
        QAction* schermoIntero = barra->addAction(
            finestra->style()->standardIcon(QStyle::SP_TitleBarMaxButton), QStringLiteral("Schermo intero"));
        schermoIntero->setObjectName(QStringLiteral("actSchermoIntero"));
        schermoIntero->setCheckable(true);
        // Checking goes full screen, and unchecking goes back to maximised, the state the preview
        // opens in.
        QObject::connect(schermoIntero, &QAction::toggled, finestra, [finestra](bool intero) {
            if (intero)
                finestra->showFullScreen();
            else
                finestra->showMaximized();
        });
        QAction* chiudi = barra->addAction(finestra->style()->standardIcon(QStyle::SP_DialogCloseButton),
                                           QStringLiteral("Chiudi"));
        chiudi->setObjectName(QStringLiteral("actChiudi"));
        // Close rejects the dialog, which ends the modal run.
        QObject::connect(chiudi, &QAction::triggered, finestra, &QDialog::reject);
        // The new separator goes before the two added buttons. TogliSeparatoriSuperflui then hides
        // any separator the hiding above left without visible buttons on both sides.
        barra->insertSeparator(schermoIntero);
        TogliSeparatoriSuperflui(*barra);
        // 100 %: chosen in the zoom box, as the user would, so that the fit
        // buttons let go too.
        if (auto* zoom = barra->findChild<QComboBox*>()) {
            // The 100% entry is looked up by its text rather than by a fixed index. If Qt lists no
            // such entry, the zoom stays as Qt set it.
            const int cento = zoom->findText(QStringLiteral("100%"));
            if (cento >= 0)
                zoom->setCurrentIndex(cento);
        }
    }
    return dialogo;
}

void StampaQt::anteprima(QWidget* genitore, const DocumentoStampa& documento)
{
    QPrinter stampante(QPrinter::HighResolution);
    Prepara(stampante, documento);
    // The printer is declared before the dialog, so the dialog is destroyed first and never
    // outlives the printer it uses.
    const std::unique_ptr<QPrintPreviewDialog> dialogo = preparaAnteprima(genitore, stampante, documento);
    // An exception must not leave Qt's signal: it is kept, the preview
    // closes, and it reaches the caller once the modal run is over.
    std::exception_ptr errore;
    QPrintPreviewDialog* finestra = dialogo.get();
    // The preview asks for a drawing each time it redraws, and each time stampaSu draws the whole
    // range onto the preview's printer.
    QObject::connect(finestra, &QPrintPreviewDialog::paintRequested, finestra, [&, finestra](QPrinter* p) {
        try {
            stampaSu(*p, finestra, documento);
        } catch (...) {
            errore = std::current_exception();
            // The rejection is queued, so the dialog closes after this slot has returned rather
            // than from inside Qt's paint request.
            QMetaObject::invokeMethod(finestra, &QDialog::reject, Qt::QueuedConnection);
        }
    });
    documento.esegui(*finestra);
    if (errore)
        std::rethrow_exception(errore);
}

extern "C" Q_DECL_EXPORT ModuloStampa* albografo_modulo_stampa()
{
    // A function-local static: it is created on the first call, and every later call returns the
    // same object.
    static StampaQt modulo;
    return &modulo;
}
