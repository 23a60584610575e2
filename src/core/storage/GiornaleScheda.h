#pragma once

#include "core/storage/TSchedaFumetto.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The write-ahead copy of one card write, kept beside the collection file as
// "<file>.journal" from before the card is written in place until the card is
// on disk. A power cut during the write in place can leave a card half old,
// half new (3651 bytes cross a 4 KiB page in most positions); the journal then
// still holds the whole new card, and the next opening writes it again.
//
// Layout, 3699 bytes: the mark "ALBOGIO1", the 1-based position as 8 bytes
// little-endian, the card's 3651 bytes, and the SHA-256 of all of that. A
// journal cut short or damaged by the power cut fails the check and is
// dropped: its card was never written in place, so the old card is whole.
class GiornaleScheda
{
public:
    static constexpr int Dimensione = 8 + 8 + TSchedaFumetto::Dimensione + 32;

    // "<file>.journal"; for a file whose name leaves no room for the suffix
    // (a folder holds names of up to 255 bytes), ".<digest>.journal", named
    // after a digest of the file's name: no other file's journal has it.
    // Other journals of the file are named the same way with their own suffix.
    static QString percorso(const QString& archivio, const QString& suffisso = QStringLiteral(".journal"));

    static QByteArray codifica(qint64 posizione, const TSchedaFumetto& scheda);
    // The position of a complete journal, with its card in scheda; nothing
    // for anything else, scheda then unspecified.
    static std::optional<qint64> decodifica(QByteArrayView byte, TSchedaFumetto& scheda);
};
