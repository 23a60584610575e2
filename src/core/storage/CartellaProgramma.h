#pragma once

#include <QString>

// The program folder, where everything the program keeps lives: collection
// files, the photo and attachment folders, the password store. It is the
// executable's folder unless the command line points elsewhere.
class CartellaProgramma
{
public:
    static void imposta(const QString& cartella);
    // The folder with a trailing separator.
    static QString percorso();

    static QString file(const QString& nome) { return percorso() + nome; }
    static QString cartellaFoto() { return file(QStringLiteral("Raccolta_Fumetti")); }
    static QString cartellaAllegati() { return file(QStringLiteral("Documenti_Allegati")); }
    static QString percorsoRaccolta(const QString& nomeRaccolta)
    {
        return file(nomeRaccolta + QStringLiteral(".fum"));
    }
    // Whether a (trimmed) name can only name something directly inside a
    // folder: no folder separator ('/' or '\\', whatever the system), and
    // not "." or "..". Names typed or read from a card can come from anywhere.
    static bool nomeSemplice(const QString& nome);

    // Raccolta_Fumetti/<name>_Foto_<position>.jpg, from the trimmed name and position.
    static QString percorsoFoto(const QString& nomeRaccolta, const QString& posizione);

private:
    static QString s_percorso;
};
