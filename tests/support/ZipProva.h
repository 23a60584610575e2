#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

#include <zlib.h>

#include <utility>

// A zip package of stored (uncompressed) parts, written byte by byte, for
// workbooks a test shapes at will: broken sheets, damaged data.
inline QByteArray PacchettoZip(const QList<std::pair<QString, QByteArray>>& parti)
{
    const auto u16 = [](QByteArray& b, quint16 v) {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    };
    const auto u32 = [](QByteArray& b, quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    };
    QByteArray file, indice;
    for (const auto& [nome, dati] : parti) {
        const QByteArray n = nome.toUtf8();
        const auto crc = static_cast<quint32>(
            crc32(0, reinterpret_cast<const Bytef*>(dati.constData()), static_cast<uInt>(dati.size())));
        const auto posizione = static_cast<quint32>(file.size());
        u32(file, 0x04034b50);
        for (quint16 v : {20, 0, 0, 0, 0})
            u16(file, v);
        u32(file, crc);
        u32(file, static_cast<quint32>(dati.size()));
        u32(file, static_cast<quint32>(dati.size()));
        u16(file, static_cast<quint16>(n.size()));
        u16(file, 0);
        file += n + dati;

        u32(indice, 0x02014b50);
        for (quint16 v : {20, 20, 0, 0, 0, 0})
            u16(indice, v);
        u32(indice, crc);
        u32(indice, static_cast<quint32>(dati.size()));
        u32(indice, static_cast<quint32>(dati.size()));
        u16(indice, static_cast<quint16>(n.size()));
        for (quint16 v : {0, 0, 0, 0})
            u16(indice, v);
        u32(indice, 0);
        u32(indice, posizione);
        indice += n;
    }
    const auto inizio = static_cast<quint32>(file.size());
    file += indice;
    u32(file, 0x06054b50);
    u16(file, 0);
    u16(file, 0);
    u16(file, static_cast<quint16>(parti.size()));
    u16(file, static_cast<quint16>(parti.size()));
    u32(file, static_cast<quint32>(indice.size()));
    u32(file, inizio);
    u16(file, 0);
    return file;
}
