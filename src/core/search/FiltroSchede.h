#pragma once

#include "core/storage/TSchedaFumetto.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The ten filter boxes of the search window, each bound to a card field. A box
// is filled when its trimmed text is not empty; a card passes when, for every
// filled box, the box's text as typed (blanks at its ends and inside included)
// occurs in the field's trimmed text, both with A–Z lower-cased. With no
// filled box every card passes.
class FiltroSchede
{
public:
    static constexpr int NumeroCaselle = 10;

    // The field behind box casella (0 … NumeroCaselle - 1), in the window's
    // order: Titolo, Numero, Autore, Data, Editore, Disegnatore, Storia,
    // Etichetta, Personaggi, Note. Its name is TSchedaFumetto::descrizione().nome.
    static Campo campo(int casella) { return Caselle[casella]; }

    void impostaTesto(int casella, const QString& testo);
    const QString& testo(int casella) const { return m_testi[casella]; }
    bool riempita(int casella) const;

    // Whether the card passes, looking only at the bytes of the filled boxes'
    // fields: a scan tests cards where they lie, decoding none.
    bool corrisponde(const std::uint8_t* scheda) const;
    bool corrisponde(const TSchedaFumetto& scheda) const { return corrisponde(scheda.dati()); }
    // Where in a card the bytes that corrisponde reads first begin.
    std::vector<int> offsetLetti() const;

private:
    static constexpr std::array<Campo, NumeroCaselle> Caselle = {
        Campo::Titolo,      Campo::Numero, Campo::Autore,    Campo::Data,       Campo::Editore,
        Campo::Disegnatore, Campo::Storia, Campo::Etichetta, Campo::Personaggi, Campo::Note,
    };

    // A filled box as it is tested: the field and the box's Windows-1252 bytes
    // with A–Z lower-cased.
    struct Condizione
    {
        DescrizioneCampo campo;
        QByteArray chiave;
    };

    void preparaCondizioni();

    std::array<QString, NumeroCaselle> m_testi;
    std::vector<Condizione> m_condizioni;
    // A filled box holds a character the code page lacks: no field can hold it.
    bool m_impossibile = false;
};
