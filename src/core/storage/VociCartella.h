#pragma once

#include <QString>
#include <QStringList>

// The names in a folder, read with the system's own calls because the photo
// moves must tell a folder that does not exist (nothing to move) from one
// that cannot be read (what it holds is unknown, so nothing may be assumed).
class VociCartella
{
public:
    // The names in cartella but "." and "..", appended to voci; none when it
    // does not exist or is not a folder. False, with errno, when it cannot
    // be read.
    static bool leggi(const QString& cartella, QStringList& voci);
};
