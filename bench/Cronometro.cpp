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

double Cronometro::comando(int ripetizioni, const QString& programma, const QStringList& argomenti,
                           const QStringList& ambiente, Uscita uscita)
{
    QProcessEnvironment variabili = QProcessEnvironment::systemEnvironment();
    for (const QString& voce : ambiente)
        variabili.insert(voce.section(QLatin1Char('='), 0, 0), voce.section(QLatin1Char('='), 1));
    return migliore(ripetizioni, [&] {
        QProcess processo;
        processo.setProcessEnvironment(variabili);
        if (uscita == Uscita::Nulla)
            processo.setStandardOutputFile(QProcess::nullDevice());
        // With a pipe, waiting keeps reading the output, so the program never blocks on it.
        processo.start(programma, argomenti);
        processo.waitForFinished(-1);
    });
}
