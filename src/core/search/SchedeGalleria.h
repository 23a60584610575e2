#pragma once

#include "core/search/FiltroSchede.h"
#include "core/storage/ArchivioSchede.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The cards of a collection as the cover gallery shows them: each card's
// position, title and number, whether the issue is missing and whether its
// cover photo exists, in file order. The texts are kept as the card
// stores them, back to back in one block, so that 100,000 cards take a few
// megabytes.
class SchedeGalleria
{
public:
    // Told how many cards were read out of how many, every SchedePerLotto
    // cards and once at the end, in the reading thread; returning false
    // stops the reading.
    using Avanzamento = std::function<bool(qint64 lette, qint64 totale)>;
    static constexpr qint64 SchedePerLotto = 1000;

    // Reads a collection file, opened for reading only, appending its cards
    // to lotto. While avanzamento runs, the reading waits and lotto is the
    // caller's: it may take the cards read so far (std::exchange) and leave
    // an empty lotto for the next ones. At the end the cards' positions by
    // series and number: series (SerieTitoli) in the code order of their
    // keys; in a series, whole numbers (Lacune::numeroIntero) by value, then
    // every other Numero by its text, a–z counted as A–Z; equal ones in file
    // order. Nothing when avanzamento stopped the reading. Throws
    // ErroreArchivio.
    //
    // With nomeRaccolta, each card's photo file
    // (CartellaProgramma::percorsoFoto) is looked for as the card is read, in
    // the reading thread, so that a card comes in knowing whether it has a
    // cover; without it, no card has one.
    static std::optional<std::vector<qint64>> leggi(const QString& percorso, SchedeGalleria& lotto,
                                                    const Avanzamento& avanzamento = {},
                                                    const QString& nomeRaccolta = QString());

    void aggiungi(const TSchedaFumetto& scheda, qint64 posizione, bool foto = false);
    // Appends the cards of altre, read after these.
    void accoda(const SchedeGalleria& altre);

    qsizetype size() const { return static_cast<qsizetype>(m_voci.size()); }
    bool isEmpty() const { return m_voci.empty(); }
    qint64 posizione(qsizetype i) const { return m_voci[i].posizione; }
    QString titolo(qsizetype i) const;
    QString numero(qsizetype i) const;
    // The card's Mancante is "Sì", as the list of missing issues reads it.
    bool mancante(qsizetype i) const { return m_voci[i].mancante; }
    // Its photo file existed when it was read.
    bool foto(qsizetype i) const { return m_voci[i].foto; }
    // The bytes this takes in memory.
    qint64 memoria() const;

    // The search window's rule for its Titolo box, applied to these titles.
    class Filtro
    {
    public:
        // The text of the box as typed; a box of blanks lets every card pass.
        explicit Filtro(const QString& titolo = QString());
        bool passa(const SchedeGalleria& schede, qsizetype i) const;
        bool vuoto() const { return !m_filtro.riempita(0); }

    private:
        FiltroSchede m_filtro;
        // The title is tested on a card of its own, the way the search tests it.
        mutable TSchedaFumetto m_scheda;
    };

private:
    struct Voce
    {
        qint64 posizione;
        quint32 inizio;      // of the title in m_testi, the number right after it
        std::uint8_t titolo; // bytes of the trimmed title
        std::uint8_t numero; // bytes of the trimmed number
        // In what the fields above leave over, so a card takes no more room.
        bool mancante;
        bool foto;
    };

    QByteArrayView byteTitolo(qsizetype i) const;

    std::vector<Voce> m_voci;
    QByteArray m_testi; // Windows-1252
};
