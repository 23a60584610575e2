/*
 * Takes a flock lock, retrying when a signal interrupts the wait, and releases it on destruction.
 */
#include "core/storage/BloccoFile.h"

#include <cerrno>
#include <sys/file.h>

BloccoFile::~BloccoFile()
{
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_UN);
}

bool BloccoFile::prendi(int fd, int tipo)
{
    int esito;
    do {
        esito = ::flock(fd, tipo);
    } while (esito < 0 && errno == EINTR);
    // Only a lock actually taken is remembered for release.
    if (esito == 0)
        m_fd = fd;
    return esito == 0;
}
