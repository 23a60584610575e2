/*
 * Loads a source file whole through FileSorgente, capped at DimensioneMassima, and reports a
 * failed open or read with the file's own error text.
 */
#include "core/collections/LettoreRighe.h"

#include "core/collections/ErroreImportazione.h"
#include "core/collections/FileSorgente.h"

QByteArray LettoreRighe::leggiFile(const QString& percorso)
{
    FileSorgente file(percorso);
    std::optional<QByteArray> dati;
    if (file.aperto())
        dati = file.leggiTutto(DimensioneMassima);
    if (!dati)
        ErroreImportazione::sorgenteIllegibile(percorso, file.errore());
    return *std::move(dati);
}
