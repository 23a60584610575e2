// bench-xls-ostile [FILE]: the import of hostile .xls files of 2 MB, which
// once took quadratic time, against a normal .xls of the same size, in the
// same run: a run of "&" in one cell (each "&" looked for its ";" to the end
// of the cell) and rows of cells whose tags never close (each cell looked for
// its ">" to the end of the file). FILE, the collection the other benchmarks
// take, is not used. Goal: each hostile file in under a second.
#include "Cronometro.h"
#include "core/collections/Importazione.h"
#include "core/storage/CartellaProgramma.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr qsizetype Dimensione = 2 * 1024 * 1024;

const QByteArray Testa =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "</head><body><table x:str><tr><td>Titolo fumetto</td><td>Numero albo</td></tr>";
const QByteArray Coda = "</table></body></html>";

// Rows of the export's shape up to the size.
QByteArray Normale()
{
    QByteArray byte = Testa;
    for (int i = 0; byte.size() < Dimensione - Coda.size(); ++i)
        byte += "<tr><td style=\"text-align: left;\">Tex &amp; Carson</td><td>" + QByteArray::number(i) +
                "</td></tr>";
    return byte + Coda;
}

// One cell holding nothing but "&".
QByteArray Ecommerciali()
{
    return Testa + "<tr><td>" + QByteArray(Dimensione - Testa.size() - Coda.size() - 18, '&') + "</td></tr>" +
           Coda;
}

// Rows whose one cell's tag never closes.
QByteArray TagAperti()
{
    QByteArray byte = Testa;
    while (byte.size() < Dimensione - Coda.size())
        byte += "<tr <td ";
    return byte + Coda;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    QTemporaryDir cartella;
    CartellaProgramma::imposta(cartella.path());
    std::printf("file .xls di %.1f MB\n", Dimensione / 1048576.0);
    double normale = 0;
    const std::pair<const char*, QByteArray> casi[] = {
        {"normale (metro)", Normale()},
        {"una cella di soli \"&\"", Ecommerciali()},
        {"tag mai chiusi", TagAperti()},
    };
    for (const auto& [nome, byte] : casi) {
        const QString sorgente = cartella.filePath(QStringLiteral("sorgente.xls"));
        QFile file(sorgente);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(byte) != byte.size())
            return 1;
        file.close();
        // The fastest of three, but a run past ten seconds is not repeated.
        double minimo = std::numeric_limits<double>::max();
        for (int i = 0; (i < 3 && minimo < 10) || i == 0; ++i) {
            QFile::remove(cartella.filePath(QStringLiteral("Importata.fum")));
            QElapsedTimer tempo;
            tempo.start();
            try {
                Importazione::importa(sorgente, QStringLiteral("Importata"));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "bench-xls-ostile: %s\n", e.what());
                return 1;
            }
            minimo = std::min(minimo, tempo.nsecsElapsed() / 1e9);
        }
        if (normale == 0)
            normale = minimo;
        std::printf("%-28s %10.1f ms  (%.1f volte il normale; obiettivo: meno di 1000 ms)\n", nome,
                    Cronometro::ms(minimo), minimo / normale);
    }
    return 0;
}
