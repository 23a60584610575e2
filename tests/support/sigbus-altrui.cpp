// sigbus-altrui FILE: lets a scan map FILE's cards, then reads a page of a
// mapping of its own that the file no longer covers. A program whose scans
// guard their mappings must still die of that fault; it exits 0 if it lived.
#include "core/storage/ArchivioSchede.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const rlimit nessuno{0, 0};
    ::setrlimit(RLIMIT_CORE, &nessuno);
    ArchivioSchede archivio;
    archivio.ApriArchivio(QFile::decodeName(argv[1]), ArchivioSchede::Modo::SolaLettura);
    if (archivio.LeggiBlocco().quante < 1)
        return 2;
    const int fd = ::open(argv[1], O_RDWR);
    const long pagina = ::sysconf(_SC_PAGESIZE);
    void* mappata = ::mmap(nullptr, 2 * pagina, PROT_READ, MAP_SHARED, fd, 0);
    if (mappata == MAP_FAILED || ::ftruncate(fd, 0) != 0)
        return 2;
    return static_cast<volatile const char*>(mappata)[pagina] == 0 ? 0 : 3;
}
