#include "core/storage/CartellaProgramma.h"

#include "core/storage/Dotazione.h"
#include "core/storage/FileAtomico.h"
#include "core/storage/Testo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

QString CartellaProgramma::s_percorso;

namespace {

// Folders made for the user's data are the user's alone, parents included, as
// the XDG base directory rules ask.
bool CreaCartellaPrivata(const QString& cartella)
{
    if (QFileInfo(cartella).isDir())
        return true;
    const QString genitore = QFileInfo(cartella).absolutePath();
    if (genitore != cartella && !CreaCartellaPrivata(genitore))
        return false;
    // Another start of the program may have made it meanwhile.
    return QDir().mkdir(cartella, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
           QFileInfo(cartella).isDir();
}

} // namespace

void CartellaProgramma::imposta(const QString& cartella)
{
    QString assoluto = QDir(cartella).absolutePath();
    if (!assoluto.endsWith(QLatin1Char('/')))
        assoluto += QLatin1Char('/');
    s_percorso = assoluto;
}

QString CartellaProgramma::percorso()
{
    if (s_percorso.isEmpty())
        imposta(predefinita());
    return s_percorso;
}

QString CartellaProgramma::cartellaUtente()
{
    // Named here rather than taken from the application's name, so that the
    // program and albografo-cli find the same folder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Albografo"));
}

QString CartellaProgramma::predefinita(const QString& cartellaEseguibile, const QString& cartellaUtente)
{
    // An installed program never keeps collections beside its executable,
    // not even when it may write there (run by root, or installed under the
    // user's own prefix): that folder belongs to the system's programs.
    if (!Dotazione::installata(cartellaEseguibile) && QFileInfo(cartellaEseguibile).isWritable())
        return cartellaEseguibile;
    return cartellaUtente;
}

QString CartellaProgramma::predefinita()
{
    return predefinita(QCoreApplication::applicationDirPath(), cartellaUtente());
}

bool CartellaProgramma::scegli(const std::optional<QString>& indicata, const QString& cartellaEseguibile,
                               const QString& cartellaUtente)
{
    if (indicata) {
        if (!QFileInfo(*indicata).isDir())
            return false;
        imposta(*indicata);
        return true;
    }
    const QString cartella = predefinita(cartellaEseguibile, cartellaUtente);
    if (cartella == cartellaUtente)
        CreaCartellaPrivata(QDir::cleanPath(QDir(cartella).absolutePath()));
    imposta(cartella);
    return true;
}

bool CartellaProgramma::scegli(const std::optional<QString>& indicata)
{
    return scegli(indicata, QCoreApplication::applicationDirPath(), cartellaUtente());
}

std::optional<QString> CartellaProgramma::avvisoCartellaUtente(const QString& cartellaEseguibile,
                                                               const QString& cartellaUtente)
{
    if (Dotazione::installata(cartellaEseguibile) ||
        predefinita(cartellaEseguibile, cartellaUtente) != cartellaUtente)
        return std::nullopt;
    const QString eseguibile = QDir::cleanPath(QDir(cartellaEseguibile).absolutePath());
    const QString segno = QDir(cartellaUtente).filePath(QStringLiteral(".cartella-portatile-avvisata"));
    QFile letto(segno);
    if (letto.open(QIODevice::ReadOnly) && QString::fromUtf8(letto.readAll()) == eseguibile)
        return std::nullopt;
    // Told again at the next start if the mark cannot be written: better
    // twice than a folder the user never hears of.
    FileAtomico scritto(segno);
    if (scritto.open(QIODevice::WriteOnly) && scritto.write(eseguibile.toUtf8()) >= 0)
        scritto.conferma();
    return QStringLiteral(
               "La cartella del programma \"%1\" non consente di scrivere.\n\nLe raccolte, le foto, "
               "gli allegati e l'archivio delle password sono conservati nella cartella \"%2\".")
        .arg(QDir::toNativeSeparators(eseguibile),
             QDir::toNativeSeparators(QDir::cleanPath(QDir(cartellaUtente).absolutePath())));
}

bool CartellaProgramma::nomeSemplice(const QString& nome)
{
    // "." and ".." name folders; longer runs of dots are refused with them,
    // as the message to the user puts it, and Windows would not keep them.
    const bool soloPunti =
        std::all_of(nome.cbegin(), nome.cend(), [](QChar c) { return c == QLatin1Char('.'); });
    return !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) && !soloPunti;
}

QString CartellaProgramma::percorsoFoto(const QString& nomeRaccolta, const QString& posizione)
{
    return cartellaFoto() + QLatin1Char('/') + nomeFoto(nomeRaccolta, posizione);
}

QString CartellaProgramma::nomeFoto(const QString& nomeRaccolta, const QString& posizione)
{
    return Rifila(nomeRaccolta) + QStringLiteral("_Foto_") + Rifila(posizione) + QStringLiteral(".jpg");
}

QString CartellaProgramma::percorsoMiniatura(const QString& nomeRaccolta, const QString& posizione)
{
    return cartellaMiniature() + QLatin1Char('/') + nomeMiniatura(nomeRaccolta, posizione);
}

QString CartellaProgramma::nomeMiniatura(const QString& nomeRaccolta, const QString& posizione)
{
    return Rifila(nomeRaccolta) + QStringLiteral("_Foto_") + Rifila(posizione) + QStringLiteral(".min");
}

QString CartellaProgramma::creaCartellaAccantonate(const QString& cartellaFoto, const QDateTime& quando)
{
    // Far more folders in one second than anyone makes.
    constexpr int NomiPerSecondo = 1000;
    const QString base = cartellaFoto + QLatin1Char('/') + QLatin1String(PrefissoAccantonate) +
                         quando.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    for (int numero = 1; numero <= NomiPerSecondo; ++numero) {
        const QString cartella = numero == 1 ? base : base + QLatin1Char('_') + QString::number(numero);
        // mkdir makes a folder of its own or fails.
        if (::mkdir(QFile::encodeName(cartella).constData(), 0777) == 0)
            return cartella;
        if (errno != EEXIST)
            return {};
    }
    errno = EEXIST;
    return {};
}
