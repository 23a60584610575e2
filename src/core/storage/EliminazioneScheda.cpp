#include "core/storage/EliminazioneScheda.h"

#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/FileGrezzo.h"
#include "core/storage/GiornaleScheda.h"
#include "core/storage/Persistenza.h"
#include "core/storage/TSchedaFumetto.h"
#include "core/storage/Testo.h"
#include "core/storage/VociCartella.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Passo = ArchivioSchede::Passo;

constexpr qint64 Dimensione = TSchedaFumetto::Dimensione;
constexpr char Marca[8] = {'A', 'L', 'B', 'O', 'E', 'L', 'I', '1'};
// BLAKE2b rather than the SHA-256 of a card's journal: the journal of the
// first of 100,000 cards holds 365 MB, which SHA-256 takes seconds to
// digest, five times as long, and the digest only has to tell a journal
// written whole from one a crash cut short or damaged.
constexpr auto AlgoritmoImpronta = QCryptographicHash::Blake2b_256;
constexpr int Impronta = 32;
// Mark, position, count and the lengths of the two names.
constexpr qint64 Intestazione = sizeof(Marca) + 8 + 8 + 4 + 4;
// A path or a name of the file system is never longer.
constexpr qint64 NomeMassimo = PATH_MAX;
// Cards copied at a time, about 3.7 MB: few system calls, little memory,
// even for the 100,000 cards after the first of a large collection.
constexpr qint64 SchedePerCopia = 1024;
// The deleted card's photo in the waiting folder: no photo's name.
const QString Accantonata = QStringLiteral("accantonata");

QByteArray Codificato(const QString& percorso)
{
    return QFile::encodeName(percorso);
}

