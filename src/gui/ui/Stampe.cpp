#include "gui/ui/Stampe.h"

#include "core/storage/CartellaProgramma.h"
#include "grafica/output/ErroreReport.h"
#include "grafica/output/ReportPreparato.h"
#include "grafica/output/TelaPittore.h"
#include "gui/ui/Collocazione.h"
#include "gui/ui/FinestreModali.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace {

bool g_prova = false;
QStringList g_risposte;
QList<Stampe::Richiesta> g_richieste;
std::function<void(QProgressDialog&)> g_duranteLaStampa;
// The folder of the last PDF file written in this run.
QString g_cartellaPdf;

QString CartellaPdf()
{
    if (!g_cartellaPdf.isEmpty())
        return g_cartellaPdf;
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documenti.isEmpty() && QDir(documenti).exists() ? documenti : QDir::homePath();
}

// A title as the name of a file: a card's title or a collection's name can
// hold a '/' ("1/2") or, read from a file, a tab or a line break. The name
// stays within the 255 bytes a file name can take on Linux, ".pdf" included.
QString NomeFile(const QString& titolo, const QString& ripiego)
{
    QString nome;
    for (const QChar c : titolo) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            nome += QLatin1Char('-');
        else if (c.category() == QChar::Other_Control)
            nome += QLatin1Char(' ');
        else
            nome += c;
    }
    nome = nome.simplified();
    constexpr qsizetype ByteMassimi = 255 - 4;
    while (nome.toUtf8().size() > ByteMassimi) {
        nome.chop(nome.size() > 1 && nome.back().isLowSurrogate() ? 2 : 1);
        nome = nome.trimmed();
    }
    return !nome.isEmpty() && CartellaProgramma::nomeSemplice(nome) ? nome : ripiego;
}

void Prepara(QPrinter& stampante, const ReportPreparato& report)
{
    stampante.setPageLayout(report.pagina());
    stampante.setDocName(report.nome());
    stampante.setCopyCount(1);
}

// The pages, from 0, in the order and number the printer was told.
QList<int> PagineRichieste(const QPrinter& stampante, int numeroPagine)
{
    int prima = 1;
    int ultima = numeroPagine;
    if (stampante.printRange() == QPrinter::PageRange && stampante.fromPage() > 0) {
        prima = std::max(1, stampante.fromPage());
        ultima = std::min(numeroPagine, std::max(prima, stampante.toPage()));
    }
    QList<int> pagine;
    for (int p = prima; p <= ultima; ++p)
        pagine.append(p - 1);
    if (stampante.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pagine.begin(), pagine.end());
    const int copie = stampante.supportsMultipleCopies() ? 1 : std::max(1, stampante.copyCount());
    QList<int> tutte;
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

// The preview as it opens, on a printer set up for the report, before it
// draws anything: maximised, at 100 %, with our Full screen and Close and
// without the buttons that would change the page or fit it to the window.
std::unique_ptr<QPrintPreviewDialog> PreparaAnteprima(QWidget* genitore, QPrinter& stampante,
                                                      const ReportPreparato& report)
{
    auto dialogo = std::make_unique<QPrintPreviewDialog>(&stampante, genitore);
    dialogo->setObjectName(QStringLiteral("dlgAnteprima"));
    dialogo->setWindowTitle(QStringLiteral(" Anteprima di stampa - ") + report.nome());
    Collocazione::massimizzaOgniVolta(dialogo.get());

    QToolBar* barra = dialogo->findChild<QToolBar*>();
    if (barra) {
        // Qt's own buttons are known by their words, in whatever language.
        // The two fit buttons go too: the zoom box and its buttons do their
        // job, and a toolbar of fewer buttons is quicker to read.
        const char* const Nascosti[] = {"Fit width",
                                        "Fit page",
                                        "Portrait",
                                        "Landscape",
                                        "Show single page",
                                        "Show facing pages",
                                        "Show overview of all pages",
                                        "Page setup"};
        for (QAction* azione : barra->actions())
            for (const char* testo : Nascosti)
                if (azione->text() == QCoreApplication::translate("QPrintPreviewDialog", testo))
                    azione->setVisible(false);
        QPrintPreviewDialog* finestra = dialogo.get();
        QAction* schermoIntero = barra->addAction(
            finestra->style()->standardIcon(QStyle::SP_TitleBarMaxButton), QStringLiteral("Schermo intero"));
        schermoIntero->setObjectName(QStringLiteral("actSchermoIntero"));
        schermoIntero->setCheckable(true);
        QObject::connect(schermoIntero, &QAction::toggled, finestra, [finestra](bool intero) {
            if (intero)
                finestra->showFullScreen();
            else
                finestra->showMaximized();
        });
        QAction* chiudi = barra->addAction(finestra->style()->standardIcon(QStyle::SP_DialogCloseButton),
                                           QStringLiteral("Chiudi"));
        chiudi->setObjectName(QStringLiteral("actChiudi"));
        QObject::connect(chiudi, &QAction::triggered, finestra, &QDialog::reject);
        barra->insertSeparator(schermoIntero);
        TogliSeparatoriSuperflui(*barra);
        // 100 %: chosen in the zoom box, as the user would, so that the
        // preview leaves the fit-to-width it opens with.
        if (auto* zoom = barra->findChild<QComboBox*>()) {
            const int cento = zoom->findText(QStringLiteral("100%"));
            if (cento >= 0)
                zoom->setCurrentIndex(cento);
        }
    }
    return dialogo;
}

} // namespace

