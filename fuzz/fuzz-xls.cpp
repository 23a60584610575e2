// An .xls file being imported (the HTML table of the program's own export), which may come from anywhere: its
// rows read, references resolved, each cell stored as the import stores it.
#include "RigheImportate.h"
#include "core/collections/ErroreImportazione.h"
#include "core/collections/LettoreXls.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    try {
        LettoreXls lettore(QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(quanti)),
                           QStringLiteral("fuzz.xls"));
        LeggiRighe(lettore);
    } catch (const ErroreImportazione&) {
    }
    return 0;
}
