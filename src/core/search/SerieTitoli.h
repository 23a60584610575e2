#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The cards of a collection gathered into series by their titles, for the
// views that count or order by series (the gaps in the numbering, the
// statistics, the gallery). A series is the titles that are the same once
// trimmed and case folded in full, so "MARTIN MYSTÈRE", "Martin Mystère" and
// "martin mystère " are one series and "Straße" is "STRASSE"; it is shown as
// most of its cards spell it, a tie going to the spelling the file has first.
// Searching keeps its own rule (only A–Z folded): this one is for grouping.
//
// Each distinct spelling is folded once, when first seen; every other card
// costs one lookup of its title's bytes.
class SerieTitoli
{
public:
    // A title's series key: trimmed and case folded in full.
    static QString chiave(QStringView titolo);

    // Counts a card whose trimmed title is these Windows-1252 bytes, and
    // tells its series: 0 for the first series met, 1 for the next, and so on.
    qsizetype aggiungi(QByteArrayView titolo);

    qsizetype size() const { return static_cast<qsizetype>(m_chiavi.size()); }
    const QString& chiave(qsizetype serie) const { return m_chiavi[static_cast<std::size_t>(serie)]; }
    qint64 schede(qsizetype serie) const { return m_schede[static_cast<std::size_t>(serie)]; }
    // Each series' title as most of its cards spell it, in the order of the series.
    QStringList titoli() const;

private:
    struct Grafia
    {
        QByteArray byte;
        qsizetype serie;
        qint64 schede;
    };

    QHash<QByteArray, qsizetype> m_perByte; // spelling bytes to index in m_grafie
    QHash<QString, qsizetype> m_perChiave;  // key to series
    std::vector<Grafia> m_grafie;           // in the order the file has them first
    std::vector<QString> m_chiavi;
    std::vector<qint64> m_schede;
};
