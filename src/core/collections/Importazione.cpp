#include "core/collections/Importazione.h"

#include "core/collections/ColonneImportazione.h"
#include "core/collections/ErroreImportazione.h"
#include "core/collections/FileSorgente.h"
#include "core/collections/FotoRimaste.h"
#include "core/collections/LettoreCsv.h"
#include "core/collections/LettoreXls.h"
#include "core/collections/LettoreXlsx.h"
#include "core/collections/Raccolte.h"
#include "core/storage/AccodamentoSchede.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/CampiObbligatori.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/GiornaleScheda.h"
#include "core/storage/LettereAZ.h"
#include "core/storage/Persistenza.h"
#include "core/storage/TSchedaFumetto.h"
#include "core/storage/Testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Codifica = LettoreRighe::Codifica;

constexpr int CampoMancante = static_cast<int>(Campo::Mancante);

bool Bianca(QByteArrayView cella)
{
    return std::all_of(cella.begin(), cella.end(),
                       [](char c) { return static_cast<std::uint8_t>(c) <= 0x20; });
}

bool Vuota(const std::vector<QByteArrayView>& celle)
{
    return std::all_of(celle.begin(), celle.end(), Bianca);
}

// The code point of the UTF-8 sequence at p, which moves past it. The readers
// hand on valid UTF-8 only; a stray byte all the same is one unknown character.
char32_t ProssimoCarattere(const std::uint8_t*& p, const std::uint8_t* fine)
{
    const std::uint8_t c = *p++;
    int seguito = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (seguito < 0 || fine - p < seguito)
        return 0xFFFD;
    char32_t codice = c & (0x3F >> seguito);
    for (; seguito > 0; --seguito) {
        if ((*p & 0xC0) != 0x80)
            return 0xFFFD;
        codice = codice << 6 | (*p++ & 0x3F);
    }
    return codice;
}

constexpr char PrefissoTemporaneo[] = ".importazione-";
constexpr char SuffissoTemporaneo[] = ".tmp";