bool Cartella(const QString& percorso)
{
    struct stat info;
    return ::lstat(Codificato(percorso).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Rinomina(const QString& da, const QString& a)
{
    return std::rename(Codificato(da).constData(), Codificato(a).constData()) == 0;
}

void AggiungiNumero(QByteArray& byte, quint64 valore, int quanti)
{
    for (int i = 0; i < quanti; ++i)
        byte.append(static_cast<char>(valore >> (8 * i)));
}

quint64 Numero(const char* byte, int quanti)
{
    quint64 valore = 0;
    for (int i = quanti - 1; i >= 0; --i)
        valore = valore << 8 | static_cast<std::uint8_t>(byte[i]);
    return valore;
}

} // namespace

QString EliminazioneScheda::percorsoGiornale(const QString& archivio)
{
    return GiornaleScheda::percorso(archivio, QStringLiteral(".eliminazione"));
}

EliminazioneScheda::EliminazioneScheda(const QString& archivio)
    : m_archivio(archivio), m_giornale(percorsoGiornale(archivio))
{}

EliminazioneScheda::~EliminazioneScheda()
{
    if (m_fdGiornale >= 0)
        ::close(m_fdGiornale);
}

void EliminazioneScheda::fallisci(const QString& cosa, int codiceErrore) const
{
    throw ErroreArchivio(QStringLiteral("Impossibile completare l'eliminazione della scheda %1 dall'archivio "
                                        "\"%2\": %3 (%4). L'eliminazione sarà completata alla prossima "
                                        "apertura dell'archivio.")
                             .arg(m_posizione)
                             .arg(m_archivio, cosa, ErroreArchivio::causa(codiceErrore)));
}

void EliminazioneScheda::fallisciGiornale(const QString& azione, int codiceErrore) const
{
    throw ErroreArchivio(QStringLiteral("Impossibile eliminare la scheda %1 dall'archivio \"%2\": %3 (%4).")
                             .arg(m_posizione)
                             .arg(m_archivio, azione, ErroreArchivio::causa(codiceErrore)));
}

QString EliminazioneScheda::cartellaAttesa() const
{
    return m_cartellaFoto + QStringLiteral("/.eliminazione_") + m_nome;
}

QString EliminazioneScheda::cartellaPronta() const
{
    return cartellaAttesa() + QStringLiteral(".pronta");
}

QString EliminazioneScheda::foto(qint64 posizione) const
{
    return m_cartellaFoto + QLatin1Char('/') +
           CartellaProgramma::nomeFoto(m_nome, QString::number(posizione));
}

void EliminazioneScheda::inizia(int fd, qint64 posizione, qint64 conteggio, const QString& cartellaFoto,
                                const QString& nomeRaccolta)
{
    m_posizione = posizione;
    m_conteggio = conteggio;
    m_cartellaFoto = QDir(cartellaFoto).absolutePath();
    m_nome = Rifila(nomeRaccolta);
    // The removal of a card's journal finished by this opening is on disk
    // before this journal is: replayed after the deletion, it would write
    // its card over the one that moved into its position.
    if (!Persistenza::sincronizzaCartellaDi(m_archivio))
        fallisciGiornale(QStringLiteral("impossibile scrivere nella cartella dell'archivio"), errno);
    preparaCartellaAttesa();
    scriviGiornale(fd);
    ArchivioSchede::segnala(Passo::GiornaleEliminazioneSincronizzato);
}

// Made before the journal, so that a photo folder that cannot take it stops
// the deletion while nothing has changed; a crash leaves it empty, and the
// next deletion takes it over.
void EliminazioneScheda::preparaCartellaAttesa() const
{
    if (!Cartella(m_cartellaFoto))
        return;
    for (const QString& cartella : {cartellaPronta(), cartellaAttesa()}) {
        if (::rmdir(Codificato(cartella).constData()) != 0 && errno != ENOENT)
            fallisciGiornale(QStringLiteral("la cartella \"%1\" non è vuota o non si può rimuovere")
                                 .arg(QDir::toNativeSeparators(cartella)),
                             errno);
    }
    if (::mkdir(Codificato(cartellaAttesa()).constData(), 0777) != 0 ||
        !Persistenza::sincronizzaCartella(m_cartellaFoto))
        fallisciGiornale(QStringLiteral("impossibile creare la cartella \"%1\"")
                             .arg(QDir::toNativeSeparators(cartellaAttesa())),
                         errno);
}

void EliminazioneScheda::scriviGiornale(int fd)
{
    const auto annulla = [this](int errore) {
        ::close(m_fdGiornale);
        m_fdGiornale = -1;
        ::unlink(Codificato(m_giornale).constData());
        ::rmdir(Codificato(cartellaAttesa()).constData());
        fallisciGiornale(QStringLiteral("impossibile scrivere il giornale \"%1\"").arg(m_giornale), errore);
    };
    // Made new, as a card's journal is: O_EXCL follows no link.
    m_fdGiornale = FileGrezzo::apri(m_giornale, O_RDWR | O_CREAT | O_EXCL, 0666);
    if (m_fdGiornale < 0 && errno == EEXIST && FileGrezzo::normale(m_giornale)) {
        ::unlink(Codificato(m_giornale).constData());
        m_fdGiornale = FileGrezzo::apri(m_giornale, O_RDWR | O_CREAT | O_EXCL, 0666);
    }
    if (m_fdGiornale < 0) {
        const int errore = errno;
        ::rmdir(Codificato(cartellaAttesa()).constData());
        fallisciGiornale(QStringLiteral("impossibile scrivere il giornale \"%1\"").arg(m_giornale), errore);
    }

    QCryptographicHash impronta(AlgoritmoImpronta);
    QByteArray byte(Marca, sizeof(Marca));
    AggiungiNumero(byte, m_posizione, 8);
    AggiungiNumero(byte, m_conteggio, 8);
    const QByteArray cartella = Codificato(m_cartellaFoto);
    const QByteArray nome = Codificato(m_nome);
    AggiungiNumero(byte, cartella.size(), 4);
    AggiungiNumero(byte, nome.size(), 4);
    byte += cartella + nome;
    m_inizioSchede = byte.size();
    impronta.addData(byte);
    if (!FileGrezzo::scriviTutto(m_fdGiornale, byte.constData(), byte.size(), 0))
        annulla(errno);
    std::vector<char> blocco(SchedePerCopia * Dimensione);
    for (qint64 prima = m_posizione + 1; prima <= m_conteggio; prima += SchedePerCopia) {
        const qint64 quanti = std::min(SchedePerCopia, m_conteggio - prima + 1) * Dimensione;
        errno = 0;
        if (FileGrezzo::leggiTutto(fd, blocco.data(), quanti, (prima - 1) * Dimensione) != quanti)
            annulla(errno);
        impronta.addData(QByteArrayView(blocco.data(), quanti));
        if (!FileGrezzo::scriviTutto(m_fdGiornale, blocco.data(), quanti,
                                     m_inizioSchede + (prima - m_posizione - 1) * Dimensione))
            annulla(errno);
    }
    const QByteArray fine = impronta.result();
    if (!FileGrezzo::scriviTutto(m_fdGiornale, fine.constData(), fine.size(),
                                 m_inizioSchede + (m_conteggio - m_posizione) * Dimensione) ||
        !Persistenza::sincronizzaDati(m_fdGiornale) || !Persistenza::sincronizzaCartellaDi(m_giornale))
        annulla(errno);
}

bool EliminazioneScheda::trova(qint64 conteggio)
{
    // Never through a link, nor anything but a file: the journal is one the
    // program made.
    m_fdGiornale = FileGrezzo::apri(m_giornale, O_RDONLY | O_NOFOLLOW);
    if (m_fdGiornale < 0)
        return false;
    struct stat info;
    QByteArray intestazione(Intestazione + 2 * NomeMassimo, Qt::Uninitialized);
    const qint64 letti =
        ::fstat(m_fdGiornale, &info) == 0 && S_ISREG(info.st_mode)
            ? FileGrezzo::leggiTutto(m_fdGiornale, intestazione.data(), intestazione.size(), 0)
            : -1;
    const auto scarta = [this] {
        ::close(m_fdGiornale);
        m_fdGiornale = -1;
        return false;
    };
    if (letti < 0)
        return scarta();
    intestazione.truncate(letti);
    if (letti < Intestazione || std::memcmp(intestazione.constData(), Marca, sizeof(Marca)) != 0) {
        rimuoviGiornale();
        return scarta();
    }
    const char* byte = intestazione.constData() + sizeof(Marca);
    m_posizione = static_cast<qint64>(Numero(byte, 8));
    m_conteggio = static_cast<qint64>(Numero(byte + 8, 8));
    const auto lunghezzaCartella = static_cast<qint64>(Numero(byte + 16, 4));
    const auto lunghezzaNome = static_cast<qint64>(Numero(byte + 20, 4));
    const bool coerente = m_posizione >= 1 && m_posizione <= m_conteggio &&
                          m_conteggio - m_posizione <= info.st_size / Dimensione &&
                          lunghezzaCartella <= NomeMassimo && lunghezzaNome <= NomeMassimo &&
                          letti >= Intestazione + lunghezzaCartella + lunghezzaNome;
    m_inizioSchede = Intestazione + lunghezzaCartella + lunghezzaNome;
    // The count is checked against the journal's own size before anything
    // is multiplied by it.
    if (!coerente || info.st_size != m_inizioSchede + (m_conteggio - m_posizione) * Dimensione + Impronta) {
        rimuoviGiornale();
        return scarta();
    }
    m_cartellaFoto = QFile::decodeName(intestazione.mid(Intestazione, lunghezzaCartella));
    m_nome = QFile::decodeName(intestazione.mid(Intestazione + lunghezzaCartella, lunghezzaNome));

    QCryptographicHash impronta(AlgoritmoImpronta);
    std::vector<char> blocco(SchedePerCopia * Dimensione);
    const qint64 daVerificare = info.st_size - Impronta;
    for (qint64 fatti = 0; fatti < daVerificare;) {
        const qint64 quanti = std::min<qint64>(blocco.size(), daVerificare - fatti);
        if (FileGrezzo::leggiTutto(m_fdGiornale, blocco.data(), quanti, fatti) != quanti)
            return scarta();
        impronta.addData(QByteArrayView(blocco.data(), quanti));
        fatti += quanti;
    }
    char attesa[Impronta];
    if (FileGrezzo::leggiTutto(m_fdGiornale, attesa, Impronta, daVerificare) != Impronta)
        return scarta();
    // Cut short or damaged, it was being written when the deletion stopped:
    // nothing had been touched yet. A file of another count is not the one
    // the deletion was made on.
    if (impronta.result() != QByteArrayView(attesa, Impronta) ||
        (conteggio != m_conteggio && conteggio != m_conteggio - 1)) {
        rimuoviGiornale();
        return scarta();
    }
    return true;
}

QString EliminazioneScheda::completa(int fd)
{
    rimuoviMiniature();
    // Phase A is over once the photos are ready, or once the file is shorter:
    // it is cut only after they were, and once the photos have gone back
    // the ready folder is gone too.
    struct stat info;
    if (::fstat(fd, &info) != 0)
        fallisci(QStringLiteral("impossibile leggere il file"), errno);
    if (!Cartella(cartellaPronta()) && info.st_size / Dimensione == m_conteggio && Cartella(m_cartellaFoto))
        spostaInAttesa();
    riscriviSchede(fd);
    const QString accantonate = riportaFoto();
    rimuoviGiornale();
    if (!Persistenza::sincronizzaCartellaDi(m_giornale))
        fallisci(QStringLiteral("impossibile rimuovere il giornale \"%1\"").arg(m_giornale), errno);
    ArchivioSchede::segnala(Passo::GiornaleEliminazioneRimosso);
    return accantonate;
}

void EliminazioneScheda::rimuoviMiniature() const
{
    const QString cartella = CartellaProgramma::cartellaMiniature(m_cartellaFoto);
    if (!Cartella(cartella))
        return;
    for (qint64 posizione = m_posizione; posizione <= m_conteggio; ++posizione) {
        const QString miniatura = cartella + QLatin1Char('/') +
                                  CartellaProgramma::nomeMiniatura(m_nome, QString::number(posizione));
        if (::unlink(Codificato(miniatura).constData()) != 0 && errno != ENOENT)
            fallisci(QStringLiteral("impossibile rimuovere la miniatura \"%1\"").arg(miniatura), errno);
    }
    if (!Persistenza::sincronizzaCartella(cartella))
        fallisci(QStringLiteral("impossibile scrivere nella cartella \"%1\"").arg(cartella), errno);
    ArchivioSchede::segnala(Passo::MiniatureRimosse);
}

void EliminazioneScheda::spostaInAttesa() const
{
    const QString attesa = cartellaAttesa();
    if (::mkdir(Codificato(attesa).constData(), 0777) != 0 && errno != EEXIST)
        fallisci(QStringLiteral("impossibile creare la cartella \"%1\"").arg(attesa), errno);
    for (qint64 posizione = m_posizione; posizione <= m_conteggio; ++posizione) {
        const QString nuovo = posizione == m_posizione
                                  ? Accantonata
                                  : CartellaProgramma::nomeFoto(m_nome, QString::number(posizione - 1));
        if (Rinomina(foto(posizione), attesa + QLatin1Char('/') + nuovo)) {
            ArchivioSchede::segnala(Passo::FotoInAttesa);
        } else if (errno != ENOENT) {
            fallisci(QStringLiteral("impossibile spostare la foto \"%1\"").arg(foto(posizione)), errno);
        }
    }
    if (!Persistenza::sincronizzaCartella(attesa) || !Persistenza::sincronizzaCartella(m_cartellaFoto) ||
        !Rinomina(attesa, cartellaPronta()) || !Persistenza::sincronizzaCartella(m_cartellaFoto))
        fallisci(QStringLiteral("impossibile scrivere nella cartella \"%1\"").arg(attesa), errno);
    ArchivioSchede::segnala(Passo::FotoPronte);
}

void EliminazioneScheda::riscriviSchede(int fd) const
{
    std::vector<char> blocco(SchedePerCopia * Dimensione);
    for (qint64 prima = m_posizione; prima < m_conteggio; prima += SchedePerCopia) {
        const qint64 quanti = std::min(SchedePerCopia, m_conteggio - prima) * Dimensione;
        errno = 0;
        if (FileGrezzo::leggiTutto(m_fdGiornale, blocco.data(), quanti,
                                   m_inizioSchede + (prima - m_posizione) * Dimensione) != quanti)
            fallisci(QStringLiteral("impossibile leggere il giornale \"%1\"").arg(m_giornale), errno);
        if (!FileGrezzo::scriviTutto(fd, blocco.data(), quanti, (prima - 1) * Dimensione))
            fallisci(QStringLiteral("impossibile scrivere le schede"), errno);
    }
    ArchivioSchede::segnala(Passo::SchedeRiscritte);
    if (::ftruncate(fd, (m_conteggio - 1) * Dimensione) != 0 || !Persistenza::sincronizzaDati(fd))
        fallisci(QStringLiteral("impossibile accorciare il file"), errno);
    ArchivioSchede::segnala(Passo::ArchivioAccorciato);
}

QString EliminazioneScheda::riportaFoto() const
{
    const QString pronta = cartellaPronta();
    if (!Cartella(pronta))
        return {};
    QStringList voci;
    if (!VociCartella::leggi(pronta, voci))
        fallisci(QStringLiteral("impossibile leggere la cartella \"%1\"").arg(pronta), errno);
    QString accantonate;
    for (const QString& voce : std::as_const(voci)) {
        const QString file = pronta + QLatin1Char('/') + voce;
        QString destinazione = m_cartellaFoto + QLatin1Char('/') + voce;
        if (voce == Accantonata) {
            accantonate =
                CartellaProgramma::creaCartellaAccantonate(m_cartellaFoto, QDateTime::currentDateTime());
            if (accantonate.isEmpty())
                fallisci(QStringLiteral("impossibile creare una cartella in \"%1\"").arg(m_cartellaFoto),
                         errno);
            destinazione = accantonate + QLatin1Char('/') +
                           CartellaProgramma::nomeFoto(m_nome, QString::number(m_posizione));
        }
        if (!Rinomina(file, destinazione) ||
            (!accantonate.isEmpty() && voce == Accantonata && !Persistenza::sincronizzaCartella(accantonate)))
            fallisci(QStringLiteral("impossibile spostare la foto \"%1\"").arg(file), errno);
        ArchivioSchede::segnala(voce == Accantonata ? Passo::FotoAccantonata : Passo::FotoRiportata);
    }
    // Gone, and synced, before the journal goes: a journal that comes back
    // after a crash then finds the file shorter and no photo to move.
    if (!Persistenza::sincronizzaCartella(pronta) || ::rmdir(Codificato(pronta).constData()) != 0 ||
        !Persistenza::sincronizzaCartella(m_cartellaFoto))
        fallisci(QStringLiteral("impossibile scrivere nella cartella \"%1\"").arg(m_cartellaFoto), errno);
    ArchivioSchede::segnala(Passo::CartellaProntaRimossa);
    return accantonate;
}

// Not synced here: completa syncs it once the deletion is done, and a
// journal found damaged is dropped again should it come back.
void EliminazioneScheda::rimuoviGiornale()
{
    ::unlink(Codificato(m_giornale).constData());
}
