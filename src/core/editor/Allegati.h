#pragma once

#include <QString>

// The attached files of the cards, all kept in the folder Documenti_Allegati
// of the program folder and named in a card by their bare file name.
class Allegati
{
public:
    // Whether a slot's name designates a file in the folder: not empty once
    // trimmed, and a bare file name. A card file can come from anywhere, so a
    // name holding a folder separator ('/' or '\\') or being "." or ".." names
    // no file: it could point outside the folder.
    static bool nomeValido(const QString& nome);
    // Documenti_Allegati/<trimmed name>, or an empty string when the name
    // designates no file.
    static QString percorso(const QString& nome);
    // The name under which a chosen file is copied into the folder and kept on
    // the card. A card holds names in Windows-1252, at most 250 characters:
    // a name it can hold is kept as it is (trimmed), and a file of that name
    // in the folder is the user's to replace or not. Any other name would be
    // stored as something else ("??.pdf" for "日本.pdf") and would name no
    // file: each character the code page lacks becomes '_' and a name too
    // long loses the end of its stem, its extension kept; being of our
    // making, such a name never takes the place of a file already in the
    // folder ("__ (2).pdf").
    static QString nomePerLaScheda(const QString& nomeFile);
    // Creates the folder, with its parents, when it is missing.
    static bool preparaCartella();
    // Copies sorgente into the folder under nome, replacing any file of that
    // name only once the copy is complete and on disk; a failed copy leaves
    // the old file.
    static bool copia(const QString& sorgente, const QString& nome);
};
