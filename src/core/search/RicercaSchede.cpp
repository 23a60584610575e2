#include "core/search/RicercaSchede.h"

#include "core/search/FiltroSchede.h"
#include "core/storage/Testo.h"

#include <cstring>

namespace {

// Each card lies in memory pages of its own that the processor has not read
// yet, so every test waits for memory. The bytes a test reads are asked for
// this many cards ahead, and the waits overlap.
constexpr qint64 Anticipo = 8;

const std::vector<int>& OffsetMancante()
{
    static const std::vector<int> offset{TSchedaFumetto::descrizione(Campo::Mancante).offset};
    return offset;
}

// The list in the lists' order. Sorting the compact entries, which hold the
// bytes the order is decided on, is several times quicker than sorting the
// lines; each line is built once, already in its place.
QList<VoceRiepilogo> Voci(ElencoCompatto& elenco)
{
    elenco.ordina();
    QList<VoceRiepilogo> voci;
    voci.reserve(elenco.size());
    for (qsizetype i = 0; i < elenco.size(); ++i)
        voci.append({elenco.riga(i), elenco.posizione(i)});
    return voci;
}

} // namespace

std::optional<QList<VoceRiepilogo>> RicercaSchede::cerca(const QString& percorso, const FiltroSchede& filtro,
                                                         const Avanzamento& avanzamento,
                                                         ArchivioSchede::Modo modo)
{
    // Only the cards kept are decoded, and only the four fields of their line.
    ElencoCompatto elenco;
    const auto ogni = [&](const std::uint8_t* scheda, qint64 posizione) {
        if (filtro.corrisponde(scheda))
            elenco.aggiungi(scheda, posizione);
    };
    if (!scandisci(percorso, modo, filtro.offsetLetti(), ogni, avanzamento))
        return std::nullopt;
    return Voci(elenco);
}

std::optional<QList<VoceRiepilogo>>
RicercaSchede::mancanti(const QString& percorso, const Avanzamento& avanzamento, ArchivioSchede::Modo modo)
{
    ElencoCompatto elenco;
    const auto ogni = [&](const std::uint8_t* scheda, qint64 posizione) {
        if (mancante(scheda))
            elenco.aggiungi(scheda, posizione);
    };
    if (!scandisci(percorso, modo, OffsetMancante(), ogni, avanzamento))
        return std::nullopt;
    return Voci(elenco);
}

ElencoCompatto RicercaSchede::elencoCerca(const QString& percorso, const FiltroSchede& filtro)
{
    ElencoCompatto elenco;
    scandisci(percorso, ArchivioSchede::Modo::SolaLettura, filtro.offsetLetti(),
              [&](const std::uint8_t* scheda, qint64 posizione) {
                  if (filtro.corrisponde(scheda))
                      elenco.aggiungi(scheda, posizione);
              },
              {});
    elenco.ordina();
    return elenco;
}

ElencoCompatto RicercaSchede::elencoMancanti(const QString& percorso)
{
    ElencoCompatto elenco;
    scandisci(percorso, ArchivioSchede::Modo::SolaLettura, OffsetMancante(),
              [&](const std::uint8_t* scheda, qint64 posizione) {
                  if (mancante(scheda))
                      elenco.aggiungi(scheda, posizione);
              },
              {});
    elenco.ordina();
    return elenco;
}

bool RicercaSchede::mancante(const std::uint8_t* scheda)
{
    // Each character of "Sì" comes from one byte alone, so equal trimmed bytes
    // mean an equal trimmed text.
    static const QByteArray Si = InWindows1252(TSchedaFumetto::Si);
    return TSchedaFumetto::byteRifilati(scheda, Campo::Mancante) == QByteArrayView(Si);
}

bool RicercaSchede::scandisci(const QString& percorso, ArchivioSchede::Modo modo,
                              const std::vector<int>& offsetLetti,
                              const std::function<void(const std::uint8_t*, qint64)>& ogni,
                              const Avanzamento& avanzamento)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(percorso, modo);
    const qint64 totale = archivio.ContaSchede();
    qint64 lette = 0;
    for (ArchivioSchede::Schede blocco = archivio.LeggiBlocco(); blocco.quante > 0;
         blocco = archivio.LeggiBlocco()) {
        for (qint64 i = 0; i < blocco.quante; ++i) {
            if (i + Anticipo < blocco.quante) {
                for (const int offset : offsetLetti)
                    __builtin_prefetch(blocco.dati + (i + Anticipo) * TSchedaFumetto::Dimensione + offset);
            }
            ogni(blocco.dati + i * TSchedaFumetto::Dimensione, blocco.prima + i);
            ++lette;
            // Cards appended during the scan are read too; the total grows with them.
            if (avanzamento && lette % SchedePerAvanzamento == 0 &&
                !avanzamento(lette, std::max(lette, totale)))
                return false;
        }
    }
    archivio.ChiudiArchivio();
    return !avanzamento || avanzamento(lette, lette);
}
