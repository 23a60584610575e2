#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <optional>

// A part of a test package: its content, how it is packed, and what its two
// headers record of it when a test makes them lie.
struct ParteZip
{
    ParteZip(const QString& nome, const QByteArray& contenuto, quint16 metodo = 0)
        : nome(nome), contenuto(contenuto), metodo(metodo)
    {}

    QString nome;
    QByteArray contenuto;
    // 8 deflates the content; any other method stores it as it is, under that number.
    quint16 metodo;
    quint16 segnali = 0;
    // The content is deflated already (metodo 8): dimensione and crc must say what it unpacks to.
    bool giaCompresso = false;
    std::optional<quint32> dimensione;
    std::optional<quint32> compressi;
    std::optional<quint32> crc;
};

// The content as raw deflate, as a zip part holds it.
inline QByteArray Deflate(const QByteArray& contenuto)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray compressi(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(contenuto.size()))),
                         Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(contenuto.constData()));
    z.avail_in = static_cast<uInt>(contenuto.size());
    z.next_out = reinterpret_cast<Bytef*>(compressi.data());
    z.avail_out = static_cast<uInt>(compressi.size());
    deflate(&z, Z_FINISH);
    compressi.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return compressi;
}

// A part of prima, motivo ripetizioni times and dopo, deflated a piece at a
// time, so that a part of gigabytes is made in little memory.
inline ParteZip ParteRipetuta(const QString& nome, const QByteArray& prima, const QByteArray& motivo,
                              qint64 ripetizioni, const QByteArray& dopo)
{
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray compressi;
    uLong crc = crc32(0, nullptr, 0);
    qint64 dimensione = 0;
    const auto comprimi = [&](const QByteArray& pezzo, int modo) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(pezzo.constData()), static_cast<uInt>(pezzo.size()));
        dimensione += pezzo.size();
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pezzo.constData()));
        z.avail_in = static_cast<uInt>(pezzo.size());
        int esito;
        do {
            char uscita[65536];
            z.next_out = reinterpret_cast<Bytef*>(uscita);
            z.avail_out = sizeof uscita;
            esito = deflate(&z, modo);
            compressi.append(uscita, static_cast<qsizetype>(sizeof uscita - z.avail_out));
        } while (z.avail_out == 0 || (modo == Z_FINISH && esito != Z_STREAM_END));
    };
    comprimi(prima, Z_NO_FLUSH);
    const qint64 perPezzo = std::max<qint64>(1, (1 << 20) / motivo.size());
    const QByteArray pezzo = motivo.repeated(perPezzo);
    for (qint64 fatte = 0; fatte < ripetizioni; fatte += perPezzo)
        comprimi(fatte + perPezzo <= ripetizioni ? pezzo : motivo.repeated(ripetizioni - fatte), Z_NO_FLUSH);
    comprimi(dopo, Z_FINISH);
    deflateEnd(&z);
    ParteZip parte(nome, compressi, Z_DEFLATED);
    parte.giaCompresso = true;
    parte.dimensione = static_cast<quint32>(std::min<qint64>(dimensione, 0xFFFFFFFF));
    parte.crc = static_cast<quint32>(crc);
    return parte;
}

// A zip package written byte by byte, for workbooks a test shapes at will:
// broken sheets, damaged data, headers that lie.
inline QByteArray PacchettoZip(const QList<ParteZip>& parti)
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
    for (const ParteZip& parte : parti) {
        const QByteArray n = parte.nome.toUtf8();
        const QByteArray dati =
            parte.metodo == Z_DEFLATED && !parte.giaCompresso ? Deflate(parte.contenuto) : parte.contenuto;
        const quint32 crc = parte.crc.value_or(
            static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(parte.contenuto.constData()),
                                       static_cast<uInt>(parte.contenuto.size()))));
        const quint32 compressi = parte.compressi.value_or(static_cast<quint32>(dati.size()));
        const quint32 dimensione = parte.dimensione.value_or(static_cast<quint32>(parte.contenuto.size()));
        const auto posizione = static_cast<quint32>(file.size());
        u32(file, 0x04034b50);
        for (quint16 v : {quint16(20), parte.segnali, parte.metodo, quint16(0), quint16(0)})
            u16(file, v);
        u32(file, crc);
        u32(file, compressi);
        u32(file, dimensione);
        u16(file, static_cast<quint16>(n.size()));
        u16(file, 0);
        file += n + dati;

        u32(indice, 0x02014b50);
        for (quint16 v : {quint16(20), quint16(20), parte.segnali, parte.metodo, quint16(0), quint16(0)})
            u16(indice, v);
        u32(indice, crc);
        u32(indice, compressi);
        u32(indice, dimensione);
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
