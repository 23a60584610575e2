#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

// Whole files, for fixtures and for checking what the program wrote.

inline QByteArray LeggiFile(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool ScriviFile(const QString& percorso, const QByteArray& byte)
{
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(byte) == byte.size();
}

// The permission bits of a file as the system keeps them (0600, 0644 …); -1
// when it cannot be looked at.
inline int ModoFile(const QString& percorso)
{
    struct stat info;
    return ::stat(QFile::encodeName(percorso).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}
