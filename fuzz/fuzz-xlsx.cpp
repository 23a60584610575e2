// An .xlsx workbook being imported, which may come from anywhere: the zip package (minizip), its parts
// through GuardiaXml and QXmlStreamReader, each cell stored as the import stores it. The input is put in a
// memory file, which the reader opens by its /proc path as it would open a file on disk.
#include "core/collections/ErroreImportazione.h"
#include "core/collections/Importazione.h"
#include "core/collections/LettoreXlsx.h"
#include "core/storage/TSchedaFumetto.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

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
    const int fd = memfd_create("fuzz.xlsx", MFD_CLOEXEC);
    Verifica(fd >= 0);
    for (std::size_t scritti = 0; scritti < quanti;) {
        const ssize_t n = ::write(fd, dati + scritti, quanti - scritti);
        Verifica(n > 0);
        scritti += static_cast<std::size_t>(n);
    }
    try {
        LettoreXlsx lettore(QStringLiteral("/proc/self/fd/%1").arg(fd));
        Leggi(lettore);
    } catch (const ErroreImportazione&) {
    }
    ::close(fd);
    return 0;
}
