#pragma once

#include "core/search/SerieTitoli.h"
#include "core/storage/ArchivioSchede.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One card of a group of duplicates, with what tells it from the others.
struct SchedaDoppia
{
    qint64 posizione = 0; // 1-based, in the collection file
    QString titolo;       // as this card spells it, trimmed
    QString numero;       // trimmed, leading zeros kept
    QString editore;
    bool mancante = false;

    // "Scheda 12: Tex n. 007 – Editore: Bonelli – mancante".
    QString riga() const;
};

// The cards catalogued more than once: the same series and the same number.
struct GruppoDoppioni
{
    QString serie;              // as most cards of the series spell it
    QList<SchedaDoppia> schede; // by position, at least two
};

// The duplicate cards of a collection, found in one scan. A series is the
// cards SerieTitoli gathers under one title. Two cards of a series are the
// same issue when their Numero fields, trimmed, are the same text; an all-digit
// number counts without its leading zeros, so that "007" and "7" are the same
// issue while "7a" and "7A" stay apart, as a letter often tells a variant.
// A card with no title or no number is nobody's duplicate. Groups come by
// series, ordered as the gaps are, then by number, whole numbers first by
// value, the others after them by text.
//
// Only the cards of a group are decoded: every other costs a lookup or two of
// its fields' bytes.
class Doppioni
{
public:
    // Told how many cards were read out of how many, every SchedePerAvanzamento
    // cards and once at the end; returning false stops the scan.
    using Avanzamento = std::function<bool(qint64 lette, qint64 totale)>;
    static constexpr qint64 SchedePerAvanzamento = 1000;

    // Reads the whole collection through ArchivioSchede; throws ErroreArchivio
    // when it fails, nothing when avanzamento stopped it.
    static std::optional<Doppioni> calcola(const QString& percorso, const Avanzamento& avanzamento = {},
                                           ArchivioSchede::Modo modo = ArchivioSchede::Modo::SolaLettura);

    // Building by hand: every card with its position, in file order, then concludi once.
    void aggiungi(const TSchedaFumetto& scheda, qint64 posizione);
    void concludi();

    const QList<GruppoDoppioni>& gruppi() const { return m_gruppi; }
    // The cards in all the groups.
    qint64 schedeDoppie() const { return m_schedeDoppie; }
    // "2 gruppi di doppioni, 5 schede in tutto.", or that there are none.
    QString riepilogo() const;
    // The lines of the list: each card's line, a blank line between groups.
    QStringList righe() const;

private:
    // The first card of an issue is kept as indexes into m_testi, so that
    // nothing is decoded until a second one turns up.
    struct Prima
    {
        qint64 posizione;
        qsizetype titolo;
        qsizetype numero;
        qsizetype editore;
        bool mancante;
        qsizetype gruppo; // in m_trovati, or -1
    };
    struct Trovato
    {
        qsizetype serie;
        qsizetype numero; // the number without leading zeros, in m_testi
        QList<SchedaDoppia> schede;
    };

    // The index of these bytes in m_testi, added when new.
    qsizetype testo(QByteArrayView byte);
    SchedaDoppia doppia(const Prima& prima) const;

    SerieTitoli m_titoli;
    QHash<QByteArray, qsizetype> m_perTesto;
    std::vector<QByteArray> m_testi;
    // By series and number, each half of the key an index.
    QHash<std::pair<qsizetype, qsizetype>, Prima> m_numeri;
    std::vector<Trovato> m_trovati;
    QList<GruppoDoppioni> m_gruppi;
    qint64 m_schedeDoppie = 0;
};
