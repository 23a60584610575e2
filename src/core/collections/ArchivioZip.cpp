#include "core/collections/ArchivioZip.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

constexpr quint32 FirmaFineIndice = 0x06054b50;
constexpr quint32 FirmaLocalizzatoreZip64 = 0x07064b50;
constexpr quint32 FirmaFineIndiceZip64 = 0x06064b50;
constexpr quint32 FirmaVoce = 0x02014b50;
constexpr quint32 FirmaIntestazione = 0x04034b50;
constexpr quint16 MetodoRegistrato = 0;
constexpr quint16 MetodoDeflate = 8;
constexpr quint16 SegnaleCifrato = 0x0001;
constexpr qint64 FineIndiceMinima = 22;
constexpr qint64 CommentoMassimo = 0xFFFF;
constexpr qint64 Blocco = 64 * 1024;

quint16 U16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 U32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

quint64 U64(const char* p)
{
    return qFromLittleEndian<quint64>(p);
}

} // namespace

ArchivioZip::ArchivioZip(const QString& percorso) : m_percorso(percorso), m_file(percorso)
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_errore = m_file.errorString();
        return;
    }
    m_valido = leggiIndice();
    if (!m_valido && m_errore.isEmpty())
        m_errore = QStringLiteral("l'indice del pacchetto zip è danneggiato");
    // Each part reads through a file of its own.
    m_file.close();
}

bool ArchivioZip::leggiIndice()
{
    const qint64 dimensione = m_file.size();
    if (dimensione < FineIndiceMinima) {
        m_errore = QStringLiteral("non è un pacchetto zip");
        return false;
    }
    // The end record is the last thing in the file, before a comment of at most 64 KiB.
    const qint64 coda = std::min(dimensione, FineIndiceMinima + CommentoMassimo);
    if (!m_file.seek(dimensione - coda))
        return false;
    const QByteArray fine = m_file.read(coda);
    if (fine.size() != coda)
        return false;
    qsizetype p = fine.size() - FineIndiceMinima;
    for (; p >= 0; --p) {
        if (U32(fine.constData() + p) == FirmaFineIndice)
            break;
    }
    if (p < 0) {
        m_errore = QStringLiteral("non è un pacchetto zip");
        return false;
    }
    const char* record = fine.constData() + p;
    qint64 voci = U16(record + 10);
    qint64 dimensioneIndice = U32(record + 12);
    qint64 inizioIndice = U32(record + 16);
    if (U16(record + 4) != 0 || U16(record + 6) != 0) {
        m_errore = QStringLiteral("è un pacchetto zip diviso in più parti");
        return false;
    }
    // Counts or offsets too large for the end record are in the ZIP64 one.
    if (voci == 0xFFFF || dimensioneIndice == 0xFFFFFFFF || inizioIndice == 0xFFFFFFFF) {
        const qint64 localizzatore = dimensione - coda + p - 20;
        if (localizzatore < 0 || !m_file.seek(localizzatore))
            return false;
        const QByteArray l = m_file.read(20);
        if (l.size() != 20 || U32(l.constData()) != FirmaLocalizzatoreZip64)
            return false;
        const quint64 posizione = U64(l.constData() + 8);
        if (posizione > quint64(dimensione) || !m_file.seek(qint64(posizione)))
            return false;
        const QByteArray r = m_file.read(56);
        if (r.size() != 56 || U32(r.constData()) != FirmaFineIndiceZip64)
            return false;
        const quint64 v = U64(r.constData() + 32), d = U64(r.constData() + 40), i = U64(r.constData() + 48);
        if (v > quint64(dimensione) || d > quint64(dimensione) || i > quint64(dimensione))
            return false;
        voci = qint64(v);
        dimensioneIndice = qint64(d);
        inizioIndice = qint64(i);
    }
    if (inizioIndice + dimensioneIndice > dimensione || !m_file.seek(inizioIndice))
        return false;
    const QByteArray indice = m_file.read(dimensioneIndice);
    if (indice.size() != dimensioneIndice)
        return false;

    const char* d = indice.constData();
    qsizetype q = 0;
    for (qint64 n = 0; n < voci; ++n) {
        if (indice.size() - q < 46 || U32(d + q) != FirmaVoce)
            return false;
        Voce voce;
        voce.segnali = U16(d + q + 8);
        voce.metodo = U16(d + q + 10);
        voce.crc = U32(d + q + 16);
        voce.compressi = U32(d + q + 20);
        voce.dimensione = U32(d + q + 24);
        const qsizetype nome = U16(d + q + 28), extra = U16(d + q + 30), commento = U16(d + q + 32);
        voce.intestazione = U32(d + q + 42);
        if (indice.size() - q - 46 < nome + extra + commento)
            return false;
        // ZIP64 sizes and offset, for those the entry could not hold.
        for (qsizetype e = q + 46 + nome; e + 4 <= q + 46 + nome + extra;) {
            const quint16 tipo = U16(d + e), lunghezza = U16(d + e + 2);
            if (e + 4 + lunghezza > q + 46 + nome + extra)
                return false;
            if (tipo == 0x0001) {
                qsizetype k = e + 4;
                const qsizetype fineCampo = k + lunghezza;
                for (qint64* campo : {&voce.dimensione, &voce.compressi, &voce.intestazione}) {
                    if (*campo != 0xFFFFFFFF)
                        continue;
                    if (k + 8 > fineCampo || U64(d + k) > quint64(std::numeric_limits<qint64>::max()))
                        return false;
                    *campo = qint64(U64(d + k));
                    k += 8;
                }
            }
            e += 4 + lunghezza;
        }
        m_voci.insert(QString::fromUtf8(d + q + 46, nome), voce);
        q += 46 + nome + extra + commento;
    }
    return true;
}

