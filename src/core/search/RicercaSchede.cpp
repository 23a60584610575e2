#include "RicercaSchede.h"

#include "FiltroSchede.h"

std::optional<QList<VoceRiepilogo>> RicercaSchede::cerca(const QString& percorso, const FiltroSchede& filtro,
                                                         const Avanzamento& avanzamento,
                                                         ArchivioSchede::Modo modo)
{
    QList<VoceRiepilogo> voci;
    // Only the cards kept are decoded, and only the four fields of their line.
    const auto ogni = [&](const TSchedaFumetto& scheda, qint64 posizione) {
        if (filtro.corrisponde(scheda))
            voci.append({RigaRiepilogo(scheda), posizione});
    };
    if (!scandisci(percorso, modo, ogni, avanzamento))
        return std::nullopt;
    OrdinaRiepilogo(voci);
    return voci;
}

std::optional<QList<VoceRiepilogo>>
RicercaSchede::mancanti(const QString& percorso, const Avanzamento& avanzamento, ArchivioSchede::Modo modo)
{
    QList<VoceRiepilogo> voci;
    const auto ogni = [&](const TSchedaFumetto& scheda, qint64 posizione) {
        if (mancante(scheda))
            voci.append({RigaRiepilogo(scheda), posizione});
    };
    if (!scandisci(percorso, modo, ogni, avanzamento))
        return std::nullopt;
    OrdinaRiepilogo(voci);
    return voci;
}

ElencoCompatto RicercaSchede::elencoCerca(const QString& percorso, const FiltroSchede& filtro)
{
    ElencoCompatto elenco;
    scandisci(percorso, ArchivioSchede::Modo::SolaLettura,
              [&](const TSchedaFumetto& scheda, qint64 posizione) {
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
    scandisci(percorso, ArchivioSchede::Modo::SolaLettura,
              [&](const TSchedaFumetto& scheda, qint64 posizione) {
                  if (mancante(scheda))
                      elenco.aggiungi(scheda, posizione);
              },
              {});
    elenco.ordina();
    return elenco;
}

bool RicercaSchede::mancante(const TSchedaFumetto& scheda)
{
    return scheda.testo(Campo::Mancante) == TSchedaFumetto::Si;
}

bool RicercaSchede::scandisci(const QString& percorso, ArchivioSchede::Modo modo,
                              const std::function<void(const TSchedaFumetto&, qint64)>& ogni,
                              const Avanzamento& avanzamento)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(percorso, modo);
    const qint64 totale = archivio.ContaSchede();
    TSchedaFumetto scheda;
    qint64 lette = 0;
    while (!archivio.FineArchivio()) {
        const qint64 posizione = archivio.LeggiProssima(scheda);
        ogni(scheda, posizione);
        ++lette;
        // Cards appended during the scan are read too; the total grows with them.
        if (avanzamento && lette % SchedePerAvanzamento == 0 && !avanzamento(lette, std::max(lette, totale)))
            return false;
    }
    archivio.ChiudiArchivio();
    return !avanzamento || avanzamento(lette, lette);
}
