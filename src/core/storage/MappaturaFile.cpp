#include "core/storage/MappaturaFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The ranges mapped at this moment, by every thread. The signal handler reads
// them, so they are plain lock-free atomics: a range is published by its
// start, written last, and withdrawn by clearing it first.
struct Sezione
{
    std::atomic<bool> occupata{false};
    std::atomic<std::uintptr_t> inizio{0};
    std::atomic<std::size_t> lunghezza{0};
    std::atomic<bool> troncata{false};
};
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free &&
              std::atomic<std::size_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// Enough for every scan the program runs at once; one more reads the usual way.
std::array<Sezione, 32> Sezioni;
struct sigaction Precedente;
std::size_t Pagina = 0;

void SuSigbus(int, siginfo_t* info, void*)
{
    const auto indirizzo = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Sezione& sezione : Sezioni) {
        const std::uintptr_t inizio = sezione.inizio.load(std::memory_order_acquire);
        if (inizio == 0 || indirizzo < inizio || indirizzo - inizio >= sezione.lunghezza.load())
            continue;
        // A page of zeros in the vanished one's place; the faulting read then
        // goes on. mmap is a bare system call, safe here in practice though
        // not on the standard's list.
        void* pagina = reinterpret_cast<void*>(indirizzo & ~(Pagina - 1));
        if (::mmap(pagina, Pagina, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
            break;
        sezione.troncata.store(true);
        return;
    }
    // Not a guarded page: the fault repeats under the handling there was
    // before, which by default ends the program.
    ::sigaction(SIGBUS, &Precedente, nullptr);
}

bool InstallaGuardia()
{
    static const bool installata = [] {
        Pagina = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction azione = {};
        azione.sa_sigaction = SuSigbus;
        azione.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&azione.sa_mask);
        return ::sigaction(SIGBUS, &azione, &Precedente) == 0;
    }();
    return installata;
}

int Occupa()
{
    for (std::size_t i = 0; i < Sezioni.size(); ++i) {
        bool libera = false;
        if (Sezioni[i].occupata.compare_exchange_strong(libera, true))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

MappaturaFile::~MappaturaFile()
{
    libera();
}

bool MappaturaFile::mappa(int fd, qint64 offset, qint64 lunghezza)
{
    libera();
    if (!InstallaGuardia())
        return false;
    const int sezione = Occupa();
    if (sezione < 0) {
        errno = EBUSY;
        return false;
    }
    const qint64 scarto = offset % static_cast<qint64>(Pagina);
    const std::size_t intera = static_cast<std::size_t>(lunghezza + scarto);
    // Populated at once: the pages are mapped while the caller holds the
    // file's lock, and one call costs less than a fault per page.
    void* inizio = ::mmap(nullptr, intera, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, offset - scarto);
    if (inizio == MAP_FAILED) {
        Sezioni[sezione].occupata.store(false);
        return false;
    }
    Sezione& s = Sezioni[sezione];
    s.troncata.store(false);
    s.lunghezza.store(intera);
    s.inizio.store(reinterpret_cast<std::uintptr_t>(inizio), std::memory_order_release);
    m_inizio = inizio;
    m_lunghezza = intera;
    m_dati = static_cast<const std::uint8_t*>(inizio) + scarto;
    m_sezione = sezione;
    return true;
}

bool MappaturaFile::troncata() const
{
    return m_sezione >= 0 && Sezioni[m_sezione].troncata.load();
}

void MappaturaFile::libera()
{
    if (m_sezione < 0)
        return;
    // Withdrawn before unmapping: the address may at once be mapped again
    // for another range.
    Sezioni[m_sezione].inizio.store(0, std::memory_order_release);
    ::munmap(m_inizio, m_lunghezza);
    Sezioni[m_sezione].occupata.store(false);
    m_sezione = -1;
    m_inizio = nullptr;
    m_lunghezza = 0;
    m_dati = nullptr;
}
