#include "Cronometro.h"

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <limits>

double Cronometro::migliore(int ripetizioni, const std::function<void()>& lavoro)
{
    double minimo = std::numeric_limits<double>::max();
    for (int i = 0; i < ripetizioni; ++i) {
        QElapsedTimer tempo;
        tempo.start();
        lavoro();
        minimo = std::min(minimo, tempo.nsecsElapsed() / 1e9);
    }
    return minimo;
}

double Cronometro::comando(int ripetizioni, const QString& programma, const QStringList& argomenti)
{
    return migliore(ripetizioni, [&] {
        QProcess processo;
        processo.setStandardOutputFile(QProcess::nullDevice());
        processo.start(programma, argomenti);
        processo.waitForFinished(-1);
    });
}
