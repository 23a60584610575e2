#pragma once

#include <QString>

#include <optional>

class QDateTime;

// The program folder, where everything the program keeps lives: collection
// files, the photo and attachment folders, the password store. The command
// line may name it (--cartella). Otherwise a portable copy keeps everything
// in its own folder, the executable's, when it can write there; an installed
// program, or one in a read-only folder, keeps it in the user's data folder.
class CartellaProgramma
{
public:
    static void imposta(const QString& cartella);
    // The folder with a trailing separator; the default one until set.
    static QString percorso();

    // The user's data folder: Albografo in the user's folder of application
    // data (~/.local/share/Albografo unless XDG_DATA_HOME says otherwise).
    static QString cartellaUtente();
    // The default program folder of an executable in cartellaEseguibile.
    static QString predefinita(const QString& cartellaEseguibile, const QString& cartellaUtente);
    static QString predefinita();

    // The choice made at start by the program and by albografo-cli alike: the
    // folder named on the command line, or else the default one, created with
    // its parents when it is the user's folder and missing (a failure to
    // create it shows later, when something is written there). Returns false,
    // and sets nothing, when the folder named is not an existing folder.
    static bool scegli(const std::optional<QString>& indicata, const QString& cartellaEseguibile,
                       const QString& cartellaUtente);
    static bool scegli(const std::optional<QString>& indicata);

    // A portable copy that cannot write its own folder keeps everything in
    // the user's data folder, where the user would not look: what to tell
    // the user, the first time that copy starts so (a mark in the user's
    // folder remembers which copy was told); nothing otherwise.
    static std::optional<QString> avvisoCartellaUtente(const QString& cartellaEseguibile,
                                                       const QString& cartellaUtente);

    static QString file(const QString& nome) { return percorso() + nome; }
    static QString cartellaFoto() { return file(QStringLiteral("Raccolta_Fumetti")); }
    static QString cartellaAllegati() { return file(QStringLiteral("Documenti_Allegati")); }
    static QString percorsoRaccolta(const QString& nomeRaccolta)
    {
        return file(nomeRaccolta + QStringLiteral(".fum"));
    }
    // Whether a (trimmed, not empty) name can only name something directly
    // inside a folder: no folder separator ('/' or '\\', whatever the system),
    // and not made of dots alone. Names typed or read from a card can come from
    // anywhere.
    static bool nomeSemplice(const QString& nome);

    // Raccolta_Fumetti/<name>_Foto_<position>.jpg, from the trimmed name and position.
    static QString percorsoFoto(const QString& nomeRaccolta, const QString& posizione);
    // <name>_Foto_<position>.jpg alone, for a photo folder given apart.
    static QString nomeFoto(const QString& nomeRaccolta, const QString& posizione);
    // The thumbnails of the cover gallery, kept beside the photos.
    static QString cartellaMiniature() { return cartellaMiniature(cartellaFoto()); }
    static QString cartellaMiniature(const QString& cartellaFoto)
    {
        return cartellaFoto + QStringLiteral("/.miniature");
    }
    // Raccolta_Fumetti/.miniature/<name>_Foto_<position>.min, the photo's own name.
    static QString percorsoMiniatura(const QString& nomeRaccolta, const QString& posizione);
    // <name>_Foto_<position>.min alone.
    static QString nomeMiniatura(const QString& nomeRaccolta, const QString& posizione);

    // Photos taken off a collection's cards, kept for the user rather than
    // destroyed, go to a folder of their own inside the photo folder, named
    // after when they went: Foto_accantonate_<date>_<time>.
    static constexpr char PrefissoAccantonate[] = "Foto_accantonate_";
    // Makes a new such folder in cartellaFoto, named after quando, or after
    // quando with "_2", "_3" … when one of that name exists already: an
    // earlier one is never added to. Its absolute path; empty, with errno
    // set, when it cannot be made.
    static QString creaCartellaAccantonate(const QString& cartellaFoto, const QDateTime& quando);

private:
    static QString s_percorso;
};
