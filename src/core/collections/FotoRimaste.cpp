/*
 * Clears cover photos and thumbnails filed under a collection's name out of the program's folders,
 * so that no card of that collection shows them. Without dopo it takes those of any position, left
 * by a deleted collection of the same name; with dopo, only those past the last card. accantona
 * finds them and moves each by rename into a set-aside folder made for the time quando, recording
 * every move, then syncs the folders. A failure, or destruction without m_confermato set, moves
 * them back in reverse. nota and notaAggiunta word the summary line for the count moved.
 */
#include "core/collections/FotoRimaste.h"

#include "core/collections/RiepilogoImportazione.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/Persistenza.h"
#include "core/storage/VociCartella.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace {

QByteArray Codificato(const QString& percorso)
{
    return QFile::encodeName(percorso);
}

// Compares device and inode, by lstat so that a link is compared as itself; true only when both
// names exist and are one file, as on a file system that ignores case.
bool StessoFile(const QString& a, const QString& b)
{
    struct stat infoA;
    struct stat infoB;
    return ::lstat(Codificato(a).constData(), &infoA) == 0 &&
           ::lstat(Codificato(b).constData(), &infoB) == 0 && infoA.st_dev == infoB.st_dev &&
           infoA.st_ino == infoB.st_ino;
}

// The files in cartella that percorso(nome, position) names for a position of
// decimal digits, the empty one included (the blank card of an empty
// collection). The name is matched as the file system matches it: exactly,
// and on a file system that ignores letter case also a name differing in case
// alone, which the card would open all the same; there the name is found to
// be the same file, so that on any other file system "TEX_Foto_1.jpg" is not
// taken for Tex's. With dopo ≥ 0 only those of a position after dopo, written
// as a card writes it ("7", never "07" or the empty one).
bool Appartenenti(const QString& cartella, const QString& nome, qint64 dopo,
                  QString (*percorso)(const QString&, const QString&), QStringList& trovati)
{
    // On false, accantona takes errno as the cause it reports.
    QStringList voci;
    if (!VociCartella::leggi(cartella, voci))
        return false;
    // The extension comes from the path of the empty position, and only entries ending in it, in
    // any case, are looked at.
    const QString suffisso = QLatin1Char('.') + QFileInfo(percorso(nome, QString())).suffix();
    for (const QString& voce : std::as_const(voci)) {
        if (!voce.endsWith(suffisso, Qt::CaseInsensitive))
            continue;
        const qsizetype fine = voce.size() - suffisso.size();
        // Walks back over the decimal digits just before the extension; there may be none, which
        // gives the empty position.
        qsizetype inizio = fine;
        while (inizio > 0 && voce[inizio - 1] >= QLatin1Char('0') && voce[inizio - 1] <= QLatin1Char('9'))
            --inizio;
        const QString cifre = voce.mid(inizio, fine - inizio);
        if (dopo >= 0) {
            bool numero = false;
            const qint64 posizione = cifre.toLongLong(&numero);
            // With dopo 5, "7" passes, but "5" does not, nor "07", whose number 7 writes back as
            // "7", nor an empty run.
            if (!numero || posizione <= dopo || QString::number(posizione) != cifre)
                continue;
        }
        // The name a card would use for these digits; an entry must match it at least ignoring
        // case.
        const QString proprio = QFileInfo(percorso(nome, cifre)).fileName();
        if (voce.compare(proprio, Qt::CaseInsensitive) != 0)
            continue;
        const QString file = cartella + QLatin1Char('/') + voce;
        // A folder whose name matches is never moved.
        if (QFileInfo(file).isDir())
            continue;
        // Taken on an exact match, or when case alone differs, no entry has the exact name, and
        // both names reach the same file.
        if (voce == proprio ||
            (!voci.contains(proprio) && StessoFile(file, cartella + QLatin1Char('/') + proprio)))
            trovati << file;
    }
    return true;
}

} // namespace

FotoRimaste::FotoRimaste(const QString& nomeRaccolta) : m_nome(nomeRaccolta) {}

