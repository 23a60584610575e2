/*
 * Builds one summary line per comic card with fixed-width columns and sorts summary entries by a
 * comparison that folds characters through MaiuscolaAZ. Because the columns are padded and cut to
 * exact widths, sorting whole lines orders by title first, then by author, number and date.
 */
#include "Riepilogo.h"

#include "LettereAZ.h"
#include "storage/TSchedaFumetto.h"

#include <algorithm>

namespace {

constexpr int LarghezzaTitolo = 55;
constexpr int LarghezzaAutore = 30;
constexpr int LarghezzaNumero = 20;

} // namespace

QString RigaRiepilogo(const TSchedaFumetto& scheda)
{
    const QString data = scheda.testo(Campo::Data);
    QString riga;
    // The column widths 55, 30 and 20 plus the labels of 10, 10 and 8 characters make 133, so one
    // allocation holds the whole line.
    riga.reserve(133 + data.size());
    // With truncate set, short text is padded with spaces and long text is cut, so the column is
    // always exactly 55 characters.
    riga += scheda.testo(Campo::Titolo).leftJustified(LarghezzaTitolo, QLatin1Char(' '), true);
    riga += QLatin1String("  Autore: ");
    riga += scheda.testo(Campo::Autore).leftJustified(LarghezzaAutore, QLatin1Char(' '), true);
    riga += QLatin1String("  Albo n. ");
    riga += scheda.testo(Campo::Numero).leftJustified(LarghezzaNumero, QLatin1Char(' '), true);
    riga += QLatin1String("  Data: ");
    riga += data;
    return riga;
}

bool PrecedeNelRiepilogo(QStringView a, QStringView b)
{
    const qsizetype comune = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < comune; ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        // Equal characters stay equal when folded: skip them cheaply, since
        // lines of one series share long beginnings.
        if (x == y)
            continue;
        const char16_t xx = MaiuscolaAZ(x), yy = MaiuscolaAZ(y);
        if (xx != yy)
            return xx < yy;
    }
    // When one line is a prefix of the other, the shorter comes first. Equal lines compare as not
    // less, as stable_sort requires.
    return a.size() < b.size();
}

void OrdinaRiepilogo(QList<VoceRiepilogo>& voci)
{
    // Lines that compare equal keep their input order.
    std::stable_sort(voci.begin(), voci.end(), [](const VoceRiepilogo& a, const VoceRiepilogo& b) {
        return PrecedeNelRiepilogo(a.riga, b.riga);
    });
}
