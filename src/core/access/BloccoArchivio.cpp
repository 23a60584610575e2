#include "core/access/BloccoArchivio.h"

#include "core/access/ErroreAccesso.h"
#include "core/storage/ErroreArchivio.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Apri(const QByteArray& nome, int modo)
{
    int fd;
    do {
        fd = ::open(nome.constData(), modo | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

ErroreAccesso Errore(const QString& file, const QString& causa)
{
    return ErroreAccesso(QStringLiteral("Impossibile bloccare l'archivio delle password con il file \"%1\": %2.")
                             .arg(file, causa));
}

} // namespace

QString BloccoArchivio::percorso(const QString& percorsoArchivio)
{
    return percorsoArchivio + QStringLiteral(".lock");
}

BloccoArchivio::BloccoArchivio(const QString& percorsoArchivio)
{
    const QString file = percorso(percorsoArchivio);
    const QByteArray nome = QFile::encodeName(file);
    // Read and write where it can be (a lock over NFS needs a file open for
    // writing); read only for a lock file that exists but is not ours to
    // write. It is never written either way.
    int fd = Apri(nome, O_RDWR | O_CREAT);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = Apri(nome, O_RDONLY);
    if (fd < 0) {
        const int codice = errno;
        if (codice == EACCES || codice == EPERM || codice == EROFS || codice == ENOENT)
            return; // a folder where nothing can be written: no count to guard
        throw Errore(file, codice == ELOOP ? QStringLiteral("al suo posto c'è un collegamento simbolico")
                                           : ErroreArchivio::causa(codice));
    }
    struct stat stato;
    if (::fstat(fd, &stato) != 0 || !S_ISREG(stato.st_mode)) {
        ::close(fd);
        throw Errore(file, QStringLiteral("non è un file regolare"));
    }
    // Polled rather than waited for in flock, so that a process stuck with
    // the lock cannot hang every other start for ever.
    const QDeadlineTimer scadenza(AttesaMassimaMs);
    for (int pausa = 1;; pausa = std::min(pausa * 2, 50)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        const int codice = errno;
        if (codice == EINTR)
            continue;
        if (codice != EWOULDBLOCK) {
            // A file system without locks: the count is kept as before.
            ::close(fd);
            return;
        }
        if (scadenza.hasExpired()) {
            ::close(fd);
            throw Errore(file, QStringLiteral("è in uso da troppo tempo"));
        }
        QThread::msleep(pausa);
    }
    m_fd = fd;
}

BloccoArchivio::~BloccoArchivio()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the only descriptor releases the lock
}