// With dopo only positions after it are set aside, and provenienza and destinatarie then speak of
// photos past the last card.
FotoRimaste::FotoRimaste(const QString& nomeRaccolta, qint64 dopo) : m_nome(nomeRaccolta), m_dopo(dopo) {}

FotoRimaste::~FotoRimaste()
{
    // Not confirmed, so whatever was moved goes back to where it was.
    if (!m_confermato)
        ripristina();
}

bool FotoRimaste::accantona(const QDateTime& quando)
{
    const QString cartellaFoto = CartellaProgramma::cartellaFoto();
    const QString cartellaMiniature = CartellaProgramma::cartellaMiniature();
    QStringList foto;
    QStringList miniature;
    // Both folders are listed before anything moves, so an unreadable one stops the work with
    // nothing touched.
    for (const auto& [cartella, trovati, percorso] :
         {std::tuple(cartellaFoto, &foto, &CartellaProgramma::percorsoFoto),
          std::tuple(cartellaMiniature, &miniature, &CartellaProgramma::percorsoMiniatura)}) {
        if (!Appartenenti(cartella, m_nome, m_dopo, percorso, *trovati)) {
            m_motivo =
                QStringLiteral("non è stato possibile leggere la cartella \"%1\", che potrebbe "
                               "contenere foto di copertina rimaste %2 (%3)")
                    .arg(QDir::toNativeSeparators(cartella), provenienza(), ErroreArchivio::causa(errno));
            return false;
        }
    }
    // Nothing to set aside, so no folder is made.
    if (foto.isEmpty() && miniature.isEmpty())
        return true;

    const qsizetype totale = foto.size() + miniature.size();
    // On any failure the moves made so far are undone first; the message gives the count, one file
    // or totale, and the cause from errno.
    const auto fallisci = [&](int errore) {
        ripristina();
        const QString dove = QDir::toNativeSeparators(cartellaFoto);
        m_motivo = totale == 1
                       ? QStringLiteral("non è stato possibile spostare il file (foto di copertina o "
                                        "miniatura) rimasto nella cartella \"%1\" %2, che comparirebbe sulle "
                                        "%3 (%4)")
                             .arg(dove, provenienza(), destinatarie(), ErroreArchivio::causa(errore))
                       : QStringLiteral("non è stato possibile spostare i %1 file (foto di copertina e "
                                        "miniature) rimasti nella cartella \"%2\" %3, che comparirebbero "
                                        "sulle %4 (%5)")
                             .arg(RiepilogoImportazione::numero(totale), dove, provenienza(), destinatarie(),
                                  ErroreArchivio::causa(errore));
        // Whatever ripristina left recorded is the file whose move back failed and every file
        // moved before it.
        if (!m_spostati.isEmpty())
            m_motivo += QStringLiteral("; alcuni file non sono tornati al loro posto e si trovano nella "
                                       "cartella \"%1\"")
                            .arg(QDir::toNativeSeparators(m_cartella));
        // What could not go back stays where it is now, out of the new collection's way.
        m_spostati.clear();
        return false;
    };
    if (!creaCartella(quando))
        return fallisci(errno);
    const QString cartellaMiniatureAccantonate =
        m_cartella + QLatin1Char('/') + QLatin1String(CartellaMiniature);
    // Thumbnails get their own subfolder, made only when there are some; mkdir's 0777 is narrowed
    // by the process umask.
    if (!miniature.isEmpty() && ::mkdir(Codificato(cartellaMiniatureAccantonate).constData(), 0777) != 0)
        return fallisci(errno);
    for (const auto& [origini, destinazione] :
         {std::pair(&foto, m_cartella), std::pair(&miniature, cartellaMiniatureAccantonate)}) {
        for (const QString& origine : std::as_const(*origini)) {
            // The file keeps its name; photos and thumbnails go to separate folders, so their
            // names never collide.
            const QString spostato = destinazione + QLatin1Char('/') + QFileInfo(origine).fileName();
            // Within the tree of Raccolta_Fumetti, so a rename: nothing is copied.
            if (std::rename(Codificato(origine).constData(), Codificato(spostato).constData()) != 0) {
                // Gone meanwhile: nothing left to show.
                if (errno == ENOENT)
                    continue;
                return fallisci(errno);
            }
            // Recorded only after the rename succeeded, so ripristina undoes exactly what moved.
            m_spostati.append({origine, spostato});
        }
    }
    // The moves are on disk before the collection that must not see the files is.
    for (const QString& cartella :
         {cartellaFoto, cartellaMiniature, m_cartella, cartellaMiniatureAccantonate}) {
        // A folder that does not exist, such as the thumbnail subfolder when there were none, is
        // skipped rather than synced.
        if (QFileInfo(cartella).isDir() && !Persistenza::sincronizzaCartella(cartella))
            return fallisci(errno);
    }
    return true;
}

