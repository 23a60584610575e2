#include "core/storage/ArchivioSchede.h"

#include "core/storage/AccodamentoSchede.h"
#include "core/storage/BloccoFile.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/EliminazioneScheda.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/FileGrezzo.h"
#include "core/storage/GiornaleScheda.h"
#include "core/storage/Persistenza.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 Dimensione = TSchedaFumetto::Dimensione;

ArchivioSchede::Sonda& SondaAttiva()
{
    static ArchivioSchede::Sonda sonda;
    return sonda;
}

void Segnala(ArchivioSchede::Passo passo)
{
    if (const ArchivioSchede::Sonda& sonda = SondaAttiva())
        sonda(passo);
}

struct RegistroAvvisi
{
    QMutex mutex;
    ArchivioSchede::Avvisi destinatario;
    // Each file once: a scan opens its file again for every page it reads.
    QSet<QString> avvisati;
};

RegistroAvvisi& AvvisiAttivi()
{
    static RegistroAvvisi avvisi;
    return avvisi;
}

void Avvisa(const QString& percorso, const QString& testo)
{
    RegistroAvvisi& avvisi = AvvisiAttivi();
    QMutexLocker blocco(&avvisi.mutex);
    if (avvisi.destinatario && !avvisi.avvisati.contains(percorso)) {
        avvisi.avvisati.insert(percorso);
        avvisi.destinatario(testo);
    }
}

} // namespace

void ArchivioSchede::impostaSonda(Sonda sonda)
{
    SondaAttiva() = std::move(sonda);
}

void ArchivioSchede::segnala(Passo passo)
{
    Segnala(passo);
}

void ArchivioSchede::impostaAvvisi(Avvisi destinatario)
{
    RegistroAvvisi& avvisi = AvvisiAttivi();
    QMutexLocker blocco(&avvisi.mutex);
    avvisi.destinatario = std::move(destinatario);
    avvisi.avvisati.clear();
}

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

void ArchivioSchede::fallisciGiornale(const QString& azione, int codiceErrore) const
{
    throw ErroreArchivio(QStringLiteral("Impossibile %1 il giornale dell'archivio \"%2\": %3.")
                             .arg(azione, m_percorso, ErroreArchivio::causa(codiceErrore)));
}

void ArchivioSchede::richiediAperto() const
{
    if (m_fd < 0)
        throw ErroreArchivio(QStringLiteral("L'archivio non è aperto."));
}

void ArchivioSchede::richiediScrittura() const
{
    richiediAperto();
    if (m_modo == Modo::SolaLettura)
        throw ErroreArchivio(QStringLiteral("L'archivio \"%1\" è aperto in sola lettura.").arg(m_percorso));
}

void ArchivioSchede::verificaPosizione(qint64 posizione, qint64 conteggio) const
{
    // Checked before any offset is computed from it: a position beyond the
    // count may be large enough to overflow.
    if (posizione >= 1 && posizione <= conteggio)
        return;
    throw ErroreArchivio(QStringLiteral("La scheda %1 non esiste nell'archivio \"%2\", che ne contiene %3.")
                             .arg(posizione)
                             .arg(m_percorso)
                             .arg(conteggio));
}

void ArchivioSchede::ApriArchivio(const QString& percorso, Modo modo)
{
    ChiudiArchivio();
    m_percorso = percorso;
    m_modo = modo;
    m_lunghezzaLetta = -1;
    bool creato = false;
    int fd;
    if (modo == Modo::SolaLettura) {
        fd = FileGrezzo::apri(percorso, O_RDONLY);
    } else {
        // Opening and creating apart tell whether the file is new: its folder
        // then needs a sync, and a journal beside it is a leftover of an older
        // file of the same name.
        do {
            fd = FileGrezzo::apri(percorso, O_RDWR);
            if (fd >= 0 || errno != ENOENT)
                break;
            fd = FileGrezzo::apri(percorso, O_RDWR | O_CREAT | O_EXCL, 0666);
            creato = fd >= 0;
        } while (fd < 0 && errno == EEXIST);
    }
    if (fd < 0) {
        const int errore = errno;
        if (errore == ENOENT && QFileInfo(percorso).absoluteDir().exists())
            throw ErroreArchivio(
                QStringLiteral("Impossibile aprire l'archivio \"%1\": il file non esiste.").arg(percorso));
        fallisci(QStringLiteral("aprire"), errore);
    }
    m_fd = fd;
    try {
        preparaApertura(creato);
    } catch (...) {
        ::close(m_fd);
        m_fd = -1;
        throw;
    }
}

