#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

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
