// bench-esportazione FILE: the export of a whole collection. Times
// "albografo-cli esporta" to .xls against cat of the collection plus cp of the
// finished export, then to .xlsx and .csv, then the grid's filling and the
// three writers in-process; measures the grid's memory against the file size.
#include "Cronometro.h"
#include "core/output/Esportazione.h"
#include "core/output/ModelloEsportazione.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Ripetizioni = 5;

// A line of /proc/self/status, in bytes.
qint64 MemoriaProcesso(const char* voce)
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& riga : stato.readAll().split('\n')) {
        if (riga.startsWith(voce))
            return riga.mid(qstrlen(voce)).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

double Mb(qint64 byte)
{
    return byte / 1048576.0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    if (applicazione.arguments().size() != 2) {
        std::fputs("Uso: bench-esportazione FILE\n", stderr);
        return 2;
    }
    const QString raccolta = QFileInfo(applicazione.arguments()[1]).absoluteFilePath();
    const qint64 dimensione = QFileInfo(raccolta).size();
    // The exports go beside the collection, on the same disk.
    QTemporaryDir cartella(QFileInfo(raccolta).absolutePath() + QStringLiteral("/esportazione-XXXXXX"));
    const auto uscita = [&](const char* nome) {
        return cartella.filePath(QString::fromLatin1(nome));
    };
    const QString cli = QStringLiteral(ALBOGRAFO_CLI);

    // Memory first, while the process holds nothing else: what the grid adds,
    // and its highest point while filling (the peak is reset just before).
    ModelloEsportazione modello;
    QFile picco(QStringLiteral("/proc/self/clear_refs"));
    if (picco.open(QIODevice::WriteOnly))
        picco.write("5");
    picco.close();
    const qint64 prima = MemoriaProcesso("VmRSS:");
    modello.riempi(raccolta);
    const qint64 dopo = MemoriaProcesso("VmRSS:");
    const qint64 massimo = MemoriaProcesso("VmHWM:");
    std::printf("schede: %d, raccolta: %.1f MB\n", modello.rowCount(), Mb(dimensione));
    std::printf("memoria della griglia (RSS in più):        %7.1f MB = %.3f volte la raccolta "
                "(obiettivo: al massimo 2)\n",
                Mb(dopo - prima), double(dopo - prima) / dimensione);
    std::printf("memoria della griglia (picco durante la lettura): %.1f MB; allocata dal modello: %.1f MB\n",
                Mb(massimo - prima), Mb(modello.memoria()));

    // A first export warms the page cache and gives cp its file.
    const QString xls = uscita("Raccolta_Fumetti.xls");
    Cronometro::comando(1, cli, {QStringLiteral("esporta"), raccolta, xls});
    if (QFileInfo(xls).size() == 0) {
        std::fputs("bench-esportazione: albografo-cli non ha scritto il file\n", stderr);
        return 1;
    }
    const QString copia = uscita("copia.xls");
    const double gatto = Cronometro::comando(Ripetizioni, QStringLiteral("cat"), {raccolta});
    const double cp = Cronometro::comando(Ripetizioni, QStringLiteral("cp"), {xls, copia});
    // The export syncs its file before it replaces the earlier one; cp does not.
    const double cpSync = Cronometro::comando(Ripetizioni, QStringLiteral("sh"),
                                              {"-c", "cp \"$1\" \"$2\" && sync \"$2\"", "sh", xls, copia});
    const double esportaXls =
        Cronometro::comando(Ripetizioni, cli, {QStringLiteral("esporta"), raccolta, xls});
    const double esportaXlsx =
        Cronometro::comando(3, cli, {QStringLiteral("esporta"), raccolta, uscita("Raccolta_Fumetti.xlsx")});
    const double esportaCsv = Cronometro::comando(
        Ripetizioni, cli, {QStringLiteral("esporta"), raccolta, uscita("Raccolta_Fumetti.csv")});

    std::printf("file esportati: .xls %.1f MB, .xlsx %.1f MB, .csv %.1f MB\n", Mb(QFileInfo(xls).size()),
                Mb(QFileInfo(uscita("Raccolta_Fumetti.xlsx")).size()),
                Mb(QFileInfo(uscita("Raccolta_Fumetti.csv")).size()));
    std::printf("cat della raccolta:                 %8.1f ms\n", Cronometro::ms(gatto));
    std::printf("cp del file .xls:                   %8.1f ms\n", Cronometro::ms(cp));
    std::printf("cp + sync del file .xls:            %8.1f ms\n", Cronometro::ms(cpSync));
    std::printf("albografo-cli esporta .xls:         %8.1f ms\n", Cronometro::ms(esportaXls));
    std::printf("rapporto con cat + cp:              %8.2f (obiettivo: al massimo 2)\n",
                esportaXls / (gatto + cp));
    std::printf("rapporto con cat + cp + sync:       %8.2f\n", esportaXls / (gatto + cpSync));
    std::printf("albografo-cli esporta .xlsx:        %8.1f ms\n", Cronometro::ms(esportaXlsx));
    std::printf("albografo-cli esporta .csv:         %8.1f ms\n", Cronometro::ms(esportaCsv));

    // In-process, as the window runs them: filling the grid, then each writer.
    const double riempimento = Cronometro::migliore(Ripetizioni, [&] { modello.riempi(raccolta); });
    const auto scrittura = [&](int ripetizioni, const char* nome, Esportazione::Formato formato) {
        return Cronometro::migliore(ripetizioni,
                                    [&] { Esportazione::esporta(modello, uscita(nome), formato); });
    };
    const double scritturaXls = scrittura(Ripetizioni, "griglia.xls", Esportazione::Formato::Xls);
    const double scritturaXlsx = scrittura(3, "griglia.xlsx", Esportazione::Formato::Xlsx);
    const double scritturaCsv = scrittura(Ripetizioni, "griglia.csv", Esportazione::Formato::Csv);
    std::printf("griglia riempita dalla raccolta:    %8.1f ms\n", Cronometro::ms(riempimento));
    std::printf("griglia scritta in .xls:            %8.1f ms\n", Cronometro::ms(scritturaXls));
    std::printf("griglia scritta in .xlsx:           %8.1f ms\n", Cronometro::ms(scritturaXlsx));
    std::printf("griglia scritta in .csv:            %8.1f ms\n", Cronometro::ms(scritturaCsv));
    return 0;
}
