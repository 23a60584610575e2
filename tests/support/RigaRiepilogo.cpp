#include "support/RigaRiepilogo.h"

#include "core/storage/LettereAZ.h"
#include "core/storage/TSchedaFumetto.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int LarghezzaTitolo = 55;
constexpr int LarghezzaAutore = 30;
constexpr int LarghezzaNumero = 20;

// Appends a field's trimmed text, padded with blanks or cut to larghezza.
void AccodaColonna(QString& riga, const TSchedaFumetto& scheda, Campo campo, int larghezza)
{
    const qsizetype inizio = riga.size();
    riga += QStringView(scheda.testo(campo)).left(larghezza);
    riga.resize(inizio + larghezza, QLatin1Char(' '));
}

} // namespace

QString RigaRiepilogo(const TSchedaFumetto& scheda)
{
    const QString data = scheda.testo(Campo::Data);
    QString riga;
    riga.reserve(133 + data.size());
    AccodaColonna(riga, scheda, Campo::Titolo, LarghezzaTitolo);
    riga += QLatin1String("  Autore: ");
    AccodaColonna(riga, scheda, Campo::Autore, LarghezzaAutore);
    riga += QLatin1String("  Albo n. ");
    AccodaColonna(riga, scheda, Campo::Numero, LarghezzaNumero);
    riga += QLatin1String("  Data: ");
    riga += data;
    return riga;
}

void OrdinaRiepilogo(QList<VoceRiepilogo>& voci)
{
    // Folding lines at every comparison, lines spread over the heap that share
    // long beginnings, made 100,000 of them slow to sort. Each line is folded
    // once into one buffer instead, where a plain comparison by code (which Qt
    // makes many characters at a time) does the rest, and its first four
    // characters are packed beside it so that lines beginning differently are
    // told apart without reading the buffer.
    struct Chiave
    {
        std::uint64_t inizio;
        qsizetype posizione;
        qsizetype lunghezza;
        qsizetype voce;
    };
    qsizetype totale = 0;
    for (const VoceRiepilogo& voce : voci)
        totale += voce.riga.size();
    std::u16string piegate;
    piegate.reserve(totale);
    std::vector<Chiave> chiavi;
    chiavi.reserve(voci.size());
    for (qsizetype i = 0; i < voci.size(); ++i) {
        const qsizetype posizione = piegate.size();
        for (const QChar c : voci[i].riga)
            piegate.push_back(MaiuscolaAZ(c.unicode()));
        const qsizetype lunghezza = piegate.size() - posizione;
        // A line shorter than four characters is padded with zeros: it still
        // comes before the lines it begins, and a tie goes to the whole lines.
        std::uint64_t inizio = 0;
        for (qsizetype k = 0; k < 4; ++k)
            inizio = inizio << 16 | (k < lunghezza ? piegate[posizione + k] : 0);
        chiavi.push_back({inizio, posizione, lunghezza, i});
    }
    const QStringView tutte(piegate);
    std::stable_sort(chiavi.begin(), chiavi.end(), [tutte](const Chiave& a, const Chiave& b) {
        if (a.inizio != b.inizio)
            return a.inizio < b.inizio;
        return tutte.mid(a.posizione, a.lunghezza) < tutte.mid(b.posizione, b.lunghezza);
    });
    QList<VoceRiepilogo> ordinate;
    ordinate.reserve(voci.size());
    for (const Chiave& chiave : chiavi)
        ordinate.append(std::move(voci[chiave.voce]));
    voci = std::move(ordinate);
}
