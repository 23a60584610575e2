#pragma once

#include "core/storage/TSchedaFumetto.h"

#include <QString>

#include <optional>

// The fields no card is saved without: title, number and author, checked in
// that order on their trimmed text. The editor refuses to save a card without
// them, and so does albografo-cli; an import keeps such rows and counts them.
class CampiObbligatori
{
public:
    // The first of them left blank in scheda; none when the card has all three.
    static std::optional<Campo> primoVuoto(const TSchedaFumetto& scheda);
    // The warning that asks for campo, one of the three (empty for any other).
    static QString avviso(Campo campo);
};
