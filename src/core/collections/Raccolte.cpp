#include "core/collections/Raccolte.h"

#include "core/collections/FotoRimaste.h"
#include "core/storage/AccodamentoSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/GiornaleScheda.h"
#include "core/storage/LettereAZ.h"
#include "core/storage/Persistenza.h"
#include "core/storage/Testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QStringList Raccolte::elenco()
{
    const QDir cartella(CartellaProgramma::percorso());
    QStringList nomi =
        cartella.entryList({QStringLiteral("*.fum")}, QDir::Files | QDir::Hidden | QDir::System);
    // A collection is a regular file, or a link to one. A FIFO, a device or a
    // dangling link by that name is none: opening it would hang or fail.
    nomi.removeIf([&cartella](const QString& nome) {
        struct stat info;
        return ::stat(QFile::encodeName(cartella.filePath(nome)).constData(), &info) != 0 ||
               !S_ISREG(info.st_mode);
    });
    std::sort(nomi.begin(), nomi.end(),
              [](const QString& a, const QString& b) { return ConfrontaAZ(a, b) < 0; });
    return nomi;
}

bool Raccolte::carattereRifiutato(QChar c)
{
    static const QString rifiutati = QStringLiteral("\"*/:<>?\\\u00B0\u00C7\u00D1\u00E7\u00F1");
    return rifiutati.contains(c);
}

Raccolte::EsitoNome Raccolte::verificaNome(const QString& nome)
{
    const QString rifilato = Rifila(nome);
    if (rifilato.isEmpty())
        return EsitoNome::Vuoto;
    // A separator or a dot name would put the file somewhere else than the
    // program folder; pasted text is not filtered while typing.
    if (!CartellaProgramma::nomeSemplice(rifilato))
        return EsitoNome::NonValido;
    const QString nomeFile = rifilato + QStringLiteral(".fum");
    // Whatever holds the name, a dangling link or a FIFO that the list leaves out included.
    if (const QFileInfo info(CartellaProgramma::file(nomeFile)); info.exists() || info.isSymLink())
        return EsitoNome::GiaUsato;
    // Two collections whose names differ only in letter case would be hard to
    // tell apart in the list: such a name counts as used.
    const QStringList esistenti = elenco();
    if (std::any_of(esistenti.cbegin(), esistenti.cend(),
                    [&](const QString& e) { return e.compare(nomeFile, Qt::CaseInsensitive) == 0; }))
        return EsitoNome::GiaUsato;
    return EsitoNome::Valido;
}

QString Raccolte::avviso(EsitoNome esito)
{
    switch (esito) {
    case EsitoNome::Vuoto:
        return QStringLiteral("Attenzione: per creare il nuovo archivio è necessario indicare il nome della "
                              "nuova raccolta di fumetti.");
    case EsitoNome::NonValido:
        return QStringLiteral(
            "Attenzione: il nome della raccolta di fumetti non è valido.\r\n\r\nIl nome non "
            "può contenere le barre / o \\, né essere formato solo da punti.");
    case EsitoNome::GiaUsato:
        return QStringLiteral(
            "Attenzione: il nome della raccolta di fumetti indicato è già stato utilizzato in "
            "precedenza.\r\n\r\nInserire un nome diverso oppure, se si desidera aprire una "
            "raccolta di fumetti già creata, premere il pulsante Apri raccolta esistente.");
    case EsitoNome::Valido:
        break;
    }
    return {};
}

QString Raccolte::avvisoRigaDiComando(EsitoNome esito, const QString& nome)
{
    if (esito == EsitoNome::GiaUsato)
        return QStringLiteral("il nome della raccolta di fumetti \"%1\" è già stato utilizzato da un'altra "
                              "raccolta: indicare un nome diverso (albografo-cli elenca mostra le raccolte "
                              "esistenti).")
            .arg(nome);
    return InterruzioniNormali(avviso(esito));
}

bool Raccolte::esiste(const QString& nome)
{
    if (nome.isEmpty() || !CartellaProgramma::nomeSemplice(nome))
        return false;
    struct stat info;
    return ::stat(QFile::encodeName(CartellaProgramma::percorsoRaccolta(nome)).constData(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

QString Raccolte::inesistente(const QString& nome)
{
    return QStringLiteral("la raccolta di fumetti \"%1\" non esiste.").arg(nome);
}

QString Raccolte::crea(const QString& nome)
{
    const QString percorso = CartellaProgramma::percorsoRaccolta(nome);
    const auto fallisci = [&nome](const QString& motivo) {
        throw ErroreArchivio(
            QStringLiteral("Impossibile creare la raccolta di fumetti \"%1\": %2.").arg(nome, motivo));
    };
    // A journal left by a deleted collection of the same name must not be
    // taken for a write to the new one.
    for (const QString& giornale :
         {GiornaleScheda::percorso(percorso), AccodamentoSchede::percorsoGiornale(percorso)}) {
        if (::unlink(QFile::encodeName(giornale).constData()) < 0 && errno != ENOENT)
            fallisci(ErroreArchivio::causa(errno));
    }
    // Nor its photos for the new one's: they go back if the file is not made.
    FotoRimaste rimaste(nome);
    if (!rimaste.accantona())
        fallisci(rimaste.motivo());
    const QByteArray file = QFile::encodeName(percorso);
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        fallisci(ErroreArchivio::causa(errno));
    ::close(fd);
    // The new name lives in the folder: the collection exists once that is on
    // disk, and one that may vanish at a power cut is not reported as made.
    if (!Persistenza::sincronizzaCartellaDi(percorso)) {
        const int errore = errno;
        ::unlink(file.constData());
        fallisci(ErroreArchivio::causa(errore));
    }
    rimaste.conferma();
    QString messaggio = QStringLiteral(
        "Il file di archivio relativo alla nuova raccolta di fumetti è stato creato con "
        "successo.\r\n\r\nE' ora possibile visualizzarlo nell'elenco delle raccolte esistenti.");
    if (const QString nota = rimaste.nota(); !nota.isEmpty())
        messaggio += QStringLiteral("\r\n\r\n") + nota;
    return messaggio;
}

void Raccolte::elimina(const QString& nomeFile)
{
    const QString percorso = CartellaProgramma::file(Rifila(nomeFile));
    const auto fallisci = [&nomeFile](int codice) {
        throw ErroreArchivio(QStringLiteral("Impossibile eliminare la raccolta di fumetti \"%1\": %2.")
                                 .arg(Rifila(nomeFile), ErroreArchivio::causa(codice)));
    };
    if (::unlink(QFile::encodeName(percorso).constData()) < 0 && errno != ENOENT)
        fallisci(errno);
    ::unlink(QFile::encodeName(GiornaleScheda::percorso(percorso)).constData());
    ::unlink(QFile::encodeName(AccodamentoSchede::percorsoGiornale(percorso)).constData());
    if (!Persistenza::sincronizzaCartellaDi(percorso))
        fallisci(errno);
}
