#include "ArchivioSchede.h"

#include "ErroreArchivio.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 Dimensione = TSchedaFumetto::Dimensione;
constexpr qint64 SchedePerBlocco = 256; // about 0.9 MB per read

// pread/pwrite until done; returns the bytes moved, or -1 with errno set.
qint64 LeggiTutto(int fd, void* dati, qint64 quanti, qint64 offset)
{
    qint64 fatti = 0;
    while (fatti < quanti) {
        const ssize_t n = ::pread(fd, static_cast<char*>(dati) + fatti, quanti - fatti, offset + fatti);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        fatti += n;
    }
    return fatti;
}

bool ScriviTutto(int fd, const void* dati, qint64 quanti, qint64 offset)
{
    qint64 fatti = 0;
    while (fatti < quanti) {
        const ssize_t n =
            ::pwrite(fd, static_cast<const char*>(dati) + fatti, quanti - fatti, offset + fatti);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        fatti += n;
    }
    return true;
}

// Holds an exclusive lock on the whole file for its lifetime.
class BloccoEsclusivo
{
public:
    explicit BloccoEsclusivo(int fd) : m_fd(fd)
    {
        int esito;
        do {
            esito = ::flock(m_fd, LOCK_EX);
        } while (esito < 0 && errno == EINTR);
        m_ottenuto = esito == 0;
    }
    ~BloccoEsclusivo()
    {
        if (m_ottenuto)
            ::flock(m_fd, LOCK_UN);
    }
    bool ottenuto() const { return m_ottenuto; }

private:
    int m_fd;
    bool m_ottenuto = false;
};

} // namespace

ArchivioSchede::~ArchivioSchede()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void ArchivioSchede::fallisci(const QString& azione, int codiceErrore) const
{
    throw ErroreArchivio(QStringLiteral("Impossibile %1 l'archivio \"%2\": %3.")
                             .arg(azione, m_percorso, ErroreArchivio::causa(codiceErrore)));
}

void ArchivioSchede::richiediAperto() const
{
    if (m_fd < 0)
        throw ErroreArchivio(QStringLiteral("L'archivio non è aperto."));
}

void ArchivioSchede::ApriArchivio(const QString& percorso)
{
    ChiudiArchivio();
    m_percorso = percorso;
    const QByteArray nomeFile = QFile::encodeName(percorso);
    int fd;
    do {
        fd = ::open(nomeFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        fallisci(QStringLiteral("aprire"), errno);
    m_fd = fd;
    m_corrente = 1;
    m_schedeBlocco = 0;
    m_conteggioNoto = dimensioneFile() / Dimensione;
}

qint64 ArchivioSchede::dimensioneFile()
{
    richiediAperto();
    struct stat info;
    if (::fstat(m_fd, &info) < 0)
        fallisci(QStringLiteral("leggere"), errno);
    return info.st_size;
}

qint64 ArchivioSchede::ContaSchede()
{
    m_conteggioNoto = dimensioneFile() / Dimensione;
    return m_conteggioNoto;
}

bool ArchivioSchede::FineArchivio()
{
    richiediAperto();
    // The count only grows; look at the file again only when a scan reaches the
    // count last seen, so a scan costs no system call per card.
    if (m_corrente <= m_conteggioNoto)
        return false;
    return m_corrente > ContaSchede();
}

void ArchivioSchede::LeggiScheda(qint64 posizione, TSchedaFumetto& scheda)
{
    richiediAperto();
    if (posizione < 1)
        throw ErroreArchivio(QStringLiteral("La posizione %1 non è valida nell'archivio \"%2\".")
                                 .arg(posizione)
                                 .arg(m_percorso));
    errno = 0;
    if (LeggiTutto(m_fd, scheda.dati(), Dimensione, (posizione - 1) * Dimensione) != Dimensione)
        fallisci(QStringLiteral("leggere"), errno);
    m_corrente = posizione + 1;
}

void ArchivioSchede::leggiBlocco(qint64 posizione)
{
    const qint64 disponibili = ContaSchede() - posizione + 1;
    if (disponibili < 1)
        fallisci(QStringLiteral("leggere"), 0);
    const qint64 quante = std::min(disponibili, SchedePerBlocco);
    m_blocco.resize(quante * Dimensione);
    errno = 0;
    const qint64 letti = LeggiTutto(m_fd, m_blocco.data(), quante * Dimensione, (posizione - 1) * Dimensione);
    if (letti < Dimensione)
        fallisci(QStringLiteral("leggere"), letti < 0 ? errno : 0);
    m_primoBlocco = posizione;
    m_schedeBlocco = letti / Dimensione;
}

qint64 ArchivioSchede::LeggiProssima(TSchedaFumetto& scheda)
{
    richiediAperto();
    const qint64 posizione = m_corrente;
    if (posizione < m_primoBlocco || posizione >= m_primoBlocco + m_schedeBlocco)
        leggiBlocco(posizione);
    std::memcpy(scheda.dati(), m_blocco.data() + (posizione - m_primoBlocco) * Dimensione, Dimensione);
    m_corrente = posizione + 1;
    return posizione;
}

void ArchivioSchede::scriviA(qint64 offset, const TSchedaFumetto& scheda)
{
    // Whatever was read ahead may now be stale.
    m_schedeBlocco = 0;
    if (!ScriviTutto(m_fd, scheda.dati(), Dimensione, offset))
        fallisci(QStringLiteral("scrivere"), errno);
}

void ArchivioSchede::ScriviScheda(qint64 posizione, const TSchedaFumetto& scheda)
{
    const qint64 conteggio = ContaSchede();
    if (posizione < 1 || posizione > conteggio)
        throw ErroreArchivio(
            QStringLiteral("La scheda %1 non esiste nell'archivio \"%2\", che ne contiene %3.")
                .arg(posizione)
                .arg(m_percorso)
                .arg(conteggio));
    scriviA((posizione - 1) * Dimensione, scheda);
    m_corrente = posizione + 1;
}

qint64 ArchivioSchede::AccodaScheda(const TSchedaFumetto& scheda)
{
    richiediAperto();
    BloccoEsclusivo blocco(m_fd);
    if (!blocco.ottenuto())
        fallisci(QStringLiteral("bloccare"), errno);
    const qint64 nuova = ContaSchede() + 1;
    scriviA((nuova - 1) * Dimensione, scheda);
    m_conteggioNoto = nuova;
    return nuova;
}

void ArchivioSchede::ChiudiArchivio()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    m_schedeBlocco = 0;
    m_blocco.clear();
    m_blocco.shrink_to_fit();
    if (::close(fd) < 0 && errno != EINTR)
        fallisci(QStringLiteral("chiudere"), errno);
}