bool Stampe::stampaSu(QPrinter& stampante, const ReportPreparato& report, QWidget* genitore)
{
    const QList<int> pagine = PagineRichieste(stampante, report.numeroPagine());
    QProgressDialog progresso(QStringLiteral("Stampa in corso..."), QStringLiteral("Annulla"), 0,
                              int(pagine.size()), genitore);
    progresso.setWindowTitle(QStringLiteral(" Albografo"));
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(500);
    // It goes when printing ends, by the last page or by Annulla.
    progresso.setAutoReset(false);
    progresso.setAutoClose(false);
    // setValue runs the event loop of a modal progress window: the program
    // repaints and the user can stop between two pages.
    const ReportPreparato::Avanzamento avanzamento = [&](int disegnate, int) {
        progresso.setValue(disegnate);
        if (g_duranteLaStampa)
            g_duranteLaStampa(progresso);
        return !progresso.wasCanceled();
    };

    // A PDF file chosen in the dialog is written by our own writer, which
    // also replaces the file only once it is complete.
    if (stampante.outputFormat() == QPrinter::PdfFormat && !stampante.outputFileName().isEmpty())
        return report.scriviPdf(stampante.outputFileName(), pagine, avanzamento);

    QPainter pittore;
    if (!pittore.begin(&stampante))
        throw ErroreReport(
            QStringLiteral("impossibile avviare la stampa su \"%1\".").arg(stampante.printerName()));
    bool completa = false;
    try {
        TelaPittore tela(pittore);
        completa = report.disegna(tela, pagine, avanzamento);
    } catch (...) {
        stampante.abort();
        pittore.end();
        throw;
    }
    if (!completa)
        stampante.abort();
    pittore.end();
    return completa;
}

bool Stampe::stampa(QWidget* genitore, const ReportPreparato& report, const QString& titolo)
{
    QPrinter stampante(QPrinter::HighResolution);
    Prepara(stampante, report);
    const QString proposto =
        QDir(CartellaPdf()).filePath(NomeFile(titolo, report.nome()) + QStringLiteral(".pdf"));
    if (g_prova) {
        g_richieste.append({Tipo::Stampa, report.nome(), report.numeroPagine(), proposto});
        const QString scelta = g_risposte.isEmpty() ? QString() : g_risposte.takeFirst();
        if (scelta.isEmpty())
            return false;
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(scelta);
    } else {
        // Qt's dialog proposes the printer's output file. Naming one turns the
        // printer to PDF; turned back, it keeps the name, and the dialog still
        // opens on the system's printer where there is one.
        stampante.setOutputFileName(proposto);
        stampante.setOutputFormat(QPrinter::NativeFormat);
        QPrintDialog dialogo(&stampante, genitore);
        dialogo.setMinMax(1, report.numeroPagine());
        if (dialogo.exec() != QDialog::Accepted)
            return false;
    }
    const bool stampata = stampaSu(stampante, report, genitore);
    if (stampata && stampante.outputFormat() == QPrinter::PdfFormat && !stampante.outputFileName().isEmpty())
        g_cartellaPdf = QFileInfo(stampante.outputFileName()).absolutePath();
    return stampata;
}

void Stampe::anteprima(QWidget* genitore, const ReportPreparato& report)
{
    if (g_prova)
        g_richieste.append({Tipo::Anteprima, report.nome(), report.numeroPagine(), QString()});
    QPrinter stampante(QPrinter::HighResolution);
    Prepara(stampante, report);
    const std::unique_ptr<QPrintPreviewDialog> dialogo = PreparaAnteprima(genitore, stampante, report);
    // An exception must not leave Qt's signal: it is kept, the preview
    // closes, and it reaches the caller once the modal run is over.
    std::exception_ptr errore;
    QPrintPreviewDialog* finestra = dialogo.get();
    QObject::connect(finestra, &QPrintPreviewDialog::paintRequested, finestra, [&, finestra](QPrinter* p) {
        try {
            stampaSu(*p, report, finestra);
        } catch (...) {
            errore = std::current_exception();
            QMetaObject::invokeMethod(finestra, &QDialog::reject, Qt::QueuedConnection);
        }
    });
    FinestreModali::esegui(*finestra);
    if (errore)
        std::rethrow_exception(errore);
}

void Stampe::modalitaProva(bool attiva)
{
    g_prova = attiva;
    g_risposte.clear();
    g_richieste.clear();
    g_duranteLaStampa = nullptr;
    g_cartellaPdf.clear();
}

void Stampe::impostaRispostaSuccessiva(const QString& filePdf)
{
    g_risposte.append(filePdf);
}

void Stampe::impostaDuranteLaStampa(std::function<void(QProgressDialog&)> azione)
{
    g_duranteLaStampa = std::move(azione);
}

QList<Stampe::Richiesta> Stampe::prendiRichieste()
{
    return std::exchange(g_richieste, {});
}
