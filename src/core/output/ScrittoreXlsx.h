#pragma once

#include "core/output/RigheGriglia.h"

class ModelloEsportazione;

// The grid as a real .xlsx workbook, through libxlsxwriter: one sheet, a bold
// header row of the 23 titles, frozen, then one row per grid row; every cell a
// string, the columns as wide as in the grid. The library writes a file by name, so the workbook
// is built under a temporary name in the target's folder, synced, and renamed
// over the target only when whole.
class ScrittoreXlsx
{
public:
    // False when avanzamento stopped it; ErroreEsportazione when it fails. In
    // both cases the temporary file is gone and the earlier target untouched.
    static bool scrivi(const ModelloEsportazione& modello, const QString& percorso,
                       const RigheGriglia::Avanzamento& avanzamento);
};
