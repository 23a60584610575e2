/*
 * Times work done in this process and in child programs: the fastest of several runs of a function
 * or a command, a single command's wall-clock and processor seconds, this process's processor
 * seconds, and a median. comando repeats unaVolta and keeps its lowest wall-clock time. unaVolta
 * reads the cumulative processor time of finished children before and after its run, so its
 * processor figure is the difference between two totals.
 */
#include "Cronometro.h"

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <ctime>
#include <limits>
#include <sys/resource.h>

namespace {

// User and system time of the children this process has waited for.
double CpuFigli()
{
    rusage uso{};
    // Only children already waited for are counted, so the reading after a run needs
    // waitForFinished to have returned first.
    getrusage(RUSAGE_CHILDREN, &uso);
    return uso.ru_utime.tv_sec + uso.ru_stime.tv_sec + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

} // namespace

double Cronometro::migliore(int ripetizioni, const std::function<void()>& lavoro)
{
    // With ripetizioni at zero or below the loop never runs and this maximum comes back instead of
    // a time.
    double minimo = std::numeric_limits<double>::max();
    for (int i = 0; i < ripetizioni; ++i) {
        QElapsedTimer tempo;
        tempo.start();
        lavoro();
        minimo = std::min(minimo, tempo.nsecsElapsed() / 1e9);
    }
    return minimo;
}

double Cronometro::comando(int ripetizioni, const QString& programma, const QStringList& argomenti,
                           const QStringList& ambiente, Uscita uscita)
{
    double minimo = std::numeric_limits<double>::max();
    for (int i = 0; i < ripetizioni; ++i)
        minimo = std::min(minimo, unaVolta(programma, argomenti, ambiente, uscita).parete);
    return minimo;
}

Cronometro::Esecuzione Cronometro::unaVolta(const QString& programma, const QStringList& argomenti,
                                            const QStringList& ambiente, Uscita uscita)
{
    QProcessEnvironment variabili = QProcessEnvironment::systemEnvironment();
    for (const QString& voce : ambiente)
        variabili.insert(voce.section(QLatin1Char('='), 0, 0), voce.section(QLatin1Char('='), 1));
    QProcess processo;
    processo.setProcessEnvironment(variabili);
    // With Tubo no output file is set, so the output goes through QProcess's pipe and is read
    // while waiting.
    if (uscita == Uscita::Nulla)
        processo.setStandardOutputFile(QProcess::nullDevice());
    const double cpuPrima = CpuFigli();
    QElapsedTimer tempo;
    tempo.start();
    // With a pipe, waiting keeps reading the output, so the program never blocks on it.
    processo.start(programma, argomenti);
    processo.waitForFinished(-1);
    const double parete = tempo.nsecsElapsed() / 1e9;
    return {parete, CpuFigli() - cpuPrima};
}

double Cronometro::cpuProcesso()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double Cronometro::mediana(QList<double> valori)
{
    std::sort(valori.begin(), valori.end());
    const qsizetype n = valori.size();
    // Sorting first: {3,1,2} gives index 1, so 2; {4,1,3,2} gives (2+3)/2 = 2.5.
    return n % 2 == 1 ? valori[n / 2] : (valori[n / 2 - 1] + valori[n / 2]) / 2;
}
