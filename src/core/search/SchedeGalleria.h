#pragma once

#include "core/search/FiltroSchede.h"
#include "core/storage/ArchivioSchede.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The cards of a collection as the cover gallery shows them: each card's
// position, title and number, in file order. The texts are kept as the card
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
    static std::optional<std::vector<qint64>> leggi(const QString& percorso, SchedeGalleria& lotto,
                                                    const Avanzamento& avanzamento = {});

    void aggiungi(const TSchedaFumetto& scheda, qint64 posizione);
    // Appends the cards of altre, read after these.
    void accoda(const SchedeGalleria& altre);

    qsizetype size() const { return static_cast<qsizetype>(m_voci.size()); }
    bool isEmpty() const { return m_voci.empty(); }
    qint64 posizione(qsizetype i) const { return m_voci[i].posizione; }
    QString titolo(qsizetype i) const;
    QString numero(qsizetype i) const;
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
    };

    QByteArrayView byteTitolo(qsizetype i) const;

    std::vector<Voce> m_voci;
    QByteArray m_testi; // Windows-1252
};
