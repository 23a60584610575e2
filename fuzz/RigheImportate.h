#pragma once

// What the import's fuzz targets share: every row a reader gives, each cell
// stored as the import stores it, with the checks that hold for any input.
#include "core/collections/Importazione.h"
#include "core/collections/LettoreRighe.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

inline void Verifica(bool condizione)
{
    if (!condizione)
        std::abort();
}

// Every row, each cell stored in the widest field and read for the missing flag.
inline void LeggiRighe(LettoreRighe& lettore)
{
    std::vector<QByteArrayView> celle;
    std::uint8_t campo[256];
    qint64 ultimo = 0;
    while (lettore.prossima(celle)) {
        for (std::size_t i = 0; i < celle.size(); ++i) {
            Importazione::inCampo(celle[i], lettore.codifica(), 255, campo);
            Importazione::mancante(celle[i], lettore.codifica());
            lettore.tagliata(i);
        }
        // Progress never goes back nor past the whole.
        Verifica(lettore.letti() >= ultimo && lettore.letti() <= lettore.totale());
        ultimo = lettore.letti();
    }
}
