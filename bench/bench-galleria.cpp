// bench-galleria FILE: the cover gallery on a whole collection whose every
// card has a photo (24 covers of 720 by 960 pixels, hard-linked over and
// over). Times, from the command to the first screen of thumbnails drawn:
// once with no thumbnail on disk yet, then with them kept from the first
// time. Then scrolling with the thumbnails on disk: the time of each frame,
// and after a jump how long until the screen's thumbnails are all in.
// Memory: the model's (cards and thumbnails), and the process's before and
// after scrolling through the whole collection. Also a filter typed and the
// order changed, each until the grid is drawn again.
#include "core/storage/CartellaProgramma.h"
#include "grafica/editor/MiniaturaFoto.h"
#include "grafica/editor/ModelloGalleria.h"
#include "gui/app/Applicazione.h"
#include "gui/search/GalleriaFumetti.h"
#include "gui/search/VistaGalleria.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Collocazione.h"
#include "gui/ui/Messaggi.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <random>
#include <unistd.h>

namespace {

// Gives every card of a collection a photo, hard-linked from a few generated covers, then opens
// the gallery window six times on an offscreen platform and times each open up to a fully loaded,
// drawn first screen. The last window is kept and scrolled by wheel, pages, random jumps and a
// drag. SchermoPronto asks the model for each visible row's thumbnail state, and AttendiSchermo
// pumps events until none is still loading. Memory readings, a filter, its removal and a change of
// order come last, then the report; the exit code is 1 if any message was shown.
const QString Nome = QStringLiteral("Raccolta");
constexpr int Copertine = 24;

// Nanoseconds to milliseconds: 2500000 gives 2.5.
double Ms(qint64 nanosecondi)
{
    return nanosecondi / 1e6;
}

// Reads the resident set size from a line such as "VmRSS:   12345 kB": mid(6) drops the label, the
// first token 12345 is taken, and 12345 / 1024 gives about 12.1 MiB. Returns 0 if the file cannot
// be opened or has no such line.
double RssMiB()
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& riga : stato.readAll().split('\n'))
        if (riga.startsWith("VmRSS:"))
            return riga.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

