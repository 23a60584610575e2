#include "core/collections/ArchivioZip.h"

#include "core/storage/ErroreArchivio.h"

#include <QFile>
#include <QFileInfo>

#include <unzip.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace {

constexpr uLong SegnaleCifrato = 0x0001;
constexpr uLong MetodoRegistrato = 0;
constexpr uLong MetodoDeflate = Z_DEFLATED;
// unzReadCurrentFile counts what it reads in an int.
constexpr qint64 LetturaMassima = std::numeric_limits<int>::max();

// The package at percorso opened with minizip, or nullptr with errore saying why.
unzFile ApriPacchetto(const QString& percorso, QString& errore)
{
    // minizip gives no reason of its own: errno, set when the file cannot be
    // opened, tells that from a file that is no zip package.
    errno = 0;
    unzFile zip = unzOpen64(QFile::encodeName(percorso).constData());
    if (!zip)
        errore = errno != 0 ? ErroreArchivio::causa(errno) : QStringLiteral("non è un pacchetto zip");
    return zip;
}

// Why unzReadCurrentFile failed, from its code.
QString Motivo(int esito)
{
    switch (esito) {
    case UNZ_ERRNO:
        return QStringLiteral("lettura interrotta");
    case Z_BUF_ERROR:
        // The compressed data ran out before the stream ended.
        return QStringLiteral("dati compressi troncati");
    default:
        return QStringLiteral("dati compressi danneggiati");
    }
}

} // namespace

void ArchivioZip::ChiudiZip::operator()(void* zip) const
{
    unzClose(zip);
}

ArchivioZip::ArchivioZip(const QString& percorso) : m_file(percorso)
{
    if (!m_file.aperto()) {
        m_errore = m_file.errore();
        return;
    }
    // Opened for the index alone: each part opens the package anew.
    const std::unique_ptr<void, ChiudiZip> zip(ApriPacchetto(m_file.percorsoAperto(), m_errore));
    if (!zip)
        return;
    int esito = unzGoToFirstFile(zip.get());
    QByteArray nome(0x10000, Qt::Uninitialized);
    while (esito == UNZ_OK) {
        unz_file_info64 info{};
        unz64_file_pos posizione{};
        esito = unzGetCurrentFileInfo64(zip.get(), &info, nome.data(), static_cast<uLong>(nome.size()),
                                        nullptr, 0, nullptr, 0);
        if (esito == UNZ_OK)
            esito = unzGetFilePos64(zip.get(), &posizione);
        if (esito != UNZ_OK)
            break;
        m_voci.insert(QString::fromUtf8(nome.constData(), static_cast<qsizetype>(info.size_filename)),
                      {posizione.pos_in_zip_directory, posizione.num_of_file});
        esito = unzGoToNextFile(zip.get());
    }
    m_valido = esito == UNZ_END_OF_LIST_OF_FILE;
    if (!m_valido)
        m_errore = QStringLiteral("l'indice del pacchetto zip è danneggiato");
}

std::unique_ptr<ArchivioZip::Parte> ArchivioZip::apri(const QString& nome)
{
    const auto trovata = m_voci.constFind(nome);
    if (!m_valido || trovata == m_voci.cend())
        return nullptr;
    std::unique_ptr<Parte> parte(new Parte);
    parte->m_zip.reset(ApriPacchetto(m_file.percorsoAperto(), m_errore));
    if (!parte->m_zip)
        return nullptr;
    void* const zip = parte->m_zip.get();
    unz64_file_pos posizione{trovata->posizione, trovata->numero};
    unz_file_info64 info{};
    if (unzGoToFilePos64(zip, &posizione) != UNZ_OK ||
        unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        m_errore = QStringLiteral("%1 è danneggiato").arg(nome);
        return nullptr;
    }
    // minizip would open these too, handing on an encrypted part's bytes
    // as they are and those of a method it lacks undecoded.
    if (info.flag & SegnaleCifrato) {
        m_errore = QStringLiteral("%1 è cifrato").arg(nome);
        return nullptr;
    }
    if (info.compression_method != MetodoRegistrato && info.compression_method != MetodoDeflate) {
        m_errore = QStringLiteral("%1 è compresso con un metodo sconosciuto").arg(nome);
        return nullptr;
    }
    // Nothing is unpacked past the recorded size (readData), so this bounds
    // what any part can take.
    if (info.uncompressed_size > quint64(DimensioneMassima)) {
        m_errore = QStringLiteral("%1 è troppo grande").arg(nome);
        return nullptr;
    }
    const int esito = unzOpenCurrentFile(zip);
    if (esito == UNZ_INTERNALERROR || esito == Z_MEM_ERROR) {
        m_errore = QStringLiteral("memoria insufficiente");
        return nullptr;
    }
    // The local header must agree with the index (minizip checks it as it
    // opens the part), the data must lie within the file, and a stored
    // part is its data: bytes past its size would go unread and unchecked.
    if (esito != UNZ_OK ||
        unzGetCurrentFileZStreamPos64(zip) + info.compressed_size > quint64(m_file.dimensione()) ||
        (info.compression_method == MetodoRegistrato && info.compressed_size != info.uncompressed_size)) {
        m_errore = QStringLiteral("%1 è danneggiato").arg(nome);
        return nullptr;
    }
    parte->m_dimensione = static_cast<qint64>(info.uncompressed_size);
    parte->open(QIODevice::ReadOnly);
    return parte;
}

std::optional<QByteArray> ArchivioZip::leggi(const QString& nome, qint64 massimo)
{
    const std::unique_ptr<Parte> parte = apri(nome);
    if (!parte || parte->dimensione() > massimo)
        return std::nullopt;
    QByteArray byte = parte->readAll();
    if (!parte->integra())
        return std::nullopt;
    return byte;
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
    // Never more is asked for than the recorded size leaves, so data that
    // would unpack past it are never inflated.
    const qint64 richiesti = std::min({massimo, m_dimensione - m_prodotti, LetturaMassima});
    int letti = 0;
    if (richiesti > 0) {
        letti = unzReadCurrentFile(m_zip.get(), dati, static_cast<unsigned>(richiesti));
        if (letti < 0)
            return fallisci(Motivo(letti));
        // The data end before the part does.
        if (letti == 0)
            return fallisci(QStringLiteral("dati danneggiati"));
        m_prodotti += letti;
        if (m_prodotti < m_dimensione)
            return letti;
    }
    // Whole: minizip compares the CRC-32 as it closes the part.
    if (unzCloseCurrentFile(m_zip.get()) != UNZ_OK)
        return fallisci(QStringLiteral("dati danneggiati"));
    m_finita = true;
    return letti;
}
