#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

// The 29 string fields of a card, in the order they are stored.
enum class Campo : int
{
    Titolo,
    Numero,
    Autore,
    Nazione,
    Data,
    Editore,
    Citta,
    Direttore,
    Genere,
    Disegnatore,
    Lingua,
    Storia,
    Personaggi,
    Contenuti,
    Posizione,
    Etichetta,
    Formato,
    Stato,
    Pagine,
    Prezzo,
    Giudizio,
    Note,
    Mancante,
    File01,
    File02,
    File03,
    Desc01,
    Desc02,
    Desc03,
};

struct DescrizioneCampo
{
    const char* nome;
    int offset;
    int larghezza; // N: the text bytes; the field takes N + 1 bytes with its length byte
};

// One card as it lies in a collection file: 3651 bytes, 29 length-prefixed
// Windows-1252 strings back to back, no padding.
class TSchedaFumetto
{
public:
    static constexpr int Dimensione = 3651;
    static constexpr int NumeroCampi = 29;
    static constexpr int CampiTesto = 22; // Titolo … Note, the fields shown in the editor's boxes

    static const DescrizioneCampo& descrizione(Campo campo);
    static Campo campo(int indice) { return static_cast<Campo>(indice); }

    // Flag values as stored in Mancante.
    static const QString Si;
    static const QString No;

    // A field's stored bytes in the card at scheda, trimmed of every byte up
    // to 0x20 at both ends: exactly the Windows-1252 characters up to U+0020
    // that its text is trimmed of, so that a scan can test fields without
    // decoding them. Inline, as scans call it for every card.
    static QByteArrayView byteRifilati(const std::uint8_t* scheda, const DescrizioneCampo& d)
    {
        const std::uint8_t* inizio = scheda + d.offset + 1;
        const std::uint8_t* fine = inizio + std::min<int>(scheda[d.offset], d.larghezza);
        while (inizio < fine && *inizio <= 0x20)
            ++inizio;
        while (fine > inizio && fine[-1] <= 0x20)
            --fine;
        return QByteArrayView(inizio, fine - inizio);
    }
    static QByteArrayView byteRifilati(const std::uint8_t* scheda, Campo campo)
    {
        return byteRifilati(scheda, descrizione(campo));
    }
    QByteArrayView byteRifilati(Campo campo) const { return byteRifilati(dati(), campo); }

    // The stored bytes of a field, length byte excluded; a length byte above
    // the width counts as the width.
    QByteArray byteCampo(Campo campo) const;
    QString testo(Campo campo) const;
    void impostaTesto(Campo campo, const QString& testo);
    void impostaByte(Campo campo, const QByteArray& byteCampo);
    void svuota() { m_byte.fill(0); }

    const std::uint8_t* dati() const { return m_byte.data(); }
    std::uint8_t* dati() { return m_byte.data(); }

private:
    std::array<std::uint8_t, Dimensione> m_byte{};
};
