// A .csv file being imported, which may come from anywhere: its encoding and separator found out, its rows
// read and each cell stored as the import stores it.
#include "RigheImportate.h"
#include "core/collections/ErroreImportazione.h"
#include "core/collections/LettoreCsv.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    try {
        LettoreCsv lettore(QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(quanti)));
        LeggiRighe(lettore);
    } catch (const ErroreImportazione&) {
    }
    return 0;
}