bool FotoRimaste::creaCartella(const QDateTime& quando)
{
    // Empty when the folder could not be made.
    m_cartella = CartellaProgramma::creaCartellaAccantonate(CartellaProgramma::cartellaFoto(), quando);
    return !m_cartella.isEmpty();
}

void FotoRimaste::ripristina()
{
    while (!m_spostati.isEmpty()) {
        // Moves are undone latest first; a failed move back stops the loop, leaving that move and
        // every earlier one recorded.
        const Spostamento& spostamento = m_spostati.last();
        if (std::rename(Codificato(spostamento.destinazione).constData(),
                        Codificato(spostamento.origine).constData()) != 0)
            break;
        m_spostati.removeLast();
    }
    // The set-aside folders are removed only once every file is back; the rmdir results are not
    // checked, so a thumbnail subfolder that was never made is simply not found.
    if (m_cartella.isEmpty() || !m_spostati.isEmpty())
        return;
    ::rmdir(Codificato(m_cartella + QLatin1Char('/') + QLatin1String(CartellaMiniature)).constData());
    ::rmdir(Codificato(m_cartella).constData());
    m_cartella.clear();
    // The two folders are synced so the files' return reaches the disk, as their leaving did.
    Persistenza::sincronizzaCartella(CartellaProgramma::cartellaFoto());
    Persistenza::sincronizzaCartella(CartellaProgramma::cartellaMiniature());
}

QString FotoRimaste::provenienza() const
{
    return m_dopo < 0 ? QStringLiteral("da una raccolta eliminata con lo stesso nome")
                      : QStringLiteral("senza scheda oltre l'ultima della raccolta");
}

QString FotoRimaste::destinatarie() const
{
    return m_dopo < 0 ? QStringLiteral("schede della nuova raccolta") : QStringLiteral("schede aggiunte");
}

// 0 files give no note; 1 file gets the singular wording, and more get the plural with the count
// written by RiepilogoImportazione::numero.
QString FotoRimaste::notaSpostati(qsizetype spostati, const QString& cartella, const QString& daDove,
                                  const QString& daDovePlurale, const QString& schede)
{
    if (spostati == 0)
        return {};
    const QString dove = QDir::toNativeSeparators(cartella);
    if (spostati == 1)
        return QStringLiteral("Nella cartella Raccolta_Fumetti c'era 1 file (foto di copertina o miniatura) "
                              "%1: è stato spostato nella cartella \"%2\", perché non comparisse sulle %3.")
            .arg(daDove, dove, schede);
    return QStringLiteral("Nella cartella Raccolta_Fumetti c'erano %1 file (foto di copertina e miniature) "
                          "%2: sono stati spostati nella cartella \"%3\", perché non comparissero sulle %4.")
        .arg(RiepilogoImportazione::numero(spostati), daDovePlurale, dove, schede);
}

// The same phrase of where they were serves for one file and for many.
QString FotoRimaste::notaAggiunta(qsizetype spostati, const QString& cartella)
{
    const QString daDove = QStringLiteral("senza scheda, oltre l'ultima della raccolta");
    return notaSpostati(spostati, cartella, daDove, daDove, QStringLiteral("schede aggiunte"));
}

QString FotoRimaste::nota(qsizetype spostati, const QString& cartella)
{
    return notaSpostati(spostati, cartella,
                        QStringLiteral("rimasto da una raccolta eliminata con lo stesso nome"),
                        QStringLiteral("rimasti da una raccolta eliminata con lo stesso nome"),
                        QStringLiteral("schede della nuova raccolta"));
}
