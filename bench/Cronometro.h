#pragma once

#include <QStringList>

#include <functional>

// Best-of-n wall-clock timings, for comparing our code with a command-line
// tool in the same run.
class Cronometro
{
public:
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
};
