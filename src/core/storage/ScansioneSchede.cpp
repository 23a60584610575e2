/*
 * Runs one ArchivioSchede pass for a scan, handing each card to the callback and reporting
 * progress in batches.
 */
#include "core/storage/ScansioneSchede.h"

#include <algorithm>

bool ScansioneSchede::percorri(const QString& percorso, ArchivioSchede::Modo modo,
                               qint64 schedePerAvanzamento, const Avanzamento& avanzamento,
                               const OgniScheda& ogniScheda)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(percorso, modo);
    const qint64 totale = archivio.ContaSchede();
    TSchedaFumetto scheda;
    qint64 lette = 0;
    while (!archivio.FineArchivio()) {
        const qint64 posizione = archivio.LeggiProssima(scheda);
        ogniScheda(scheda, posizione);
        ++lette;
        // Cards appended during the scan are read too; the total grows with them.
        if (avanzamento && lette % schedePerAvanzamento == 0 && !avanzamento(lette, std::max(lette, totale)))
            return false;
    }
    archivio.ChiudiArchivio();
    // The closing report gives lette as both figures, so a listener sees the scan complete even
    // off a batch boundary. For example, 250 cards in batches of 100 report 100/250, 200/250 and
    // then 250/250. Without avanzamento the scan returns true.
    return !avanzamento || avanzamento(lette, lette);
}
