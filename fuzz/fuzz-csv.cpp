// A .csv file being imported, which may come from anywhere: its encoding and separator found out, its rows
// read and each cell stored as the import stores it.
#include "core/collections/ErroreImportazione.h"
#include "core/collections/Importazione.h"
#include "core/collections/LettoreCsv.h"
#include "core/storage/TSchedaFumetto.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Verifica(bool condizione)
{
    if (!condizione)
        std::abort();
}

// Every row, each cell stored in the widest field and read for the missing flag.
void Leggi(LettoreRighe& lettore)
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    try {
        LettoreCsv lettore(QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(quanti)));
        Leggi(lettore);
    } catch (const ErroreImportazione&) {
    }
    return 0;
}