// A cover that decodes like a printed one: colour fields, shapes, lettering, grain.
QByteArray Copertina(int numero)
{
    // Seeded from the cover number, so each cover comes out the same on every run.
    std::mt19937 caso(1000 + numero);
    const auto n = [&](int da, int a) {
        return std::uniform_int_distribution<int>(da, a)(caso);
    };
    QImage immagine(720, 960, QImage::Format_RGB32);
    QPainter pittore(&immagine);
    QLinearGradient fondo(0, 0, 0, 960);
    // Hue steps by 15 degrees per cover: cover 5 runs from hue 75 at the top to 115 at the bottom.
    fondo.setColorAt(0, QColor::fromHsv(numero * 15 % 360, 180, 230));
    fondo.setColorAt(1, QColor::fromHsv((numero * 15 + 40) % 360, 220, 90));
    pittore.fillRect(immagine.rect(), fondo);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setPen(Qt::NoPen);
    for (int i = 0; i < 300; ++i) {
        pittore.setBrush(QColor(n(0, 255), n(0, 255), n(0, 255), n(60, 200)));
        pittore.drawEllipse(n(-50, 720), n(200, 960), n(10, 140), n(10, 140));
    }
    pittore.fillRect(0, 0, 720, 190, QColor(20, 20, 30));
    pittore.setPen(Qt::white);
    QFont carattere(QStringLiteral("DejaVu Sans"));
    carattere.setPixelSize(110);
    carattere.setBold(true);
    pittore.setFont(carattere);
    pittore.drawText(QRect(0, 20, 720, 150), Qt::AlignCenter, QStringLiteral("ALBO %1").arg(numero + 1));
    pittore.end();
    // Adds the same offset, between -8 and 8, to all three channels of each pixel, clamped to
    // 0..255: red 250 plus 8 stays at 255.
    for (int y = 0; y < immagine.height(); ++y) {
        auto* riga = reinterpret_cast<QRgb*>(immagine.scanLine(y));
        for (int x = 0; x < immagine.width(); ++x) {
            const int g = n(-8, 8);
            riga[x] = qRgb(qBound(0, qRed(riga[x]) + g, 255), qBound(0, qGreen(riga[x]) + g, 255),
                           qBound(0, qBlue(riga[x]) + g, 255));
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(immagine);
    return jpeg;
}

// Every card's photo, once: Copertine files, each linked under many names.
bool PreparaFoto(qint64 schede)
{
    const QString cartella = CartellaProgramma::cartellaFoto();
    // The marker's name holds the card count, so preparation is skipped only after an earlier run
    // with the same count; any other count rewrites the covers and relinks every card.
    const QString fatto = cartella + QStringLiteral("/.pronte-%1").arg(schede);
    if (QFile::exists(fatto))
        return true;
    QDir().mkpath(cartella);
    QStringList originali;
    for (int c = 0; c < Copertine; ++c) {
        const QString originale = cartella + QStringLiteral("/copertina-%1.jpg").arg(c);
        QFile file(originale);
        if (!file.open(QIODevice::WriteOnly) || file.write(Copertina(c)) < 0)
            return false;
        originali << originale;
    }
    for (qint64 p = 1; p <= schede; ++p) {
        const QString foto = CartellaProgramma::percorsoFoto(Nome, QString::number(p));
        // Removed first because link() fails when the target name already exists.
        QFile::remove(foto);
        // Card p, counted from 1, gets cover (p - 1) mod 24: card 25 links to copertina-0. Hard
        // links share one file's data, so the disk holds only 24 covers.
        if (::link(QFile::encodeName(originali[(p - 1) % Copertine]).constData(),
                   QFile::encodeName(foto).constData()) != 0)
            return false;
    }
    // Written only after every link succeeded, so a run that failed leaves no marker and is redone
    // next time.
    QFile segno(fatto);
    return segno.open(QIODevice::WriteOnly);
}

bool SchermoPronto(TfrmGalleriaFumetti& finestra)
{
    ModelloGalleria* modello = finestra.modello();
    const auto [prima, ultima] = finestra.vista()->righeVisibili();
    // An empty model or no visible rows counts as not ready, so AttendiSchermo keeps waiting.
    if (modello->rowCount() == 0 || ultima < prima)
        return false;
    for (int r = prima; r <= ultima; ++r)
        if (modello->index(r).data(ModelloGalleria::RuoloStatoMiniatura).toInt() ==
            int(ModelloGalleria::StatoMiniatura::InCaricamento))
            return false;
    return true;
}

// Runs the events until the screen's thumbnails are all in, then draws them.
void AttendiSchermo(TfrmGalleriaFumetti& finestra)
{
    // WaitForMoreEvents blocks until an event arrives instead of spinning, so this loop depends on
    // thumbnail loading posting events.
    while (!SchermoPronto(finestra))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // repaint() draws synchronously, so the drawing falls inside whatever span the caller is
    // timing.
    finestra.vista()->viewport()->repaint();
}

// From the command to the first screen of covers drawn.
qint64 Apertura(const QString& raccolta, std::unique_ptr<TfrmGalleriaFumetti>* tieni = nullptr)
{
    QElapsedTimer tempo;
    tempo.start();
    // Built inside the timed span, so construction counts toward the opening time.
    auto finestra = std::make_unique<TfrmGalleriaFumetti>(nullptr, Nome, raccolta);
    Collocazione::mostra(finestra.get());
    AttendiSchermo(*finestra);
    // Taken before attendiLettura, so waiting for the rest of the reading is not counted.
    const qint64 trascorso = tempo.nsecsElapsed();
    finestra->attendiLettura();
    // Only a caller that asks keeps the window; otherwise it is destroyed on return.
    if (tieni)
        *tieni = std::move(finestra);
    return trascorso;
}

struct Passi
{
    double medio = 0, massimo = 0;             // ms per frame
    double attesaMedia = 0, attesaMassima = 0; // ms until the screen's thumbnails are in
};

// A frame is the setValue plus a synchronous repaint. When attendi is set, the wait uses the same
// timer, so it includes the frame; otherwise a single processEvents lets loading move on without
// waiting, and both wait fields stay 0.
Passi Scorri(TfrmGalleriaFumetti& finestra, const std::function<int(int)>& posizione, int passi, bool attendi)
{
    QScrollBar* barra = finestra.vista()->verticalScrollBar();
    Passi esito;
    double totale = 0, attese = 0;
    for (int passo = 0; passo < passi; ++passo) {
        QElapsedTimer tempo;
        tempo.start();
        barra->setValue(posizione(passo));
        finestra.vista()->viewport()->repaint();
        const double ms = Ms(tempo.nsecsElapsed());
        totale += ms;
        esito.massimo = std::max(esito.massimo, ms);
        if (attendi) {
            AttendiSchermo(finestra);
            const double attesa = Ms(tempo.nsecsElapsed());
            attese += attesa;
            esito.attesaMassima = std::max(esito.attesaMassima, attesa);
        } else {
            QCoreApplication::processEvents();
        }
    }
    esito.medio = totale / passi;
    esito.attesaMedia = attese / passi;
    return esito;
}

} // namespace

int main(int argc, char* argv[])
{
    // SCHERMO is a string macro from the build, joined to the literal at compile time.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCHERMO);
    Applicazione applicazione(argc, argv);
    if (applicazione.arguments().size() != 2) {
        std::fputs("Uso: bench-galleria FILE\n", stderr);
        return 2;
    }
    const QString raccolta = QFileInfo(applicazione.arguments()[1]).absoluteFilePath();
    // Cards are whole records of TSchedaFumetto::Dimensione bytes; a partial record at the end is
    // dropped.
    const qint64 schede = QFileInfo(raccolta).size() / TSchedaFumetto::Dimensione;
    // The program folder sits in "galleria" beside the collection, so photos and the marker last
    // between runs.
    CartellaProgramma::imposta(QFileInfo(raccolta).absolutePath() + QStringLiteral("/galleria"));
    Messaggi::modalitaProva(true);
    if (!PreparaFoto(schede)) {
        std::fputs("bench-galleria: impossibile preparare le foto\n", stderr);
        return 1;
    }
    // Thumbnails removed so that the first open has to make them.
    QDir(CartellaProgramma::cartellaMiniature()).removeRecursively();
    const double rssIniziale = RssMiB();

    const qint64 fredda = Apertura(raccolta);
    std::vector<qint64> calde;
    std::unique_ptr<TfrmGalleriaFumetti> finestra;
    // Only the fifth open keeps its window; sorting the five makes calde[2] the median printed
    // below.
    for (int prova = 0; prova < 5; ++prova)
        calde.push_back(Apertura(raccolta, prova == 4 ? &finestra : nullptr));
    std::sort(calde.begin(), calde.end());
    const double rssAperta = RssMiB();

    VistaGalleria* vista = finestra->vista();
    ModelloGalleria* modello = finestra->modello();
    const auto [prima, ultima] = vista->righeVisibili();
    const int visibili = ultima - prima + 1;
    QScrollBar* barra = vista->verticalScrollBar();
    // Positions are in scroll bar units; a wheel notch here is three single steps.
    const int fine = barra->maximum();
    const int rotella = 3 * barra->singleStep();
    const int pagina = barra->pageStep();
    // Fixed seed, so the 100 jump targets are the same on every run.
    std::mt19937 caso(1952);
    std::vector<int> salti(100);
    for (int& salto : salti)
        salto = std::uniform_int_distribution<int>(0, fine)(caso);

    // Each way of scrolling twice: first making the thumbnails, then with them on disk.
    const auto conRotella = [&](int passo) {
        // Clamped to fine: once the end is reached, later steps stay at the bottom and cost
        // little.
        return std::min(fine, passo * rotella);
    };
    const auto aPagine = [&](int passo) {
        return std::min(fine, passo * pagina);
    };
    const auto aSalti = [&](int passo) {
        return salti[passo];
    };
    const Passi rotellaFredda = Scorri(*finestra, conRotella, 400, true);
    const Passi rotellaCalda = Scorri(*finestra, conRotella, 400, true);
    const Passi pagineFredde = Scorri(*finestra, aPagine, 100, true);
    const Passi pagineCalde = Scorri(*finestra, aPagine, 100, true);
    const Passi saltiFreddi = Scorri(*finestra, aSalti, 100, true);
    const Passi saltiCaldi = Scorri(*finestra, aSalti, 100, true);
    // Dragging the scroll bar: frames as fast as they come, thumbnails left to follow.
    const Passi trascinata = Scorri(
        *finestra, [&](int passo) { return int(qint64(fine) * (passo % 200) / 199); }, 400, false);
    // Waits after the drag, which did not wait, so memory is read with the screen loaded.
    AttendiSchermo(*finestra);
    const qint64 memoria = modello->memoria();
    const int inMemoria = modello->miniatureInMemoria();
    const double rssFinale = RssMiB();

    QElapsedTimer tempo;
    tempo.start();
    // The span covers setText plus a repaint, so it includes whatever filtering setText does
    // before returning.
    finestra->casellaTitolo()->setText(QStringLiteral("Dampyr"));
    vista->viewport()->repaint();
    const double filtro = Ms(tempo.nsecsElapsed());
    // Read right after filtering, so it counts the cards that passed.
    const int filtrate = modello->rowCount();
    tempo.start();
    finestra->casellaTitolo()->clear();
    vista->viewport()->repaint();
    const double senzaFiltro = Ms(tempo.nsecsElapsed());
    tempo.start();
    finestra->ordine()->setCurrentIndex(1);
    vista->viewport()->repaint();
    const double ordine = Ms(tempo.nsecsElapsed());

    std::printf("schede: %lld, tutte con la foto; copertine a schermo: %d\n", static_cast<long long>(schede),
                visibili);
    std::printf("primo schermo di copertine, miniature da fare:     %7.1f ms\n", Ms(fredda));
    std::printf(
        "primo schermo di copertine, miniature su disco:    %7.1f ms (mediana di 5; min %.1f, max %.1f;"
        " obiettivo: al massimo 300)\n",
        Ms(calde[2]), Ms(calde.front()), Ms(calde.back()));
    // The frame average comes from the run with thumbnails on disk, but its maximum is taken over
    // both runs; the cold run's waits are reported as covers made, the warm one's as covers read
    // from disk.
    const auto passi = [](const char* nome, const Passi& fredda, const Passi& calda) {
        std::printf(
            "%-22s frame %5.2f ms (max %6.2f); copertine in %6.1f ms (max %6.1f), su disco in %6.1f ms "
            "(max %6.1f)\n",
            nome, calda.medio, std::max(fredda.massimo, calda.massimo), fredda.attesaMedia,
            fredda.attesaMassima, calda.attesaMedia, calda.attesaMassima);
    };
    passi("rotella:", rotellaFredda, rotellaCalda);
    passi("pagine:", pagineFredde, pagineCalde);
    passi("salti:", saltiFreddi, saltiCaldi);
    std::printf("%-22s frame %5.2f ms (max %6.2f)\n", "barra trascinata:", trascinata.medio,
                trascinata.massimo);
    std::printf("un frame a 60 Hz: 16.67 ms\n");
    std::printf(
        "memoria del modello: %.1f MB; miniature in memoria: %d (al massimo %d fisse + %d a schermo)\n",
        memoria / 1048576.0, inMemoria, ModelloGalleria::MiniatureInMemoria, visibili);
    std::printf("memoria del processo: %.1f MB prima, %.1f MB con la galleria aperta, %.1f MB dopo averla "
                "percorsa tutta\n",
                rssIniziale, rssAperta, rssFinale);
    std::printf(
        "filtro \"Dampyr\" (%d schede) fino al disegno: %.1f ms; tolto: %.1f ms; ordine per serie e numero: "
        "%.1f ms\n",
        filtrate, filtro, senzaFiltro, ordine);
    // Messages are recorded in test mode, so any one shown during the run turns the exit code to
    // 1.
    return Messaggi::mostrati().isEmpty() ? 0 : 1;
}
