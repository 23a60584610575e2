#include "grafica/app/OpenURL.h"

#include <QDesktopServices>
#include <QDir>

QUrl TMisc::destinazione(const QString& sCommand)
{
    QString testo = sCommand.trimmed();
    if (testo.size() >= 2 && testo.startsWith(QLatin1Char('"')) && testo.endsWith(QLatin1Char('"')))
        testo = testo.mid(1, testo.size() - 2);
    if (testo.isEmpty())
        return {};
    if (QDir::isAbsolutePath(testo))
        return QUrl::fromLocalFile(testo);
    return QUrl::fromUserInput(testo);
}

void TMisc::Open(const QString& sCommand)
{
    const QUrl url = destinazione(sCommand);
    // The result is deliberately ignored: a missing file or an unknown scheme
    // simply opens nothing.
    if (url.isValid())
        QDesktopServices::openUrl(url);
}
