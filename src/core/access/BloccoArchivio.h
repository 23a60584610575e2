#pragma once

#include <QString>

// An exclusive lock on the password store, held from the construction to the
// destruction, so that reading the store, checking a password and writing the
// new count of wrong tries is one step for every process and thread that does
// it. The store itself is replaced at each save, so the lock is taken with
// flock on a file of its own beside it, NAME.lock, which is never written nor
// removed.
//
// The lock file is created (owner only) or opened without following a
// symbolic link, without truncating, and without blocking on a FIFO; it must
// be a regular file. A folder where it is missing and cannot be created (a
// read-only folder, another user's folder) gives no lock: there the store
// cannot be written either, so there is no count to guard. Anything else in
// its place, or a lock still held by another after a few seconds, throws
// ErroreAccesso.
class BloccoArchivio
{
public:
    explicit BloccoArchivio(const QString& percorsoArchivio);
    ~BloccoArchivio();
    BloccoArchivio(const BloccoArchivio&) = delete;
    BloccoArchivio& operator=(const BloccoArchivio&) = delete;

    // The lock file of a store.
    static QString percorso(const QString& percorsoArchivio);

    // Whether the lock is held (false only where there is no lock to take).
    bool preso() const { return m_fd >= 0; }

    // How long a try waits for another to finish before giving up; a try
    // takes well under a second.
    static constexpr int AttesaMassimaMs = 15000;

private:
    int m_fd = -1;
};
