#pragma once

#include <QStringList>

#include <functional>

// Wall-clock timings, for comparing our code with a command-line tool in the
// same run: best of n, or medians of runs paired with their yardstick, which
// the load of other programs on the machine shifts alike.
class Cronometro
{
public:
    // Seconds as the milliseconds the reports print.
    static double ms(double secondi) { return secondi * 1000; }
    // Seconds of the fastest of ripetizioni runs.
    static double migliore(int ripetizioni, const std::function<void()>& lavoro);
    enum class Uscita
    {
        Nulla, // written to /dev/null
        // Read through a pipe and dropped: GNU grep stops at its first match when
        // it sees its output is /dev/null, so it must be timed this way.
        Tubo,
    };

    // Runs programma with the variables of ambiente ("NOME=valore") added to its
    // environment and its output thrown away; seconds of the fastest run.
    static double comando(int ripetizioni, const QString& programma, const QStringList& argomenti,
                          const QStringList& ambiente = {}, Uscita uscita = Uscita::Nulla);
    // One run, as comando runs it: wall-clock seconds, and the seconds of
    // processor time it used, which other programs' load changes little.
    struct Esecuzione
    {
        double parete;
        double cpu;
    };
    static Esecuzione unaVolta(const QString& programma, const QStringList& argomenti,
                               const QStringList& ambiente = {}, Uscita uscita = Uscita::Nulla);
    // Processor seconds used so far by this process.
    static double cpuProcesso();
    // The middle one of valori, or the mean of the middle two.
    static double mediana(QList<double> valori);
};
