// bench-finestre-ricerca FILE: the search window's Cerca with no filter and the
// missing-issues window's opening on a whole collection, each timed from the
// click (or the showing) to the list painted, as a user sees it; beside them
// cat of the same file.
#include "Cronometro.h"
#include "core/search/ModelloRiepilogo.h"
#include "core/storage/CartellaProgramma.h"
#include "gui/app/Applicazione.h"
#include "gui/search/PaginaRiepilogo.h"
#include "gui/search/RiepFumettiMancanti.h"
#include "gui/search/TrovaFumetti.h"
#include "gui/ui/Collocazione.h"
#include "gui/ui/Messaggi.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Ripetizioni = 5;

// Notes when the list is painted with its rows: the lists are read beside
// the window, which may paint the list empty first.
class Pittura : public QObject
{
public:
    explicit Pittura(QListView* lista) : m_lista(lista) { lista->viewport()->installEventFilter(this); }
    bool dipinta = false;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint && m_lista->model()->rowCount() > 0)
            dipinta = true;
        return QObject::eventFilter(oggetto, evento);
    }

private:
    QListView* m_lista;
};

// From avvia until the list is painted with righe rows, through the event
// loop as on screen: wall-clock seconds, and processor seconds in cpu.
double FinoAllaPittura(QListView* lista, const std::function<void()>& avvia, int& righe, double& cpu)
{
    Pittura pittura(lista);
    const double cpuPrima = Cronometro::cpuProcesso();
    QElapsedTimer tempo;
    tempo.start();
    avvia();
    while (!pittura.dipinta && tempo.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    righe = lista->model()->rowCount();
    cpu = Cronometro::cpuProcesso() - cpuPrima;
    return tempo.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCHERMO);
    Applicazione applicazione(argc, argv);
    if (applicazione.arguments().size() != 2) {
        std::fputs("Uso: bench-finestre-ricerca FILE\n", stderr);
        return 2;
    }
    const QString raccolta = QFileInfo(applicazione.arguments()[1]).absoluteFilePath();
    QTemporaryDir cartella;
    CartellaProgramma::imposta(cartella.path());
    Messaggi::modalitaProva(true);

    QList<double> gatti, cerca, mancanti, cpuGatti, cpuCerca, cpuMancanti;
    int righeCerca = 0, righeMancanti = 0;
    double cpu = 0;
    for (int i = 0; i < Ripetizioni; ++i) {
        const Cronometro::Esecuzione gatto = Cronometro::unaVolta(QStringLiteral("cat"), {raccolta});
        gatti << gatto.parete;
        cpuGatti << gatto.cpu;
        {
            TfrmTrovaFumetti finestra(nullptr, raccolta);
            Collocazione::mostra(&finestra);
            QCoreApplication::processEvents();
            auto* pulsante = finestra.findChild<QPushButton*>(QStringLiteral("btnCerca"));
            cerca << FinoAllaPittura(
                finestra.risultati()->lista(), [&] { pulsante->click(); }, righeCerca, cpu);
            cpuCerca << cpu;
        }
        {
            TfrmRiepFumettiMancanti finestra(nullptr, raccolta);
            mancanti << FinoAllaPittura(
                finestra.risultati()->lista(), [&] { Collocazione::mostra(&finestra); }, righeMancanti, cpu);
            cpuMancanti << cpu;
        }
    }
    const double gatto = Cronometro::mediana(gatti);
    std::printf("mediane di %d esecuzioni; cat del file: %.1f ms\n", Ripetizioni, gatto * 1000);
    std::printf("Trova, Cerca senza filtri, %d righe dipinte: %7.1f ms (obiettivo: al massimo 300 ms), "
                "rapporto con cat %.2f\n",
                righeCerca, Cronometro::mediana(cerca) * 1000, Cronometro::mediana(cerca) / gatto);
    std::printf("Albi mancanti, %d righe dipinte:            %7.1f ms (obiettivo: al massimo 300 ms), "
                "rapporto con cat %.2f\n",
                righeMancanti, Cronometro::mediana(mancanti) * 1000, Cronometro::mediana(mancanti) / gatto);
    std::printf("tempo di processore: cat %.1f ms, Trova %.1f ms (rapporto %.2f), Albi mancanti %.1f ms "
                "(rapporto %.2f)\n",
                Cronometro::mediana(cpuGatti) * 1000, Cronometro::mediana(cpuCerca) * 1000,
                Cronometro::mediana(cpuCerca) / Cronometro::mediana(cpuGatti),
                Cronometro::mediana(cpuMancanti) * 1000,
                Cronometro::mediana(cpuMancanti) / Cronometro::mediana(cpuGatti));
    return Messaggi::mostrati().isEmpty() ? 0 : 1;
}