int ApriSenzaInterruzioni(const char* percorso, int segnali, mode_t modo = 0)
{
    int fd;
    do {
        fd = ::open(percorso, segnali, modo);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The new collection's file, written in the program folder. Where the file
// system allows, it is a file without a name (O_TMPFILE) that gets the
// collection's name at conferma, so nothing is left behind whatever stops the
// process, a kill -9 or a power cut included. Elsewhere (vfat on a USB
// stick) it is a hidden file of a random name, created anew (never through
// a symbolic link) and locked while it is written; one left by a process
// that died is removed at the next import (Importazione::rimuoviTemporanei).
class NuovaRaccolta
{
public:
    explicit NuovaRaccolta(const QString& nome)
        : m_nome(nome), m_destinazione(CartellaProgramma::percorsoRaccolta(nome))
    {
        Importazione::rimuoviTemporanei();
        // As any collection the program creates: the umask applies.
        m_fd = ApriSenzaInterruzioni(QFile::encodeName(CartellaProgramma::percorso()).constData(),
                                     O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            fallisci(errno);
        if (m_fd < 0)
            apriConNome();
        struct stat info
        {
        };
        if (::fstat(m_fd, &info) != 0)
            fallisci(errno);
        if (!S_ISREG(info.st_mode))
            fallisci(EIO);
        m_buffer.resize(SchedePerScrittura * TSchedaFumetto::Dimensione);
    }
    ~NuovaRaccolta()
    {
        // Removed while still locked, so no other import takes it for its own.
        if (!m_temporaneo.isEmpty())
            ::unlink(m_temporaneo.constData());
        if (m_fd >= 0)
            ::close(m_fd);
    }
    NuovaRaccolta(const NuovaRaccolta&) = delete;
    NuovaRaccolta& operator=(const NuovaRaccolta&) = delete;

    void accoda(const TSchedaFumetto& scheda)
    {
        if (m_usati == m_buffer.size())
            svuota();
        std::memcpy(m_buffer.data() + m_usati, scheda.dati(), TSchedaFumetto::Dimensione);
        m_usati += TSchedaFumetto::Dimensione;
    }

    void conferma()
    {
        svuota();
        if (!Persistenza::sincronizzaDati(m_fd))
            fallisci(errno);
        const QByteArray destinazione = QFile::encodeName(m_destinazione);
        // A journal left by a deleted collection of the same name must not be
        // taken for a write to the new one.
        for (const QString& giornale : {GiornaleScheda::percorso(m_destinazione),
                                        AccodamentoSchede::percorsoGiornale(m_destinazione)}) {
            if (::unlink(QFile::encodeName(giornale).constData()) < 0 && errno != ENOENT)
                fallisci(errno);
        }
        // The name is taken only if it is still free: a collection made
        // meanwhile under it is never replaced. The file stays open (and
        // locked) until it has its name.
        int esito;
        if (m_temporaneo.isEmpty()) {
            // The unnamed file gets its first name, which a link never takes from another file.
            const QByteArray proprio = "/proc/self/fd/" + QByteArray::number(m_fd);
            esito = ::linkat(AT_FDCWD, proprio.constData(), AT_FDCWD, destinazione.constData(),
                             AT_SYMLINK_FOLLOW);
            // Without /proc: the same by the descriptor, which some systems allow.
            if (esito != 0 && errno == ENOENT)
                esito = ::linkat(m_fd, "", AT_FDCWD, destinazione.constData(), AT_EMPTY_PATH);
        } else {
            esito = ::renameat2(AT_FDCWD, m_temporaneo.constData(), AT_FDCWD, destinazione.constData(),
                                RENAME_NOREPLACE);
            if (esito != 0 && (errno == EINVAL || errno == ENOSYS)) {
                // A file system without that: a second link fails the same way on a taken name.
                esito = ::link(m_temporaneo.constData(), destinazione.constData());
                if (esito == 0)
                    ::unlink(m_temporaneo.constData());
            }
        }
        if (esito != 0) {
            if (errno == EEXIST)
                throw ErroreImportazione(
                    QStringLiteral("Impossibile creare la raccolta di fumetti \"%1\": il nome è già stato "
                                   "utilizzato.")
                        .arg(m_nome));
            fallisci(errno);
        }
        m_temporaneo.clear();
        // The new name lives in the folder: the collection exists once that is
        // on disk, and a collection that may vanish at a power cut is not
        // reported as made.
        if (::close(std::exchange(m_fd, -1)) != 0 || !Persistenza::sincronizzaCartellaDi(m_destinazione)) {
            const int errore = errno;
            ::unlink(destinazione.constData());
            fallisci(errore);
        }
    }

private:
    static constexpr std::size_t SchedePerScrittura = 256;

    // A hidden file of a random name, locked; not "*.fum", so the collection
    // list never shows it while it is written.
    void apriConNome()
    {
        for (int tentativo = 0; m_fd < 0 && tentativo < 100; ++tentativo) {
            m_temporaneo = QFile::encodeName(
                CartellaProgramma::file(QLatin1String(PrefissoTemporaneo) +
                                        QString::number(QRandomGenerator::global()->generate64(), 36) +
                                        QLatin1String(SuffissoTemporaneo)));
            m_fd = ApriSenzaInterruzioni(m_temporaneo.constData(),
                                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno == EEXIST)
                continue;
            if (m_fd < 0) {
                const int errore = errno;
                m_temporaneo.clear();
                fallisci(errore);
            }
            // Another import may have found it unlocked between its creation
            // and the lock, and removed it: then another name. Where there
            // are no locks, no other import removes it either.
            int bloccato;
            do {
                bloccato = ::flock(m_fd, LOCK_EX);
            } while (bloccato != 0 && errno == EINTR);
            struct stat info
            {
            };
            if (::fstat(m_fd, &info) != 0)
                fallisci(errno);
            if (info.st_nlink == 0) {
                ::close(std::exchange(m_fd, -1));
                continue;
            }
        }
        if (m_fd < 0) {
            m_temporaneo.clear();
            fallisci(EEXIST);
        }
    }

    [[noreturn]] void fallisci(int codice) const
    {
        throw ErroreImportazione(QStringLiteral("Impossibile creare la raccolta di fumetti \"%1\": %2.")
                                     .arg(m_nome, ErroreArchivio::causa(codice)));
    }

    void svuota()
    {
        const char* dati = m_buffer.data();
        std::size_t resto = m_usati;
        while (resto > 0) {
            const ssize_t scritti = ::write(m_fd, dati, resto);
            if (scritti < 0 && errno == EINTR)
                continue;
            if (scritti <= 0)
                fallisci(scritti < 0 ? errno : ENOSPC);
            dati += scritti;
            resto -= static_cast<std::size_t>(scritti);
        }
        m_usati = 0;
    }

    QString m_nome;
    QString m_destinazione;
    QByteArray
        m_temporaneo; // the named file's; empty for an unnamed one and once it is no longer ours to remove
    int m_fd = -1;
    std::vector<char> m_buffer;
    std::size_t m_usati = 0;
};

} // namespace

void Importazione::rimuoviTemporanei()
{
    const QDir cartella(CartellaProgramma::percorso());
    const QStringList nomi =
        cartella.entryList({QLatin1String(PrefissoTemporaneo) + u'*' + QLatin1String(SuffissoTemporaneo)},
                           QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : nomi) {
        const QByteArray percorso = QFile::encodeName(cartella.filePath(nome));
        // Only a regular file, never through a link; one an import is writing is locked.
        const int fd =
            ApriSenzaInterruzioni(percorso.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat aperto
        {
        }, nominato{};
        if (::fstat(fd, &aperto) == 0 && S_ISREG(aperto.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(percorso.constData(), &nominato) == 0 && nominato.st_dev == aperto.st_dev &&
            nominato.st_ino == aperto.st_ino)
            ::unlink(percorso.constData());
        ::close(fd);
    }
}

std::optional<Importazione::Formato> Importazione::formato(const QString& percorso)
{
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    if (estensione == QLatin1String("csv"))
        return Formato::Csv;
    if (estensione == QLatin1String("xlsx"))
        return Formato::Xlsx;
    if (estensione == QLatin1String("xls"))
        return Formato::Xls;
    return std::nullopt;
}

std::unique_ptr<LettoreRighe> Importazione::apri(const QString& percorso, Formato formato)
{
    // A regular file only: a FIFO or a device would wait or never end. Each
    // reader checks again as it opens the file; this gives the plain reason.
    if (const FileSorgente file(percorso); !file.aperto())
        ErroreImportazione::sorgenteIllegibile(percorso, file.errore());
    switch (formato) {
    case Formato::Csv:
        return std::make_unique<LettoreCsv>(percorso);
    case Formato::Xlsx:
        return std::make_unique<LettoreXlsx>(percorso);
    case Formato::Xls:
        break;
    }
    return std::make_unique<LettoreXls>(percorso);
}

Importazione::EsitoCampo Importazione::inCampo(QByteArrayView cella, Codifica codifica, int larghezza,
                                               std::uint8_t* campo)
{
    // Trimming the bytes trims the text: in both encodings the bytes up to
    // 0x20 are the characters up to U+0020 and nothing else, and the
    // conversion turns no other character into one of them.
    const auto* p = reinterpret_cast<const std::uint8_t*>(cella.data());
    const std::uint8_t* fine = p + cella.size();
    while (p < fine && *p <= 0x20)
        ++p;
    while (fine > p && fine[-1] <= 0x20)
        --fine;
    std::uint8_t* uscita = campo + 1;
    EsitoCampo esito;
    int n = 0;
    if (codifica == Codifica::Windows1252) {
        n = static_cast<int>(std::min<qsizetype>(fine - p, larghezza));
        std::memcpy(uscita, p, static_cast<std::size_t>(n));
        esito.accorciato = fine - p > larghezza;
    } else {
        while (p < fine && n < larghezza) {
            if (*p < 0x80) {
                uscita[n++] = *p++;
                continue;
            }
            // One byte per character, a single "?" for one outside the basic plane too.
            const std::optional<char> byte = ByteInCampo(ProssimoCarattere(p, fine));
            esito.sostituito |= !byte;
            uscita[n++] = static_cast<std::uint8_t>(byte.value_or('?'));
        }
        esito.accorciato = p < fine;
    }
    campo[0] = static_cast<std::uint8_t>(n);
    return esito;
}

QString Importazione::testo(QByteArrayView cella, Codifica codifica)
{
    if (codifica == Codifica::Utf8)
        return QString::fromUtf8(cella);
    QString testo(cella.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < cella.size(); ++i)
        testo[i] = QChar(DaWindows1252(static_cast<std::uint8_t>(cella[i])));
    return testo;
}

bool Importazione::mancante(QByteArrayView cella, Codifica codifica)
{
    QString parola = MinuscoleAZ(Rifila(testo(cella, codifica)));
    parola.replace(u'\u00CC', u'\u00EC');
    static const QStringList si = {QStringLiteral("s\u00ec"), QStringLiteral("si"), QStringLiteral("s"),
                                   QStringLiteral("yes"),     QStringLiteral("x"),  QStringLiteral("1"),
                                   QStringLiteral("true")};
    return si.contains(parola);
}

namespace {

// The column titles: the first row among the first RigheTitoli that are not
// blank in which some column names a card field. A title such as "Catalogo
// di Mario" above them is common, and is no card; a blank row is neither.
ColonneImportazione CercaTitoli(LettoreRighe& lettore, const QString& percorso)
{
    std::vector<QByteArrayView> celle;
    int piene = 0;
    while (piene < Importazione::RigheTitoli && lettore.prossima(celle)) {
        if (Vuota(celle))
            continue;
        ++piene;
        QStringList testi;
        for (const QByteArrayView cella : celle)
            testi << Importazione::testo(cella, lettore.codifica());
        ColonneImportazione colonne(testi);
        if (colonne.riconosciute() > 0)
            return colonne;
    }
    if (piene == 0)
        ErroreImportazione::sorgenteIllegibile(percorso, QStringLiteral("non contiene nessuna riga"));
    ErroreImportazione::sorgenteIllegibile(
        percorso, QStringLiteral("nelle prime dieci righe nessuna colonna ha per titolo un campo della "
                                 "scheda, come \"Titolo fumetto\" o \"Titolo\""));
}

// Turns every row after the titles that is not blank into a card, in file
// order, and hands it to accoda. False when avanzamento stopped it.
template <typename Accoda>
bool LeggiSchede(LettoreRighe& lettore, const ColonneImportazione& colonne,
                 const Importazione::Avanzamento& avanzamento, RiepilogoImportazione& riepilogo,
                 const Accoda& accoda)
{
    const Codifica codifica = lettore.codifica();
    // Where each titled column goes in a card.
    struct Destinazione
    {
        int campo;
        int offset;
        int larghezza;
    };
    std::vector<Destinazione> destinazioni;
    for (int c = 0; c < colonne.colonne(); ++c) {
        const int campo = colonne.campo(c);
        if (campo == ColonneImportazione::Nessuno) {
            destinazioni.push_back({campo, 0, 0});
            continue;
        }
        const DescrizioneCampo& descrizione = TSchedaFumetto::descrizione(TSchedaFumetto::campo(campo));
        destinazioni.push_back({campo, descrizione.offset, descrizione.larghezza});
    }

    std::vector<QByteArrayView> celle;
    std::vector<bool> senzaTitoloConDati;
    TSchedaFumetto scheda;
    const DescrizioneCampo& mancante = TSchedaFumetto::descrizione(Campo::Mancante);
    qint64 righe = 0;
    while (lettore.prossima(celle)) {
        if (avanzamento && ++righe % Importazione::RighePerAvanzamento == 0 &&
            !avanzamento(lettore.letti(), lettore.totale()))
            return false;
        if (Vuota(celle))
            continue;
        scheda.svuota();
        bool manca = false;
        for (std::size_t i = 0; i < celle.size(); ++i) {
            const Destinazione destinazione =
                i < destinazioni.size() ? destinazioni[i] : Destinazione{ColonneImportazione::Nessuno, 0, 0};
            if (destinazione.campo == CampoMancante) {
                manca = Importazione::mancante(celle[i], codifica);
            } else if (destinazione.campo != ColonneImportazione::Nessuno) {
                const Importazione::EsitoCampo esito = Importazione::inCampo(
                    celle[i], codifica, destinazione.larghezza, scheda.dati() + destinazione.offset);
                // A text the reader cut short, being longer than any field, is cut too.
                riepilogo.accorciati += esito.accorciato || lettore.tagliata(i);
                riepilogo.sostituiti += esito.sostituito;
            } else if (colonne.senzaTitolo(static_cast<int>(i)) && !Bianca(celle[i])) {
                if (senzaTitoloConDati.size() <= i)
                    senzaTitoloConDati.resize(i + 1);
                senzaTitoloConDati[i] = true;
            }
        }
        // Every card the program writes says Sì or No.
        std::uint8_t* flag = scheda.dati() + mancante.offset;
        flag[0] = 2;
        flag[1] = manca ? 'S' : 'N';
        flag[2] = manca ? 0xEC : 'o';
        // Kept as the spreadsheet has it, but told: the editor will ask for
        // what is missing before saving it again.
        riepilogo.incomplete += CampiObbligatori::primoVuoto(scheda).has_value();
        accoda(scheda);
        ++riepilogo.schede;
    }
    riepilogo.colonneIgnorate = colonne.ignorate(senzaTitoloConDati);
    return true;
}

// A source's reader with its column titles found; throws ErroreImportazione.
std::unique_ptr<LettoreRighe> ApriSorgente(const QString& percorso,
                                           std::optional<ColonneImportazione>& colonne)
{
    const std::optional<Importazione::Formato> tipo = Importazione::formato(percorso);
    if (!tipo)
        ErroreImportazione::sorgenteIllegibile(
            percorso, QStringLiteral("si possono importare soltanto file .csv, .xlsx e .xls"));
    std::unique_ptr<LettoreRighe> lettore = Importazione::apri(percorso, *tipo);
    colonne.emplace(CercaTitoli(*lettore, percorso));
    return lettore;
}

} // namespace

std::optional<RiepilogoImportazione> Importazione::importa(const QString& percorso, const QString& nome,
                                                           const Avanzamento& avanzamento)
{
    std::optional<ColonneImportazione> colonne;
    const std::unique_ptr<LettoreRighe> lettore = ApriSorgente(percorso, colonne);
    NuovaRaccolta raccolta(nome);
    RiepilogoImportazione riepilogo;
    if (!LeggiSchede(*lettore, *colonne, avanzamento, riepilogo,
                     [&raccolta](const TSchedaFumetto& scheda) { raccolta.accoda(scheda); }))
        return std::nullopt;
    if (avanzamento && !avanzamento(lettore->totale(), lettore->totale()))
        return std::nullopt;
    // The photos of a deleted collection of the same name must not become the
    // new one's; they go back if it is not named after all.
    FotoRimaste rimaste(nome);
    if (!rimaste.accantona())
        throw ErroreImportazione(QStringLiteral("Impossibile creare la raccolta di fumetti \"%1\": %2.")
                                     .arg(nome, rimaste.motivo()));
    raccolta.conferma();
    rimaste.conferma();
    riepilogo.fotoAccantonate = rimaste.spostati();
    riepilogo.cartellaFotoAccantonate = rimaste.cartella();
    return riepilogo;
}

std::optional<RiepilogoImportazione> Importazione::aggiungi(const QString& percorso, const QString& nome,
                                                            const Avanzamento& avanzamento)
{
    RiepilogoImportazione riepilogo;
    riepilogo.aggiunta = true;
    // Declared first, so that it goes last: the files it set aside go back
    // only once the cards are undone.
    std::optional<FotoRimaste> rimaste;
    const auto fallita = [&nome](const QString& causa) {
        return ErroreImportazione(
            causa +
            QStringLiteral(" Nessuna scheda è stata aggiunta alla raccolta di fumetti \"%1\".").arg(nome));
    };
    if (!Raccolte::esiste(nome))
        throw ErroreImportazione(
            QStringLiteral("Impossibile aggiungere le schede: %1").arg(Raccolte::inesistente(nome)));
    try {
        std::optional<ColonneImportazione> colonne;
        const std::unique_ptr<LettoreRighe> lettore = ApriSorgente(percorso, colonne);
        ArchivioSchede archivio;
        archivio.ApriArchivio(CartellaProgramma::percorsoRaccolta(nome));
        // The collection stays locked while the source is read, seconds even
        // for 100,000 rows: no other process sees the cards before they are
        // all in, and none slips its own between them.
        AccodamentoSchede accodamento(archivio);
        // Files of the positions about to be filled that no card owns would
        // show on the new cards; they go back if none is added.
        rimaste.emplace(nome, accodamento.prima() - 1);
        if (!rimaste->accantona())
            throw ErroreImportazione(
                QStringLiteral("Impossibile aggiungere le schede alla raccolta di fumetti \"%1\": %2.")
                    .arg(nome, rimaste->motivo()));
        // Every card or none: a stop or a failure before conferma undoes
        // those written so far.
        if (!LeggiSchede(*lettore, *colonne, avanzamento, riepilogo,
                         [&accodamento](const TSchedaFumetto& scheda) { accodamento.accoda(scheda); }))
            return std::nullopt;
        if (avanzamento && !avanzamento(lettore->totale(), lettore->totale()))
            return std::nullopt;
        accodamento.conferma();
        if (riepilogo.schede > 0) {
            rimaste->conferma();
            riepilogo.primaPosizione = accodamento.prima();
            riepilogo.ultimaPosizione = accodamento.prima() + riepilogo.schede - 1;
            riepilogo.fotoAccantonate = rimaste->spostati();
            riepilogo.cartellaFotoAccantonate = rimaste->cartella();
        }
    } catch (const ErroreImportazione& e) {
        throw fallita(e.messaggio());
    } catch (const ErroreArchivio& e) {
        throw fallita(e.messaggio());
    }
    return riepilogo;
}

QString Importazione::messaggioRiuscita(const QString& nome, const QString& percorso,
                                        const RiepilogoImportazione& riepilogo)
{
    const QString file = QFileInfo(percorso).fileName();
    QString messaggio;
    QString nota;
    if (!riepilogo.aggiunta) {
        messaggio =
            QStringLiteral("La raccolta di fumetti \"%1\" è stata creata con successo dal file \"%2\".")
                .arg(nome, file);
        nota = FotoRimaste::nota(riepilogo.fotoAccantonate, riepilogo.cartellaFotoAccantonate);
    } else {
        if (riepilogo.schede == 0)
            messaggio = QStringLiteral("Il file \"%1\" non contiene schede da aggiungere alla raccolta di "
                                       "fumetti \"%2\".")
                            .arg(file, nome);
        else
            messaggio = QStringLiteral("Alla raccolta di fumetti \"%1\" sono state aggiunte con successo le "
                                       "schede del file \"%2\": %3.")
                            .arg(nome, file, riepilogo.posizioni());
        nota = FotoRimaste::notaAggiunta(riepilogo.fotoAccantonate, riepilogo.cartellaFotoAccantonate);
    }
    messaggio += QStringLiteral("\r\n\r\n") + riepilogo.testo();
    if (!nota.isEmpty())
        messaggio += QStringLiteral("\r\n\r\n") + nota;
    return messaggio;
}

QString Importazione::messaggioFallita(const QString& causa)
{
    return QStringLiteral("Attenzione: l'importazione non è riuscita e nessuna raccolta di fumetti è stata "
                          "creata.\r\n\r\n") +
           causa;
}

QString Importazione::messaggioAggiuntaFallita(const QString& causa)
{
    return QStringLiteral("Attenzione: l'importazione non è riuscita.\r\n\r\n") + causa;
}