void ArchivioSchede::preparaApertura(bool creato)
{
    struct stat info;
    if (::fstat(m_fd, &info) < 0)
        fallisci(QStringLiteral("aprire"), errno);
    if (S_ISDIR(info.st_mode))
        fallisci(QStringLiteral("aprire"), EISDIR);
    if (!S_ISREG(info.st_mode))
        throw ErroreArchivio(
            QStringLiteral("Impossibile aprire l'archivio \"%1\": non è un file.").arg(m_percorso));
    if (creato && !Persistenza::sincronizzaCartellaDi(m_percorso))
        fallisci(QStringLiteral("creare"), errno);

    BloccoFile blocco;
    // Some file systems (NFS) lock a file opened for reading only shared;
    // that keeps writers out just as well.
    m_esclusivo = blocco.prendi(m_fd, LOCK_EX);
    if (!m_esclusivo && !(m_modo == Modo::SolaLettura && errno == EBADF && blocco.prendi(m_fd, LOCK_SH)))
        fallisci(QStringLiteral("bloccare"), errno);
    if (creato) {
        rimuoviGiornale();
        ::unlink(QFile::encodeName(EliminazioneScheda::percorsoGiornale(m_percorso)).constData());
        ::unlink(QFile::encodeName(AccodamentoSchede::percorsoGiornale(m_percorso)).constData());
    } else {
        riprendiSospesi();
    }
    m_corrente = 1;
    m_schedeBlocco = 0;
    m_conteggioNoto = dimensioneFile() / Dimensione;
}

// Called with the file locked, so no write is under way. An append holds the
// lock until it has finished or undone itself, and begins only once the
// others are done, so its journal is never beside another: it goes first. A
// deletion then: the card journal is never left beside one.
void ArchivioSchede::riprendiSospesi()
{
    riprendiAccodamento();
    riprendiEliminazione();
    riprendiGiornale();
}

// The cards an append had written when it stopped were never reported
// added: they go, and the file is as it was before.
void ArchivioSchede::riprendiAccodamento()
{
    const std::optional<qint64> lunghezza = AccodamentoSchede::trova(m_percorso, dimensioneFile());
    if (!lunghezza)
        return;
    m_schedeBlocco = 0;
    // Only a lock that keeps readers out lets the file be cut under them.
    const int fd = m_esclusivo ? descrittoreScrittura() : -1;
    if (fd >= 0) {
        const bool fatto = AccodamentoSchede::ripristina(m_percorso, fd, *lunghezza);
        const int errore = errno;
        if (fd != m_fd)
            ::close(fd);
        if (fatto)
            return;
        errno = errore;
    }
    if (m_modo == Modo::LetturaScrittura)
        throw ErroreArchivio(
            QStringLiteral("Impossibile annullare l'aggiunta di schede interrotta nell'archivio \"%1\": %2.")
                .arg(m_percorso, ErroreArchivio::causa(errno)));
    // Reading without the right to write: the cards of the append are not
    // shown, as they were never added.
    m_lunghezzaLetta = *lunghezza;
}

