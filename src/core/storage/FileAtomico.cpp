/*
 * Writes a whole file beside its destination and moves it into place with one rename, so the
 * destination is either the old file or the complete new one. open first asks for an unnamed
 * O_TMPFILE in the destination's folder and falls back to an exclusively created hidden name.
 * conferma flushes and syncs, links an unnamed file to a hidden name through /proc, renames it
 * over the destination and syncs the folder. annulla, also run by the destructor, closes and
 * unlinks whatever hidden name is held, so a failure leaves no temporary behind.
 */
#include "core/storage/FileAtomico.h"

#include "core/storage/ErroreArchivio.h"
#include "core/storage/Persistenza.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Retries open when a signal interrupts it; O_CLOEXEC keeps the descriptor out of child processes,
// and 0666 is narrowed by the umask.
int Apri(const QByteArray& nome, int modo)
{
    int fd;
    do {
        fd = ::open(nome.constData(), modo | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A name no file has in cartella, hidden and never taken for a collection.
QByteArray NomeTemporaneo(const QString& cartella)
{
    // A random 64-bit number in base 36 gives at most 13 characters; a clash shows up as O_EXCL or
    // linkat failing with EEXIST, and the callers then try again, up to 100 names.
    return QFile::encodeName(cartella +
                             QStringLiteral("/.albografo-%1.tmp")
                                 .arg(QString::number(QRandomGenerator::global()->generate64(), 36)));
}

} // namespace

FileAtomico::FileAtomico(const QString& destinazione)
    : m_destinazione(QFileInfo(destinazione).absoluteFilePath())
{}

FileAtomico::~FileAtomico()
{
    annulla();
}

bool FileAtomico::fallisci(int codice)
{
    setErrorString(ErroreArchivio::causa(codice));
    errno = codice;
    return false;
}

bool FileAtomico::open(OpenMode modo)
{
    if (isOpen() || (modo & ReadOnly) || !(modo & WriteOnly))
        return fallisci(EINVAL);
    const QString cartella = QFileInfo(m_destinazione).absolutePath();
    int fd = Apri(QFile::encodeName(cartella), O_TMPFILE | O_WRONLY);
    // Only these errors mean the folder's file system or kernel offers no O_TMPFILE, so only they
    // lead to the named fallback; any other error is reported as it is.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // O_EXCL creates the file or fails: it follows no link and opens no
        // file that was there.
        for (int tentativo = 0; fd < 0 && tentativo < 100; ++tentativo) {
            m_temporaneo = NomeTemporaneo(cartella);
            fd = Apri(m_temporaneo, O_WRONLY | O_CREAT | O_EXCL);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        if (fd < 0)
            m_temporaneo.clear();
    }
    if (fd < 0)
        return fallisci(errno);
    struct stat esistente;
    // An existing regular destination lends its permission bits, setuid and sticky included; a
    // missing one or a link leaves the umask default.
    if (::fstatat(AT_FDCWD, QFile::encodeName(m_destinazione).constData(), &esistente, AT_SYMLINK_NOFOLLOW) ==
            0 &&
        S_ISREG(esistente.st_mode))
        ::fchmod(fd, esistente.st_mode & 07777);
    if (!QFile::open(fd, modo, AutoCloseHandle)) {
        const int errore = errno;
        ::close(fd);
        annulla();
        return fallisci(errore);
    }
    return true;
}

bool FileAtomico::conferma()
{
    if (!isOpen())
        return fallisci(EBADF);
    if (!flush()) {
        annulla();
        return fallisci(EIO);
    }
    const int fd = handle();
    if (!Persistenza::sincronizzaDati(fd)) {
        const int errore = errno;
        annulla();
        return fallisci(errore);
    }
    if (m_temporaneo.isEmpty()) {
        // An unnamed file gets a name through /proc; the rename below then
        // puts it in place as the named one would be.
        const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
        const QString cartella = QFileInfo(m_destinazione).absolutePath();
        for (int tentativo = 0; m_temporaneo.isEmpty() && tentativo < 100; ++tentativo) {
            m_temporaneo = NomeTemporaneo(cartella);
            if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, m_temporaneo.constData(), AT_SYMLINK_FOLLOW) ==
                0)
                break;
            const int errore = errno;
            m_temporaneo.clear();
            if (errore != EEXIST) {
                annulla();
                return fallisci(errore);
            }
        }
        if (m_temporaneo.isEmpty()) {
            annulla();
            return fallisci(EEXIST);
        }
    }
    close();
    // rename replaces whatever has the name, a symlink included, and never
    // follows it.
    if (::rename(m_temporaneo.constData(), QFile::encodeName(m_destinazione).constData()) != 0) {
        const int errore = errno;
        annulla();
        return fallisci(errore);
    }
    m_temporaneo.clear();
    if (!Persistenza::sincronizzaCartellaDi(m_destinazione))
        return fallisci(errno);
    return true;
}

void FileAtomico::annulla()
{
    if (isOpen())
        close();
    if (!m_temporaneo.isEmpty())
        ::unlink(m_temporaneo.constData());
    m_temporaneo.clear();
}