std::unique_ptr<ArchivioZip::Parte> ArchivioZip::apri(const QString& nome)
{
    const auto trovata = m_voci.constFind(nome);
    if (!m_valido || trovata == m_voci.cend())
        return nullptr;
    const Voce& voce = *trovata;
    if (voce.segnali & SegnaleCifrato) {
        m_errore = QStringLiteral("%1 è cifrato").arg(nome);
        return nullptr;
    }
    if (voce.metodo != MetodoRegistrato && voce.metodo != MetodoDeflate) {
        m_errore = QStringLiteral("%1 è compresso con un metodo sconosciuto").arg(nome);
        return nullptr;
    }
    std::unique_ptr<Parte> parte(new Parte);
    parte->m_file.setFileName(m_percorso);
    if (!parte->m_file.open(QIODevice::ReadOnly)) {
        m_errore = parte->m_file.errorString();
        return nullptr;
    }
    // The data follow the local header, whose name and extra field may differ in length from the index's.
    QByteArray intestazione;
    if (parte->m_file.seek(voce.intestazione))
        intestazione = parte->m_file.read(30);
    if (intestazione.size() != 30 || U32(intestazione.constData()) != FirmaIntestazione ||
        !parte->m_file.seek(voce.intestazione + 30 + U16(intestazione.constData() + 26) +
                            U16(intestazione.constData() + 28)) ||
        parte->m_file.pos() + voce.compressi > parte->m_file.size()) {
        m_errore = QStringLiteral("%1 è danneggiato").arg(nome);
        return nullptr;
    }
    parte->m_compressiRestanti = voce.compressi;
    parte->m_dimensione = voce.dimensione;
    parte->m_crcAtteso = voce.crc;
    parte->m_crc = static_cast<quint32>(crc32(0, nullptr, 0));
    parte->m_deflate = voce.metodo == MetodoDeflate;
    if (parte->m_deflate) {
        parte->m_zlib = std::make_unique<z_stream_s>();
        // Raw deflate: a zip part has no zlib header.
        if (inflateInit2(parte->m_zlib.get(), -MAX_WBITS) != Z_OK) {
            parte->m_zlib.reset();
            m_errore = QStringLiteral("memoria insufficiente");
            return nullptr;
        }
    }
    parte->open(QIODevice::ReadOnly);
    return parte;
}

std::optional<QByteArray> ArchivioZip::leggi(const QString& nome, qint64 massimo)
{
    const auto trovata = m_voci.constFind(nome);
    if (trovata == m_voci.cend() || trovata->dimensione > massimo)
        return std::nullopt;
    const std::unique_ptr<Parte> parte = apri(nome);
    if (!parte)
        return std::nullopt;
    QByteArray byte = parte->readAll();
    if (!parte->integra())
        return std::nullopt;
    return byte;
}

ArchivioZip::Parte::~Parte()
{
    if (m_zlib)
        inflateEnd(m_zlib.get());
}

bool ArchivioZip::Parte::atEnd() const
{
    return m_finita && QIODevice::atEnd();
}

qint64 ArchivioZip::Parte::fallisci(const QString& motivo)
{
    setErrorString(motivo);
    m_finita = true;
    m_danneggiata = true;
    return -1;
}

qint64 ArchivioZip::Parte::readData(char* dati, qint64 massimo)
{
    if (m_finita || massimo <= 0)
        return 0;
    qint64 prodotti = 0;
    bool fine = false;
    if (!m_deflate) {
        const qint64 letti = m_file.read(dati, std::min(massimo, m_compressiRestanti));
        if (letti < 0 || (letti == 0 && m_compressiRestanti > 0))
            return fallisci(QStringLiteral("lettura interrotta"));
        m_compressiRestanti -= letti;
        prodotti = letti;
        fine = m_compressiRestanti == 0;
    } else {
        z_stream_s& z = *m_zlib;
        z.next_out = reinterpret_cast<Bytef*>(dati);
        z.avail_out = static_cast<uInt>(std::min<qint64>(massimo, std::numeric_limits<uInt>::max()));
        while (z.avail_out > 0 && !fine) {
            if (z.avail_in == 0 && m_compressiRestanti > 0) {
                m_ingresso = m_file.read(std::min(Blocco, m_compressiRestanti));
                if (m_ingresso.isEmpty())
                    return fallisci(QStringLiteral("lettura interrotta"));
                m_compressiRestanti -= m_ingresso.size();
                z.next_in = reinterpret_cast<Bytef*>(m_ingresso.data());
                z.avail_in = static_cast<uInt>(m_ingresso.size());
            }
            const int esito = inflate(&z, Z_NO_FLUSH);
            if (esito == Z_STREAM_END)
                fine = true;
            else if (esito == Z_BUF_ERROR && z.avail_in == 0 && m_compressiRestanti == 0)
                return fallisci(QStringLiteral("dati compressi troncati"));
            else if (esito != Z_OK && esito != Z_BUF_ERROR)
                return fallisci(QStringLiteral("dati compressi danneggiati"));
        }
        prodotti = reinterpret_cast<char*>(z.next_out) - dati;
    }
    // Never more than the part says it holds: a damaged or hostile size stops here.
    if (prodotti > m_dimensione - m_prodotti)
        return fallisci(QStringLiteral("più dati di quanti dichiarati"));
    m_crc =
        static_cast<quint32>(crc32(m_crc, reinterpret_cast<const Bytef*>(dati), static_cast<uInt>(prodotti)));
    m_prodotti += prodotti;
    if (fine) {
        if (m_prodotti != m_dimensione || m_crc != m_crcAtteso)
            return fallisci(QStringLiteral("dati danneggiati"));
        m_finita = true;
    }
    return prodotti;
}