// Called with the file locked, so no write is under way: a journal found here
// belongs to a write that stopped before removing it.
void ArchivioSchede::riprendiGiornale()
{
    const QString percorsoGiornale = GiornaleScheda::percorso(m_percorso);
    // Never through a link: the journal is a file the program itself made.
    const int fd = FileGrezzo::apri(percorsoGiornale, O_RDONLY | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT)
            return;
        if (errno == ELOOP) {
            avvisaGiornaleEstraneo();
            return;
        }
        fallisciGiornale(QStringLiteral("leggere"), errno);
    }
    // A folder, a FIFO or a device under the journal's name was put there by
    // someone else and holds no write of this program: the cards are read as
    // the file has them.
    struct stat info;
    if (::fstat(fd, &info) < 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        avvisaGiornaleEstraneo();
        return;
    }
    // One byte more than a journal holds tells a longer file from a journal.
    QByteArray byte(GiornaleScheda::Dimensione + 1, Qt::Uninitialized);
    const qint64 letti = FileGrezzo::leggiTutto(fd, byte.data(), byte.size(), 0);
    const int errore = errno;
    ::close(fd);
    if (letti < 0)
        fallisciGiornale(QStringLiteral("leggere"), errore);
    byte.truncate(letti);

    TSchedaFumetto scheda;
    const std::optional<qint64> posizione = GiornaleScheda::decodifica(byte, scheda);
    const qint64 conteggio = dimensioneFile() / Dimensione;
    // A journal cut short was being written when the write stopped: its card
    // was not touched yet and is whole. One for a position past the end
    // belongs to no write of this file.
    if (!posizione || *posizione > conteggio + 1) {
        rimuoviGiornale();
        return;
    }
    if (riscrivi(*posizione, scheda)) {
        rimuoviGiornale();
        return;
    }
    if (m_modo == Modo::LetturaScrittura)
        throw ErroreArchivio(
            QStringLiteral("Impossibile completare l'ultima scrittura dell'archivio \"%1\": %2.")
                .arg(m_percorso, ErroreArchivio::causa(errno)));
    // Reading without the right to write: the journal's card is read in place
    // of the one in the file, which may be torn.
    if (*posizione <= conteggio) {
        m_posizioneSovrapposta = *posizione;
        m_sovrapposta = scheda;
    }
}

void ArchivioSchede::avvisaGiornaleEstraneo() const
{
    Avvisa(m_percorso,
           QStringLiteral(
               "Il giornale dell'archivio \"%1\", \"%2\", non è un file ed è stato ignorato: le schede "
               "si possono leggere, ma per salvarle occorre rimuoverlo.")
               .arg(m_percorso, GiornaleScheda::percorso(m_percorso)));
}

