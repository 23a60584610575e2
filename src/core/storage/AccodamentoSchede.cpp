#include "core/storage/AccodamentoSchede.h"

#include "core/storage/ArchivioSchede.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/FileGrezzo.h"
#include "core/storage/GiornaleScheda.h"
#include "core/storage/Persistenza.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Passo = ArchivioSchede::Passo;

constexpr char Marca[8] = {'A', 'L', 'B', 'O', 'A', 'C', 'C', '1'};
constexpr qint64 Contenuto = sizeof(Marca) + 8;
constexpr qint64 Lunghezza = Contenuto + 32;
// Cards written at a time, about 3.7 MB: few system calls, little memory.
constexpr std::size_t SchedePerScrittura = 1024;

QByteArray Impronta(QByteArrayView byte)
{
    return QCryptographicHash::hash(byte, QCryptographicHash::Sha256);
}

QByteArray Codificato(const QString& percorso)
{
    return QFile::encodeName(percorso);
}

} // namespace

QString AccodamentoSchede::percorsoGiornale(const QString& archivio)
{
    return GiornaleScheda::percorso(archivio, QStringLiteral(".accodamento"));
}

AccodamentoSchede::AccodamentoSchede(ArchivioSchede& archivio)
    : m_archivio(archivio), m_percorso(archivio.m_percorso)
{
    m_buffer.resize(SchedePerScrittura * Dimensione);
    try {
        archivio.bloccaPerScrivere(m_blocco);
        m_fd = archivio.m_fd;
        // Trailing bytes of a card cut short are no card: the first card
        // appended goes over them, as AccodaScheda's does.
        m_lunghezza = archivio.dimensioneFile() / Dimensione * Dimensione;
        archivio.m_schedeBlocco = 0;
        scriviGiornale();
    } catch (...) {
        termina();
        throw;
    }
}

AccodamentoSchede::~AccodamentoSchede()
{
    termina();
}

void AccodamentoSchede::termina() noexcept
{
    if (m_giornale) {
        // A failure here, or a probe stopping it as a crash would, leaves the
        // journal: the next opening undoes the append.
        try {
            ripristina(m_percorso, m_fd, m_lunghezza);
        } catch (...) {
        }
    }
    // The store counts its cards afresh, whichever way it ended.
    m_archivio.m_schedeBlocco = 0;
    m_archivio.m_conteggioNoto = 0;
}

void AccodamentoSchede::scriviGiornale()
{
    QByteArray byte(Marca, sizeof(Marca));
    for (int i = 0; i < 8; ++i)
        byte.append(static_cast<char>(static_cast<quint64>(m_lunghezza) >> (8 * i)));
    byte += Impronta(byte);
    // A valid one left by a crash was undone just now, and a damaged one
    // removed; the cards are written only once this one is on disk.
    m_archivio.scriviGiornale(percorsoGiornale(m_percorso), byte, QStringLiteral("riprovare"));
    m_giornale = true;
    ArchivioSchede::segnala(Passo::GiornaleAccodamentoSincronizzato);
}

void AccodamentoSchede::accoda(const TSchedaFumetto& scheda)
{
    if (m_usati == m_buffer.size())
        svuota();
    std::memcpy(m_buffer.data() + m_usati, scheda.dati(), Dimensione);
    m_usati += Dimensione;
}

void AccodamentoSchede::svuota()
{
    if (m_usati == 0)
        return;
    if (!FileGrezzo::scriviTutto(m_fd, m_buffer.data(), static_cast<qint64>(m_usati),
                                 m_lunghezza + m_schede * Dimensione))
        m_archivio.fallisci(QStringLiteral("scrivere"), errno);
    m_schede += static_cast<qint64>(m_usati) / Dimensione;
    m_usati = 0;
    ArchivioSchede::segnala(Passo::SchedeAccodate);
}

void AccodamentoSchede::conferma()
{
    svuota();
    if (!Persistenza::sincronizzaDati(m_fd))
        m_archivio.fallisci(QStringLiteral("scrivere"), errno);
    ArchivioSchede::segnala(Passo::AccodamentoSincronizzato);
    // The cards are in once the journal's removal is on disk: until then a
    // power cut may bring it back, and the next opening would undo them.
    if (::unlink(Codificato(percorsoGiornale(m_percorso)).constData()) < 0 && errno != ENOENT)
        m_archivio.fallisciGiornale(QStringLiteral("rimuovere"), errno);
    if (!Persistenza::sincronizzaCartellaDi(m_percorso))
        m_archivio.fallisciGiornale(QStringLiteral("rimuovere"), errno);
    m_giornale = false;
    ArchivioSchede::segnala(Passo::GiornaleAccodamentoRimosso);
}

std::optional<qint64> AccodamentoSchede::trova(const QString& archivio, qint64 dimensione)
{
    const QString giornale = percorsoGiornale(archivio);
    // Never through a link, nor anything but a file: the journal is one the
    // program made, and something else under its name is left alone.
    const int fd = FileGrezzo::apri(giornale, O_RDONLY | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    struct stat info;
    // One byte more than a journal holds tells a longer file from a journal.
    char byte[Lunghezza + 1];
    const qint64 letti = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
                             ? FileGrezzo::leggiTutto(fd, byte, sizeof(byte), 0)
                             : -1;
    ::close(fd);
    if (letti < 0)
        return std::nullopt;
    // Cut short or damaged, it was being written when the append stopped,
    // before any card. A length the file does not reach is of another file
    // of the name, which no append of this one can have made.
    qint64 lunghezza = -1;
    if (letti == Lunghezza && std::memcmp(byte, Marca, sizeof(Marca)) == 0 &&
        Impronta(QByteArrayView(byte, Contenuto)) == QByteArrayView(byte + Contenuto, 32)) {
        quint64 valore = 0;
        for (int i = 7; i >= 0; --i)
            valore = valore << 8 | static_cast<std::uint8_t>(byte[sizeof(Marca) + i]);
        lunghezza = static_cast<qint64>(valore);
    }
    if (lunghezza < 0 || lunghezza % Dimensione != 0 || lunghezza > dimensione) {
        ::unlink(Codificato(giornale).constData());
        return std::nullopt;
    }
    return lunghezza;
}

bool AccodamentoSchede::ripristina(const QString& archivio, int fd, qint64 lunghezza)
{
    if (::ftruncate(fd, lunghezza) != 0 || !Persistenza::sincronizzaDati(fd))
        return false;
    ArchivioSchede::segnala(Passo::AccodamentoAnnullato);
    // Should a power cut bring the journal back, the next opening cuts the
    // file to the same length again: any later write syncs the folder
    // before it changes the file, so the removal is on disk before
    // anything past that length is.
    ::unlink(Codificato(percorsoGiornale(archivio)).constData());
    Persistenza::sincronizzaCartellaDi(archivio);
    return true;
}
