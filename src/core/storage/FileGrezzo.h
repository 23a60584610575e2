#pragma once

#include <QString>

#include <sys/types.h>

// The system calls the card store and its journals make on file descriptors,
// each retried when a signal interrupts it and carried on until done.
class FileGrezzo
{
public:
    // open(2) of percorso; O_NONBLOCK keeps a FIFO put in a file's place from
    // hanging the open, files ignore it. -1 with errno set on failure.
    static int apri(const QString& percorso, int modo, mode_t permessi = 0);
    // pread until quanti bytes or the end of the file; the bytes read, or -1
    // with errno set.
    static qint64 leggiTutto(int fd, void* dati, qint64 quanti, qint64 offset);
    // pwrite until all is written; false with errno set.
    static bool scriviTutto(int fd, const void* dati, qint64 quanti, qint64 offset);
    // Whether percorso itself, not what a link there points to, is a plain file.
    static bool normale(const QString& percorso);
};
