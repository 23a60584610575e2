/*
 * Holds a card as a fixed byte image laid out by the Campi table and converts each field to and
 * from text. Each field is a length byte followed by its width in bytes. Reads clamp a length byte
 * that is above the width. Writes go through TestoInCampo, which trims the text, converts it to
 * Windows-1252 and cuts it to the width; the length is then stored and the unused tail zeroed.
 */
#include "core/storage/TSchedaFumetto.h"

#include "core/storage/Testo.h"

#include <algorithm>
#include <cstring>

namespace {

// Each offset is the previous offset plus that field's width plus one: Numero starts at 121 = 0 +
// 120 + 1.
constexpr DescrizioneCampo Campi[TSchedaFumetto::NumeroCampi] = {
    {"Titolo", 0, 120},       {"Numero", 121, 20},      {"Autore", 142, 50},      {"Nazione", 193, 50},
    {"Data", 244, 20},        {"Editore", 265, 50},     {"Citta", 316, 50},       {"Direttore", 367, 50},
    {"Genere", 418, 50},      {"Disegnatore", 469, 50}, {"Lingua", 520, 50},      {"Storia", 571, 250},
    {"Personaggi", 822, 250}, {"Contenuti", 1073, 250}, {"Posizione", 1324, 120}, {"Etichetta", 1445, 50},
    {"Formato", 1496, 50},    {"Stato", 1547, 50},      {"Pagine", 1598, 20},     {"Prezzo", 1619, 20},
    {"Giudizio", 1640, 250},  {"Note", 1891, 250},      {"Mancante", 2142, 2},    {"File01", 2145, 250},
    {"File02", 2396, 250},    {"File03", 2647, 250},    {"Desc01", 2898, 250},    {"Desc02", 3149, 250},
    {"Desc03", 3400, 250},
};

// Checked at compile time: each offset must follow the previous field, and the last field must end
// at 3651 (3400 + 250 + 1).
constexpr bool campiContigui()
{
    int offset = 0;
    for (const DescrizioneCampo& c : Campi) {
        if (c.offset != offset)
            return false;
        offset += c.larghezza + 1;
    }
    return offset == TSchedaFumetto::Dimensione;
}
static_assert(campiContigui(), "the fields must tile the card exactly");

} // namespace

const QString TSchedaFumetto::Si = QStringLiteral("S\u00ec");
const QString TSchedaFumetto::No = QStringLiteral("No");

const DescrizioneCampo& TSchedaFumetto::descrizione(Campo campo)
{
    return Campi[static_cast<int>(campo)];
}

QByteArray TSchedaFumetto::byteCampo(Campo campo) const
{
    const DescrizioneCampo& d = descrizione(campo);
    // A length byte above the width, such as 200 in Numero (width 20), reads as 20 bytes, so
    // reading stays inside the field.
    const int lunghezza = std::min<int>(m_byte[d.offset], d.larghezza);
    return QByteArray(reinterpret_cast<const char*>(m_byte.data() + d.offset + 1), lunghezza);
}

QString TSchedaFumetto::testo(Campo campo) const
{
    const DescrizioneCampo& d = descrizione(campo);
    return CampoInTesto(m_byte.data() + d.offset, d.larghezza);
}

void TSchedaFumetto::impostaTesto(Campo campo, const QString& testo)
{
    impostaByte(campo, TestoInCampo(testo, descrizione(campo).larghezza));
}

void TSchedaFumetto::impostaByte(Campo campo, const QByteArray& byteCampo)
{
    const DescrizioneCampo& d = descrizione(campo);
    const int lunghezza = std::min<int>(byteCampo.size(), d.larghezza);
    std::uint8_t* inizio = m_byte.data() + d.offset;
    inizio[0] = static_cast<std::uint8_t>(lunghezza);
    std::memcpy(inizio + 1, byteCampo.constData(), lunghezza);
    // The rest of the field is not significant; zeroing it keeps files tidy and free
    // of remains of an earlier card.
    std::memset(inizio + 1 + lunghezza, 0, d.larghezza - lunghezza);
}
