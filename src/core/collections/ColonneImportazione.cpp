/*
 * Maps the titles in an imported sheet's first row to card fields through one table, built on
 * first use and keyed by each title with blanks dropped and case folded. The constructor walks the
 * titles in order. It gives each column the field its title names unless an earlier column took
 * that field, and keeps for each skipped column the name the summary shows. ignorate later reads
 * those names back, adding untitled columns only where conDati says there is data.
 */
#include "core/collections/ColonneImportazione.h"

#include "core/output/ModelloEsportazione.h"
#include "core/storage/TSchedaFumetto.h"
#include "core/storage/Testo.h"

#include <QHash>

#include <algorithm>

namespace {

// Blanks anywhere left out, letters folded by Unicode's rules, so that
// "CITTÀ PUBBLICAZIONE" is "Città pubblicazione".
QString Chiave(const QString& titolo)
{
    QString chiave;
    chiave.reserve(titolo.size());
    // Every blank is dropped, inner ones too, so "Titolo fumetto" and "TitoloFumetto" give the
    // same key.
    for (const QChar c : titolo) {
        if (!c.isSpace())
            chiave.append(c);
    }
    return chiave.toCaseFolded();
}

const QHash<QString, int>& Titoli()
{
    // Built on the first call and kept. Each field goes in under two keys: the export's title of
    // column campo + 1, since the export's column 0 is the position, and the field's own name.
    static const QHash<QString, int> titoli = [] {
        static_assert(ColonneImportazione::Campi == ModelloEsportazione::Colonne - 1,
                      "the export's columns after the position are the fields imported");
        QHash<QString, int> t;
        for (int campo = 0; campo < ColonneImportazione::Campi; ++campo) {
            t.insert(Chiave(ModelloEsportazione::intestazione(campo + 1)), campo);
            t.insert(
                Chiave(QString::fromLatin1(TSchedaFumetto::descrizione(TSchedaFumetto::campo(campo)).nome)),
                campo);
        }
        return t;
    }();
    return titoli;
}

} // namespace

int ColonneImportazione::campoDelTitolo(const QString& titolo)
{
    return Titoli().value(Chiave(titolo), Nessuno);
}

ColonneImportazione::ColonneImportazione(const QStringList& titoli)
{
    // presi marks the fields already taken, so only the first column naming a field gets it: with
    // titles "Titolo" then "Titolo fumetto", the second is skipped as "Titolo fumetto (doppia)".
    std::vector<bool> presi(Campi, false);
    for (const QString& titolo : titoli) {
        const QString rifilato = Rifila(titolo);
        int campo = campoDelTitolo(rifilato);
        QString nome;
        if (campo != Nessuno && presi[static_cast<std::size_t>(campo)]) {
            nome = QStringLiteral("%1 (doppia)").arg(rifilato);
            campo = Nessuno;
        } else if (campo != Nessuno) {
            presi[static_cast<std::size_t>(campo)] = true;
            ++m_riconosciute;
        } else {
            // nome stays empty for a recognised column, and for a skipped one whose title trims to
            // nothing, which senzaTitolo then reads as untitled.
            nome = rifilato;
        }
        // Both vectors grow by one for each title, so column i's field and name both sit at index
        // i.
        m_campi.push_back(campo);
        m_nomi.push_back(nome);
    }
}

QStringList ColonneImportazione::ignorate(const std::vector<bool>& conDati) const
{
    QStringList nomi;
    // Runs over the longer of the titled columns and conDati, so data past the last title are
    // still reported.
    const std::size_t fine = std::max(m_campi.size(), conDati.size());
    for (std::size_t i = 0; i < fine; ++i) {
        const int colonna = static_cast<int>(i);
        if (campo(colonna) != Nessuno)
            continue;
        // A skipped column that has a title is named whether or not any row has data there.
        if (!senzaTitolo(colonna)) {
            nomi << m_nomi[i];
            continue;
        }
        if (i < conDati.size() && conDati[i]) {
            QString lettere;
            // Letters in bijective base 26: colonna 26 gives n = 27, so 'A' + 0, then n = 1 gives
            // 'A' again, "AA"; colonna 0 gives "A", colonna 25 gives "Z".
            for (int n = colonna + 1; n > 0; n = (n - 1) / 26)
                lettere.prepend(QChar(u'A' + (n - 1) % 26));
            nomi << QStringLiteral("colonna %1 senza titolo").arg(lettere);
        }
    }
    return nomi;
}
