// An .xlsx workbook being imported, which may come from anywhere: the zip package (minizip), its parts
// through GuardiaXml and QXmlStreamReader, each cell stored as the import stores it. The input is put in a
// memory file, which the reader opens by its /proc path as it would open a file on disk.
#include "RigheImportate.h"
#include "core/collections/ErroreImportazione.h"
#include "core/collections/LettoreXlsx.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    const int fd = memfd_create("fuzz.xlsx", MFD_CLOEXEC);
    Verifica(fd >= 0);
    for (std::size_t scritti = 0; scritti < quanti;) {
        const ssize_t n = ::write(fd, dati + scritti, quanti - scritti);
        Verifica(n > 0);
        scritti += static_cast<std::size_t>(n);
    }
    try {
        LettoreXlsx lettore(QStringLiteral("/proc/self/fd/%1").arg(fd));
        LeggiRighe(lettore);
    } catch (const ErroreImportazione&) {
    }
    ::close(fd);
    return 0;
}
