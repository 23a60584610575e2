#pragma once

// A lock on the whole of an open file (flock), held until the object goes
// away. Readers share one; a writer holds it alone, so no process sees a card
// or a multi-card change half done.
class BloccoFile
{
public:
    BloccoFile() = default;
    BloccoFile(const BloccoFile&) = delete;
    BloccoFile& operator=(const BloccoFile&) = delete;
    ~BloccoFile();

    // LOCK_EX or LOCK_SH, waiting for it; false with errno set.
    bool prendi(int fd, int tipo);
    // Leaves the lock held past the object, for the caller to release.
    void trattieni() { m_fd = -1; }

private:
    int m_fd = -1;
};
