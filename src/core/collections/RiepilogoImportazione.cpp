/*
 * Turns the counts an import gathered into the Italian text of its closing message, and the span
 * of positions that appended cards took into a short phrase. Every figure goes through numero, so
 * each one is written with the same Italian digit grouping.
 */
#include "core/collections/RiepilogoImportazione.h"

#include <QLocale>

namespace {

// A long list of ignored columns is not read past its first names.
constexpr qsizetype ColonneNominate = 10;

// The count, a space, then the singular form only when n is exactly 1. A count of 0 takes the
// plural, as in "0 schede importate".
QString Conteggio(qint64 n, const char* singolare, const char* plurale)
{
    return RiepilogoImportazione::numero(n) + QLatin1Char(' ') +
           QString::fromUtf8(n == 1 ? singolare : plurale);
}

} // namespace

QString RiepilogoImportazione::numero(qint64 n)
{
    // Built on the first call and then reused. Its toString groups thousands with dots, so 1234567
    // gives "1.234.567".
    static const QLocale italiano(QLocale::Italian, QLocale::Italy);
    return italiano.toString(n);
}

QString RiepilogoImportazione::testo() const
{
    QStringList parti{Conteggio(schede, "scheda importata", "schede importate")};
    if (accorciati > 0)
        parti << Conteggio(accorciati, "testo accorciato", "testi accorciati");
    if (sostituiti > 0)
        parti << Conteggio(sostituiti, "testo con caratteri sostituiti da \"?\"",
                           "testi con caratteri sostituiti da \"?\"");
    if (incomplete > 0)
        parti << Conteggio(incomplete, "scheda senza titolo, numero o autore",
                           "schede senza titolo, numero o autore");
    if (!colonneIgnorate.isEmpty()) {
        QString nomi = colonneIgnorate.mid(0, ColonneNominate).join(QStringLiteral(", "));
        // With 13 ignored columns, the first 10 are named and " e altre 3" follows. The count
        // before the colon stays 13.
        if (colonneIgnorate.size() > ColonneNominate)
            nomi += QStringLiteral(" e altre %1").arg(numero(colonneIgnorate.size() - ColonneNominate));
        parti << Conteggio(colonneIgnorate.size(), "colonna ignorata", "colonne ignorate") +
                     QStringLiteral(": ") + nomi;
    }
    return parti.join(QStringLiteral("; "));
}

QString RiepilogoImportazione::posizioni() const
{
    // Only schede chooses the wording. A count of 0 falls to the plural, showing whatever
    // positions are stored.
    if (schede == 1)
        return QStringLiteral("1 scheda, nella posizione %1").arg(numero(primaPosizione));
    return QStringLiteral("%1 schede, dalla posizione %2 alla %3")
        .arg(numero(schede), numero(primaPosizione), numero(ultimaPosizione));
}
