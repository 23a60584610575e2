#pragma once

#include <QString>
#include <QStringList>

// The collections of the program folder: one "<name>.fum" file each.
class Raccolte
{
public:
    enum class EsitoNome
    {
        Valido,
        Vuoto,
        NonValido, // would not name a file inside the program folder
        GiaUsato,
    };

    // File names with their extension, a–z without regard to case and every
    // other character by its code: regular files and links to one only, so
    // that no FIFO, device, folder or dangling link shows as a collection.
    // An unreadable folder gives an empty list.
    static QStringList elenco();

    // Whether the name box refuses c when it is typed (pasted text is not filtered).
    static bool carattereRifiutato(QChar c);
    static EsitoNome verificaNome(const QString& nome);
    // The warning shown for a refused name.
    static QString avviso(EsitoNome esito);
    // The same for albografo-cli, in its own words (no window's buttons) and
    // with plain line breaks; nome as the tool may print it.
    static QString avvisoRigaDiComando(EsitoNome esito, const QString& nome);

    // Whether the collection of a trimmed name exists, for cards to be added
    // to it: its file is a regular file, or a link to one, of exactly that name.
    static bool esiste(const QString& nome);
    // "la raccolta di fumetti "<nome>" non esiste.", the end of a sentence.
    static QString inesistente(const QString& nome);

    // Creates the empty collection file of a checked, trimmed name, after
    // setting aside the photos a deleted collection of that name left
    // (FotoRimaste); throws ErroreArchivio, having made nothing, when the file
    // system refuses either. Returns the message that confirms it.
    static QString crea(const QString& nome);
    // Deletes the collection file named by a list item, with any journal
    // beside it; the collection's photos and attachments stay. Throws ErroreArchivio with the reason.
    static void elimina(const QString& nomeFile);

    // The collection name of a list item: its text without ".fum".
    static QString nomeRaccolta(const QString& nomeFile) { return nomeFile.chopped(4); }
};
