// bench-importazione FILE: the import of a spreadsheet into a new collection.
// Exports FILE as CSV with "albografo-cli esporta", then times "albografo-cli
// importa" of that CSV against the export itself, in the same run, and
// "albografo-cli importa --aggiungi" of it to an existing collection of as
// many cards against that creation; then the import in-process, as the
// collection list window runs it, from CSV, .xls and .xlsx.
#include "Cronometro.h"
#include "core/collections/Importazione.h"
#include "core/storage/CartellaProgramma.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int Ripetizioni = 5;

double Mb(qint64 byte)
{
    return byte / 1048576.0;
}

// The fastest of a few runs of lavoro, each after prepara, which is not timed.
double Migliore(int ripetizioni, const std::function<void()>& prepara, const std::function<bool()>& lavoro)
{
    double minimo = std::numeric_limits<double>::max();
    for (int i = 0; i < ripetizioni; ++i) {
        prepara();
        QElapsedTimer tempo;
        tempo.start();
        if (!lavoro())
            return -1;
        minimo = std::min(minimo, tempo.nsecsElapsed() / 1e9);
    }
    return minimo;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    if (applicazione.arguments().size() != 2) {
        std::fputs("Uso: bench-importazione FILE\n", stderr);
        return 2;
    }
    const QString raccolta = QFileInfo(applicazione.arguments()[1]).absoluteFilePath();
    // The program folder and the exports beside the collection, on the same disk.
    QTemporaryDir cartella(QFileInfo(raccolta).absolutePath() + QStringLiteral("/importazione-XXXXXX"));
    const QString cli = QStringLiteral(ALBOGRAFO_CLI);
    const auto uscita = [&](const char* nome) {
        return cartella.filePath(QString::fromLatin1(nome));
    };
    const QString csv = uscita("Raccolta.csv");
    const QString nuova = uscita("Importata.fum");

    const auto esegui = [&](const QStringList& argomenti) {
        QProcess processo;
        processo.setStandardOutputFile(QProcess::nullDevice());
        processo.start(cli, argomenti);
        return processo.waitForFinished(-1) && processo.exitCode() == 0;
    };
    // A first export and import warm the page cache and check both work.
    if (!esegui({QStringLiteral("esporta"), raccolta, csv}) ||
        !esegui({QStringLiteral("--cartella"), cartella.path(), QStringLiteral("importa"),
                 QStringLiteral("Importata"), csv}) ||
        QFileInfo(nuova).size() != QFileInfo(raccolta).size() / 3651 * 3651) {
        std::fputs("bench-importazione: l'esportazione o l'importazione non è riuscita\n", stderr);
        return 1;
    }
    const auto rimuovi = [&] {
        QFile::remove(nuova);
    };

    const double esporta = Migliore(
        Ripetizioni, [] {},
        [&] {
            return esegui({QStringLiteral("esporta"), raccolta, csv});
        });
    const double importa = Migliore(Ripetizioni, rimuovi, [&] {
        return esegui({QStringLiteral("--cartella"), cartella.path(), QStringLiteral("importa"),
                       QStringLiteral("Importata"), csv});
    });
    std::printf("schede: %lld, raccolta: %.1f MB, CSV: %.1f MB\n",
                static_cast<long long>(QFileInfo(raccolta).size() / 3651), Mb(QFileInfo(raccolta).size()),
                Mb(QFileInfo(csv).size()));
    std::printf("albografo-cli esporta .csv:         %8.1f ms\n", Cronometro::ms(esporta));
    std::printf("albografo-cli importa .csv:         %8.1f ms\n", Cronometro::ms(importa));
    std::printf("rapporto con l'esportazione:        %8.2f (obiettivo: al massimo 2)\n", importa / esporta);

    // The same rows appended to the collection just made, cut back to its
    // own cards before each run: all or nothing, against a new collection.
    const qint64 lunghezza = QFileInfo(nuova).size();
    const double aggiungi = Migliore(
        Ripetizioni, [&] { QFile::resize(nuova, lunghezza); },
        [&] {
            return esegui({QStringLiteral("--cartella"), cartella.path(), QStringLiteral("importa"),
                           QStringLiteral("--aggiungi"), QStringLiteral("Importata"), csv}) &&
                   QFileInfo(nuova).size() == 2 * lunghezza;
        });
    if (aggiungi < 0) {
        std::fputs("bench-importazione: l'aggiunta delle schede non è riuscita\n", stderr);
        return 1;
    }
    std::printf("albografo-cli importa --aggiungi:   %8.1f ms\n", Cronometro::ms(aggiungi));
    std::printf("rapporto con la creazione:          %8.2f (obiettivo: al massimo 2)\n", aggiungi / importa);

    // In-process, as the window runs it, from each format the export writes.
    CartellaProgramma::imposta(cartella.path());
    for (const char* formato : {"csv", "xls", "xlsx"}) {
        const QString sorgente = uscita("Raccolta.") + QLatin1String(formato);
        if (!QFile::exists(sorgente) && !esegui({QStringLiteral("esporta"), raccolta, sorgente}))
            return 1;
        const double tempo = Migliore(formato == QLatin1String("xlsx") ? 3 : Ripetizioni, rimuovi, [&] {
            return Importazione::importa(sorgente, QStringLiteral("Importata"),
                                         [](qint64, qint64) { return true; })
                .has_value();
        });
        std::printf("importazione da .%-4s in memoria:   %8.1f ms (%.1f MB)\n", formato,
                    Cronometro::ms(tempo), Mb(QFileInfo(sorgente).size()));
    }
    return 0;
}
