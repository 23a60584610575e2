// bench-stampa FILE: the list report of every card of a collection (about
// 1,800 pages for 100,000 cards) written as a PDF file, against enscript
// writing the same lines as PostScript in the same run; then the memory a
// preview needs to draw every page one at a time, and, for comparison, what
// Qt's PDF engine and Qt's own preview take for the same report.
#include "Cronometro.h"
#include "core/app/ImpostazioniFormato.h"
#include "core/search/FiltroSchede.h"
#include "core/search/RicercaSchede.h"
#include "grafica/output/ReportRiepilogo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int Ripetizioni = 5;

// The resident size of the process now.
double MemoriaMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campi = statm.readAll().split(' ');
    return campi.value(1).toLongLong() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

double Mb(const QString& percorso)
{
    return QFileInfo(percorso).size() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    if (applicazione.arguments().size() != 2) {
        std::fputs("Uso: bench-stampa FILE\n", stderr);
        return 2;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("enscript")).isEmpty()) {
        std::fputs("bench-stampa: manca enscript (apt-get install enscript)\n", stderr);
        return 1;
    }
    ImpostazioniFormato::applica();
    QTemporaryDir cartella;
    const QList<VoceRiepilogo> voci = *RicercaSchede::cerca(applicazione.arguments()[1], FiltroSchede());
    QStringList righe;
    QByteArray testo;
    for (const VoceRiepilogo& voce : voci) {
        righe << voce.riga;
        testo += voce.riga.toLatin1() + '\n';
    }
    const QString elenco = cartella.filePath(QStringLiteral("righe.txt"));
    QFile file(elenco);
    if (!file.open(QIODevice::WriteOnly) || file.write(testo) != testo.size())
        return 1;
    file.close();
    const double base = MemoriaMb();

    // What a window does once it has its list: fill, prepare, then draw.
    ReportRiepilogo report;
    report.riempi(ReportRiepilogo::TitoloRicerca, righe);
    const ReportPreparato preparato = report.prepara();
    const double preparazione = Cronometro::migliore(Ripetizioni, [&] {
        ReportRiepilogo altro;
        altro.riempi(ReportRiepilogo::TitoloRicerca, righe);
        altro.prepara();
    });
    const double dopoPreparazione = MemoriaMb();

    // As a preview of our own would: each page drawn, shown and dropped.
    QElapsedTimer tempo;
    tempo.start();
    double piccoPagine = 0;
    for (int i = 0; i < preparato.numeroPagine(); ++i) {
        const QImage pagina = preparato.immaginePagina(i, 96);
        piccoPagine = std::max(piccoPagine, MemoriaMb());
    }
    const double pagineSingole = tempo.nsecsElapsed() / 1e9;

    const QString pdf = cartella.filePath(QStringLiteral("lista.pdf"));
    const double nostro = Cronometro::migliore(Ripetizioni, [&] {
        ReportRiepilogo altro;
        altro.riempi(ReportRiepilogo::TitoloRicerca, righe);
        altro.prepara().scriviPdf(pdf);
    });
    const QString ps = cartella.filePath(QStringLiteral("lista.ps"));
    const double enscript =
        Cronometro::comando(Ripetizioni, QStringLiteral("enscript"),
                            {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-f"),
                             QStringLiteral("Courier8"), QStringLiteral("-o"), ps, elenco});

    // The same drawing through Qt's PDF engine, as a printer gets it.
    const QString pdfQt = cartella.filePath(QStringLiteral("lista-qt.pdf"));
    const double qt = Cronometro::migliore(1, [&] {
        QPdfWriter scrittore(pdfQt);
        scrittore.setPageLayout(preparato.pagina());
        QPainter pittore(&scrittore);
        for (int i = 0; i < preparato.numeroPagine(); ++i) {
            if (i > 0)
                scrittore.newPage();
            preparato.disegnaPagina(pittore, i);
        }
    });
    const double primaAnteprimaQt = MemoriaMb();

    // Qt's preview records every page before it shows the first.
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setPageLayout(preparato.pagina());
    QPrintPreviewWidget anteprima(&stampante);
    QObject::connect(&anteprima, &QPrintPreviewWidget::paintRequested, [&](QPrinter* p) {
        QPainter pittore(p);
        for (int i = 0; i < preparato.numeroPagine(); ++i) {
            if (i > 0)
                p->newPage();
            preparato.disegnaPagina(pittore, i);
        }
    });
    tempo.restart();
    anteprima.updatePreview();
    const double anteprimaQt = tempo.nsecsElapsed() / 1e9;
    const int pagineAnteprima = anteprima.pageCount();
    const double conAnteprimaQt = MemoriaMb();

    std::printf("righe: %lld, pagine: %d\n", static_cast<long long>(righe.size()), preparato.numeroPagine());
    std::printf("riempimento + impaginazione:        %8.1f ms\n", preparazione * 1000);
    std::printf("PDF (riempimento compreso):         %8.1f ms  (%.1f MB)\n", nostro * 1000, Mb(pdf));
    std::printf("enscript -r -f Courier8:            %8.1f ms  (%.1f MB di PostScript)\n", enscript * 1000,
                Mb(ps));
    std::printf("rapporto con enscript:              %8.2f (obiettivo: al massimo 3)\n", nostro / enscript);
    std::printf("stesso disegno col motore PDF di Qt:%8.1f ms  (%.1f MB)\n", qt * 1000, Mb(pdfQt));
    std::printf("memoria residente: con le righe %.0f MB; dopo l'impaginazione %.0f MB (%+.1f)\n", base,
                dopoPreparazione, dopoPreparazione - base);
    std::printf("anteprima pagina per pagina (96 dpi), tutte le %d pagine: %.1f s, picco %.0f MB (%+.1f)\n",
                preparato.numeroPagine(), pagineSingole, piccoPagine, piccoPagine - dopoPreparazione);
    std::printf("anteprima di Qt (%d pagine registrate insieme): %.1f s, %.0f MB (%+.0f)\n", pagineAnteprima,
                anteprimaQt, conAnteprimaQt, conAnteprimaQt - primaAnteprimaQt);
    return 0;
}
