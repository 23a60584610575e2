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
    // Runs programma with its output thrown away; seconds of the fastest run.
    static double comando(int ripetizioni, const QString& programma, const QStringList& argomenti);
};