int ArchivioSchede::descrittoreScrittura() const
{
    if (m_modo == Modo::LetturaScrittura)
        return m_fd;
    const int fd = FileGrezzo::apri(m_percorso, O_RDWR);
    if (fd < 0)
        return -1;
    // The name may meanwhile stand for another file.
    struct stat questo, quello;
    if (::fstat(m_fd, &questo) < 0 || ::fstat(fd, &quello) < 0 || questo.st_dev != quello.st_dev ||
        questo.st_ino != quello.st_ino) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

// Called with the file locked: a deletion journal found here belongs to a
// deletion that stopped before its end, and is carried to it before any card
// is read.
void ArchivioSchede::riprendiEliminazione()
{
    EliminazioneScheda eliminazione(m_percorso);
    if (!eliminazione.trova(dimensioneFile() / Dimensione))
        return;
    // Cards half moved up would read torn, and photos half moved would show
    // on the wrong cards: better none. Only a lock that keeps readers out
    // lets the deletion go on.
    const int fd = m_esclusivo ? descrittoreScrittura() : -1;
    if (fd < 0)
        throw ErroreArchivio(
            QStringLiteral("Impossibile leggere l'archivio \"%1\": l'eliminazione di una scheda è stata "
                           "interrotta, e per completarla occorre aprire l'archivio con il permesso di "
                           "scrivere nella sua cartella e in quella delle foto.")
                .arg(m_percorso));
    m_schedeBlocco = 0;
    try {
        eliminazione.completa(fd);
    } catch (...) {
        if (fd != m_fd)
            ::close(fd);
        throw;
    }
    if (fd != m_fd)
        ::close(fd);
}

bool ArchivioSchede::riscrivi(qint64 posizione, const TSchedaFumetto& scheda)
{
    const int fd = descrittoreScrittura();
    if (fd < 0)
        return false;
    m_schedeBlocco = 0;
    const bool fatto = FileGrezzo::scriviTutto(fd, scheda.dati(), Dimensione, (posizione - 1) * Dimensione) &&
                       Persistenza::sincronizzaDati(fd);
    const int errore = errno;
    if (fd != m_fd)
        ::close(fd);
    errno = errore;
    return fatto;
}

// The removal is not synced. Should a power cut undo it, the next opening
// writes the journal's card in place once more, which changes nothing, as
// the card is already there; and any later write replaces the journal, and
// syncs the folder, before it touches a card.
void ArchivioSchede::rimuoviGiornale()
{
    ::unlink(QFile::encodeName(GiornaleScheda::percorso(m_percorso)).constData());
}

void ArchivioSchede::scriviGiornale(const QString& percorso, QByteArrayView byte,
                                    const QString& rimedio) const
{
    // Made new each time: O_EXCL follows no link and opens no file someone
    // else put there, so a write puts nothing outside its journal. The one
    // the last opening replayed is normally gone; a file left since is
    // removed once.
    const QByteArray nome = QFile::encodeName(percorso);
    int fd = FileGrezzo::apri(percorso, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno == EEXIST && FileGrezzo::normale(percorso)) {
        ::unlink(nome.constData());
        fd = FileGrezzo::apri(percorso, O_WRONLY | O_CREAT | O_EXCL, 0666);
    }
    if (fd < 0 && errno == EEXIST)
        throw ErroreArchivio(
            QStringLiteral("Impossibile scrivere il giornale dell'archivio \"%1\": \"%2\" non è un file. "
                           "Rimuoverlo e %3.")
                .arg(m_percorso, percorso, rimedio));
    if (fd < 0)
        fallisciGiornale(QStringLiteral("scrivere"), errno);
    bool fatto = FileGrezzo::scriviTutto(fd, byte.data(), byte.size(), 0) && Persistenza::sincronizzaDati(fd);
    int errore = errno;
    if (::close(fd) < 0 && errno != EINTR && fatto) {
        fatto = false;
        errore = errno;
    }
    // The journal's name must be on disk too before any card is touched.
    if (fatto && !Persistenza::sincronizzaCartellaDi(m_percorso)) {
        fatto = false;
        errore = errno;
    }
    if (!fatto) {
        ::unlink(nome.constData());
        fallisciGiornale(QStringLiteral("scrivere"), errore);
    }
}

void ArchivioSchede::scriviConGiornale(qint64 posizione, const TSchedaFumetto& scheda,
                                       qint64 dimensioneDaRipristinare)
{
    scriviGiornale(GiornaleScheda::percorso(m_percorso), GiornaleScheda::codifica(posizione, scheda),
                   QStringLiteral("salvare di nuovo"));
    Segnala(Passo::GiornaleSincronizzato);

    m_schedeBlocco = 0; // whatever was read ahead may now be stale
    bool scritta = FileGrezzo::scriviTutto(m_fd, scheda.dati(), Dimensione, (posizione - 1) * Dimensione);
    if (scritta) {
        Segnala(Passo::SchedaScritta);
        scritta = Persistenza::sincronizzaDati(m_fd);
    }
    if (!scritta) {
        const int errore = errno;
        // A failed append is undone, so that it does not come back at the
        // next opening. A failed overwrite may have torn the card: its
        // journal stays for the next opening to finish.
        if (dimensioneDaRipristinare >= 0 && ::ftruncate(m_fd, dimensioneDaRipristinare) == 0 &&
            Persistenza::sincronizzaDati(m_fd))
            rimuoviGiornale();
        fallisci(QStringLiteral("scrivere"), errore);
    }
    Segnala(Passo::SchedaSincronizzata);
    rimuoviGiornale();
}

qint64 ArchivioSchede::dimensioneFile()
{
    richiediAperto();
    struct stat info;
    if (::fstat(m_fd, &info) < 0)
        fallisci(QStringLiteral("leggere"), errno);
    return m_lunghezzaLetta >= 0 ? std::min<qint64>(info.st_size, m_lunghezzaLetta) : info.st_size;
}

qint64 ArchivioSchede::ContaSchede()
{
    m_conteggioNoto = dimensioneFile() / Dimensione;
    return m_conteggioNoto;
}

bool ArchivioSchede::FineArchivio()
{
    richiediAperto();
    // Look at the file again only when a scan reaches the count last seen, so
    // a scan costs no system call per card. A file another process shortened
    // meanwhile, deleting a card, fails the read that goes past its end.
    if (m_corrente <= m_conteggioNoto)
        return false;
    return m_corrente > ContaSchede();
}

void ArchivioSchede::sovrapponi(qint64 prima, qint64 quante, std::uint8_t* dati) const
{
    if (m_posizioneSovrapposta >= prima && m_posizioneSovrapposta < prima + quante)
        std::memcpy(dati + (m_posizioneSovrapposta - prima) * Dimensione, m_sovrapposta.dati(), Dimensione);
}

void ArchivioSchede::LeggiScheda(qint64 posizione, TSchedaFumetto& scheda)
{
    richiediAperto();
    rilasciaMappatura();
    BloccoFile blocco;
    if (!blocco.prendi(m_fd, LOCK_SH))
        fallisci(QStringLiteral("bloccare"), errno);
    verificaPosizione(posizione, ContaSchede());
    errno = 0;
    if (FileGrezzo::leggiTutto(m_fd, scheda.dati(), Dimensione, (posizione - 1) * Dimensione) != Dimensione)
        fallisci(QStringLiteral("leggere"), errno);
    sovrapponi(posizione, 1, scheda.dati());
    m_corrente = posizione + 1;
}

void ArchivioSchede::copiaBlocco(qint64 posizione)
{
    rilasciaMappatura();
    BloccoFile blocco;
    if (!blocco.prendi(m_fd, LOCK_SH))
        fallisci(QStringLiteral("bloccare"), errno);
    const qint64 disponibili = ContaSchede() - posizione + 1;
    if (posizione < 1 || disponibili < 1)
        fallisci(QStringLiteral("leggere"), 0);
    const qint64 quante = std::min(disponibili, SchedePerBlocco);
    m_blocco.resize(quante * Dimensione);
    errno = 0;
    const qint64 letti =
        FileGrezzo::leggiTutto(m_fd, m_blocco.data(), quante * Dimensione, (posizione - 1) * Dimensione);
    if (letti < Dimensione)
        fallisci(QStringLiteral("leggere"), letti < 0 ? errno : 0);
    m_primoBlocco = posizione;
    m_schedeBlocco = letti / Dimensione;
    sovrapponi(m_primoBlocco, m_schedeBlocco, m_blocco.data());
}

qint64 ArchivioSchede::LeggiProssima(TSchedaFumetto& scheda)
{
    richiediAperto();
    const qint64 posizione = m_corrente;
    if (posizione < m_primoBlocco || posizione >= m_primoBlocco + m_schedeBlocco)
        copiaBlocco(posizione);
    std::memcpy(scheda.dati(), m_blocco.data() + (posizione - m_primoBlocco) * Dimensione, Dimensione);
    m_corrente = posizione + 1;
    return posizione;
}

ArchivioSchede::Schede ArchivioSchede::LeggiBlocco()
{
    if (rilasciaMappatura())
        throw ErroreArchivio(
            QStringLiteral(
                "Impossibile leggere l'archivio \"%1\": un altro programma lo ha accorciato durante "
                "la lettura.")
                .arg(m_percorso));
    if (FineArchivio())
        return {nullptr, m_corrente, 0};
    const qint64 posizione = m_corrente;
    // Cards a card-by-card scan already read ahead come from there.
    const bool giaLette = posizione >= m_primoBlocco && posizione < m_primoBlocco + m_schedeBlocco;
    if (!giaLette) {
        if (const qint64 mappate = mappaBlocco(posizione)) {
            m_corrente = posizione + mappate;
            return {m_mappatura.dati(), posizione, mappate};
        }
        copiaBlocco(posizione);
    }
    const qint64 salto = posizione - m_primoBlocco;
    const qint64 quante = m_schedeBlocco - salto;
    m_corrente = posizione + quante;
    return {m_blocco.data() + salto * Dimensione, posizione, quante};
}

// Maps the cards from posizione on and keeps the file locked for reading
// while they are looked at: in a mapping, a card written meanwhile would
// change under the reader's eyes. They are read the usual way when the file
// cannot be mapped, or when one of them must read as the journal has it. Returns how many cards were mapped,
// 0 for the usual way.
qint64 ArchivioSchede::mappaBlocco(qint64 posizione)
{
    BloccoFile blocco;
    if (!blocco.prendi(m_fd, LOCK_SH))
        fallisci(QStringLiteral("bloccare"), errno);
    const qint64 quante = std::min(ContaSchede() - posizione + 1, SchedePerMappatura);
    if (quante < 1 || (m_posizioneSovrapposta >= posizione && m_posizioneSovrapposta < posizione + quante) ||
        !m_mappatura.mappa(m_fd, (posizione - 1) * Dimensione, quante * Dimensione))
        return 0;
    blocco.trattieni();
    return quante;
}

// Ends the look at the mapped cards and lets writers in again; true when
// another program shortened the file meanwhile.
bool ArchivioSchede::rilasciaMappatura()
{
    if (!m_mappatura.dati())
        return false;
    const bool troncata = m_mappatura.troncata();
    m_mappatura.libera();
    ::flock(m_fd, LOCK_UN);
    return troncata;
}

void ArchivioSchede::bloccaPerScrivere(BloccoFile& blocco)
{
    richiediScrittura();
    rilasciaMappatura();
    if (!blocco.prendi(m_fd, LOCK_EX))
        fallisci(QStringLiteral("bloccare"), errno);
    // A change that another process left unfinished comes first: this one
    // builds on the cards it leaves, and its journal would stand beside the
    // other's.
    riprendiSospesi();
}

void ArchivioSchede::ScriviScheda(qint64 posizione, const TSchedaFumetto& scheda)
{
    BloccoFile blocco;
    bloccaPerScrivere(blocco);
    verificaPosizione(posizione, ContaSchede());
    scriviConGiornale(posizione, scheda, -1);
    m_corrente = posizione + 1;
}

qint64 ArchivioSchede::AccodaScheda(const TSchedaFumetto& scheda)
{
    // Count and write under one lock, so two processes appending at once
    // each get their own position.
    BloccoFile blocco;
    bloccaPerScrivere(blocco);
    const qint64 dimensione = dimensioneFile();
    const qint64 nuova = dimensione / Dimensione + 1;
    scriviConGiornale(nuova, scheda, dimensione);
    m_conteggioNoto = nuova;
    return nuova;
}

ArchivioSchede::Eliminata ArchivioSchede::EliminaScheda(qint64 posizione, const QString& nomeRaccolta)
{
    // One lock from the first read to the last move, so no other process
    // sees the cards or the photos half moved.
    BloccoFile blocco;
    bloccaPerScrivere(blocco);
    const qint64 conteggio = ContaSchede();
    verificaPosizione(posizione, conteggio);
    Eliminata eliminata;
    errno = 0;
    if (FileGrezzo::leggiTutto(m_fd, eliminata.scheda.dati(), Dimensione, (posizione - 1) * Dimensione) !=
        Dimensione)
        fallisci(QStringLiteral("leggere"), errno);
    m_schedeBlocco = 0;
    EliminazioneScheda eliminazione(m_percorso);
    eliminazione.inizia(m_fd, posizione, conteggio, CartellaProgramma::cartellaFoto(), nomeRaccolta);
    eliminata.cartellaFoto = eliminazione.completa(m_fd);
    m_conteggioNoto = conteggio - 1;
    m_corrente = posizione;
    return eliminata;
}

void ArchivioSchede::ChiudiArchivio()
{
    if (m_fd < 0)
        return;
    rilasciaMappatura();
    const int fd = m_fd;
    m_fd = -1;
    m_schedeBlocco = 0;
    m_posizioneSovrapposta = 0;
    m_lunghezzaLetta = -1;
    m_blocco.clear();
    m_blocco.shrink_to_fit();
    if (::close(fd) < 0 && errno != EINTR)
        fallisci(QStringLiteral("chiudere"), errno);
}
