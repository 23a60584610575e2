#pragma once

#include "core/storage/TSchedaFumetto.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// A search or missing-issues list in as little memory as its lines allow, for
// albografo-cli, which must cope with a collection of any size, and quick to
// sort, for the windows' lists, since its entries hold what their order is
// decided on rather than point to it: one fixed entry of 144 bytes per listed
// card, holding the card's position and the Windows-1252 bytes of its line's
// four columns; the line itself is rebuilt when asked for.
// The line that stands for a card: Titolo (55 characters), "  Autore: ",
// Autore (30), "  Albo n. ", Numero (20), "  Data: ", then Data; each text
// trimmed, the first three padded with blanks or cut to their width. Lines
// are ordered character by character by code, a–z counted as A–Z and nothing
// else folded, a line that begins another first, equal lines in the order of
// their positions.
class ElencoCompatto
{
public:
    // The card as its bytes, as a scan finds it in the store's block.
    void aggiungi(const std::uint8_t* scheda, qint64 posizione);
    void aggiungi(const TSchedaFumetto& scheda, qint64 posizione) { aggiungi(scheda.dati(), posizione); }
    // Sorts in place: no second copy of the entries, however many.
    void ordina();

    qsizetype size() const { return static_cast<qsizetype>(m_voci.size()); }
    qint64 posizione(qsizetype i) const { return m_voci[i].posizione; }
    QString riga(qsizetype i) const;

private:
    static constexpr int LarghezzaTitolo = 55;
    static constexpr int LarghezzaAutore = 30;
    static constexpr int LarghezzaNumero = 20;
    static constexpr int LarghezzaData = 20; // the field's own width: Data is not cut
    static constexpr int Colonne = LarghezzaTitolo + LarghezzaAutore + LarghezzaNumero;

    struct Voce
    {
        qint64 posizione;
        // The order of the first eight bytes, packed, which tells most lines apart at once.
        std::uint64_t inizio;
        // Titolo, Autore and Numero padded with blanks to their columns, then Data.
        std::array<std::uint8_t, Colonne + LarghezzaData> byte;
        std::uint8_t lunghezzaData;
    };
    static_assert(sizeof(Voce) <= 144);

    static bool precede(const Voce& a, const Voce& b);

    std::vector<Voce> m_voci;
};
