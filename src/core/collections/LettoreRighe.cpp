#include "core/collections/LettoreRighe.h"

#include "core/collections/ErroreImportazione.h"
#include "core/storage/ErroreArchivio.h"

#include <QFile>

#include <cerrno>

QByteArray LettoreRighe::leggiFile(const QString& percorso)
{
    QFile file(percorso);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        ErroreImportazione::sorgenteIllegibile(percorso, ErroreArchivio::causa(errno ? errno : EIO));
    QByteArray dati = file.readAll();
    if (file.error() != QFileDevice::NoError)
        ErroreImportazione::sorgenteIllegibile(percorso, ErroreArchivio::causa(EIO));
    return dati;
}
