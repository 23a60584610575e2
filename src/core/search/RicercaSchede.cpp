#include "RicercaSchede.h"

#include "FiltroSchede.h"
#include "storage/ArchivioSchede.h"

std::optional<QList<VoceRiepilogo>> RicercaSchede::cerca(const QString& percorso, const FiltroSchede& filtro,
                                                         const Avanzamento& avanzamento)
{
    return scandisci(
        percorso, [&filtro](const TSchedaFumetto& scheda) { return filtro.corrisponde(scheda); },
        avanzamento);
}

std::optional<QList<VoceRiepilogo>> RicercaSchede::mancanti(const QString& percorso,
                                                            const Avanzamento& avanzamento)
{
    return scandisci(
        percorso,
        [](const TSchedaFumetto& scheda) { return scheda.testo(Campo::Mancante) == TSchedaFumetto::Si; },
        avanzamento);
}

std::optional<QList<VoceRiepilogo>>
RicercaSchede::scandisci(const QString& percorso, const std::function<bool(const TSchedaFumetto&)>& tieni,
                         const Avanzamento& avanzamento)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(percorso);
    const qint64 totale = archivio.ContaSchede();
    QList<VoceRiepilogo> voci;
    TSchedaFumetto scheda;
    qint64 lette = 0;
    while (!archivio.FineArchivio()) {
        const qint64 posizione = archivio.LeggiProssima(scheda);
        // Only the cards kept are decoded, and only the four fields of their line.
        if (tieni(scheda))
            voci.append({RigaRiepilogo(scheda), posizione});
        ++lette;
        // Cards appended during the scan are read too; the total grows with them.
        if (avanzamento && lette % SchedePerAvanzamento == 0 && !avanzamento(lette, std::max(lette, totale)))
            return std::nullopt;
    }
    archivio.ChiudiArchivio();
    if (avanzamento && !avanzamento(lette, lette))
        return std::nullopt;
    OrdinaRiepilogo(voci);
    return voci;
}
