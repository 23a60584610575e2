// bench-griglia FILE: the export window's grid on a whole collection. Times
// the opening (from showing the window to its grid filled and drawn) against
// cat of the collection file; how long the window goes without answering
// while the cards are read; the grid's memory against the file size; and
// scrolling, one drawn frame per step, against the same steps on a grid of
// 1000 cards and against the 16.7 ms of a 60 Hz frame.
#include "Cronometro.h"
#include "core/output/ModelloEsportazione.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/TSchedaFumetto.h"
#include "gui/app/Applicazione.h"
#include "gui/output/ExpFumetti.h"
#include "gui/output/GrigliaEsportazione.h"
#include "gui/ui/Collocazione.h"
#include "gui/ui/Messaggi.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

struct Scorrimento
{
    double medio = 0;   // ms per frame
    double massimo = 0; // ms, the slowest frame
};

// Each step moves the grid and draws what it shows, as a frame on screen.
Scorrimento Scorri(GrigliaEsportazione* griglia, const std::function<int(int passo)>& posizione, int passi)
{
    QScrollBar* barra = griglia->verticalScrollBar();
    Scorrimento esito;
    double totale = 0;
    for (int passo = 0; passo < passi; ++passo) {
        QElapsedTimer tempo;
        tempo.start();
        barra->setValue(posizione(passo));
        griglia->viewport()->repaint();
        const double ms = tempo.nsecsElapsed() / 1e6;
        totale += ms;
        esito.massimo = std::max(esito.massimo, ms);
    }
    esito.medio = totale / passi;
    return esito;
}

struct Misure
{
    double apertura = 0;     // s, best of three
    double pausaMassima = 0; // ms without answering while reading
    qint64 memoria = 0;
    Scorrimento rotella, pagine, salti;
    int righe = 0;
};

Misure Misura(const QString& raccolta)
{
    Misure misure;
    misure.apertura = 1e9;
    for (int prova = 0; prova < 3; ++prova) {
        TfrmExpFumetti finestra(nullptr, raccolta);
        // A timer that should tick every 5 ms: the longest gap between two
        // ticks is how long the window could not answer.
        QElapsedTimer battito;
        qint64 ultimo = 0;
        QTimer orologio;
        orologio.setInterval(5);
        QObject::connect(&orologio, &QTimer::timeout, [&] {
            const qint64 ora = battito.nsecsElapsed();
            misure.pausaMassima = std::max(misure.pausaMassima, (ora - ultimo) / 1e6);
            ultimo = ora;
        });
        QElapsedTimer tempo;
        tempo.start();
        battito.start();
        orologio.start();
        Collocazione::mostra(&finestra);
        finestra.attendiLavoro();
        finestra.griglia()->viewport()->repaint();
        misure.apertura = std::min(misure.apertura, tempo.nsecsElapsed() / 1e9);
        orologio.stop();
        if (prova < 2)
            continue;

        GrigliaEsportazione* griglia = finestra.griglia();
        misure.righe = finestra.modello()->rowCount();
        misure.memoria = finestra.modello()->memoria();
        const int fine = griglia->verticalScrollBar()->maximum();
        const int pagina = griglia->verticalScrollBar()->pageStep();
        // The wheel: three rows at a time, from the middle on.
        misure.rotella = Scorri(
            griglia,
            [&](int passo) {
                return std::min(fine, fine / 2 + passo * 3 * ModelloEsportazione::AltezzaRiga);
            },
            1000);
        // Page Down, from the top.
        misure.pagine = Scorri(
            griglia, [&](int passo) { return std::min(fine, passo * pagina); }, 1000);
        // The scroll bar dragged from end to end.
        misure.salti = Scorri(
            griglia, [&](int passo) { return int(qint64(fine) * (passo % 100) / 99); }, 1000);
    }
    return misure;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCHERMO);
    Applicazione applicazione(argc, argv);
    if (applicazione.arguments().size() != 2) {
        std::fputs("Uso: bench-griglia FILE\n", stderr);
        return 2;
    }
    const QString raccolta = QFileInfo(applicazione.arguments()[1]).absoluteFilePath();
    const qint64 dimensione = QFileInfo(raccolta).size();
    QTemporaryDir cartella;
    CartellaProgramma::imposta(cartella.path());
    Messaggi::modalitaProva(true);

    // The yardstick of the same run: the first 1000 cards as a collection of their own.
    const QString piccola = cartella.filePath(QStringLiteral("Piccola.fum"));
    {
        QFile sorgente(raccolta);
        QFile destinazione(piccola);
        if (!sorgente.open(QIODevice::ReadOnly) || !destinazione.open(QIODevice::WriteOnly) ||
            destinazione.write(sorgente.read(1000 * qint64(TSchedaFumetto::Dimensione))) <= 0) {
            std::fputs("bench-griglia: impossibile preparare la raccolta piccola\n", stderr);
            return 1;
        }
    }

    const double cat = Cronometro::comando(3, QStringLiteral("cat"), {raccolta});
    const Misure grande = Misura(raccolta);
    const Misure mille = Misura(piccola);

    std::printf("schede: %d (file %.1f MB)\n", grande.righe, dimensione / 1048576.0);
    std::printf("apertura, griglia piena e disegnata: %7.1f ms   cat del file: %7.1f ms   rapporto %.2f\n",
                grande.apertura * 1000, cat * 1000, grande.apertura / cat);
    std::printf("finestra senza risposta durante la lettura, al massimo: %.1f ms\n", grande.pausaMassima);
    std::printf("memoria della griglia: %.1f MB = %.3f volte il file\n", grande.memoria / 1048576.0,
                double(grande.memoria) / dimensione);
    const auto riga = [](const char* nome, const Scorrimento& g, const Scorrimento& m) {
        std::printf("%-24s %6.2f ms/frame (max %6.2f)   1000 schede: %6.2f ms/frame (max %6.2f)\n", nome,
                    g.medio, g.massimo, m.medio, m.massimo);
    };
    riga("scorrimento, rotella:", grande.rotella, mille.rotella);
    riga("scorrimento, pagine:", grande.pagine, mille.pagine);
    riga("scorrimento, salti:", grande.salti, mille.salti);
    std::printf("un frame a 60 Hz: 16.67 ms\n");
    return Messaggi::mostrati().isEmpty() ? 0 : 1;
}
