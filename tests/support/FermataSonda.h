#pragma once

#include "core/storage/ArchivioSchede.h"

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Stopping the store's writes at one of their steps, as a crash would stop
// them, through its probe (ArchivioSchede::impostaSonda).

// What the probe throws to stop a write where a crash might.
struct Interruzione
{
};

// Stops every write of this process at the volta-th time it reaches fermata.
class FermaA
{
public:
    FermaA(ArchivioSchede::Passo fermata, int volta)
    {
        ArchivioSchede::impostaSonda([fermata, volta, contate = 0](ArchivioSchede::Passo passo) mutable {
            if (passo == fermata && ++contate == volta)
                throw Interruzione{};
        });
    }
    ~FermaA() { ArchivioSchede::impostaSonda({}); }
    FermaA(const FermaA&) = delete;
    FermaA& operator=(const FermaA&) = delete;
};

// Runs lavoro in a child process that kills itself with SIGKILL the volta-th
// time a write reaches fermata: no destructor runs, and no lock is released
// but by the system. True when the child died so.
inline bool UccisoA(ArchivioSchede::Passo fermata, int volta, const std::function<void()>& lavoro)
{
    const pid_t figlio = ::fork();
    if (figlio < 0)
        return false;
    if (figlio == 0) {
        ArchivioSchede::impostaSonda([fermata, volta, contate = 0](ArchivioSchede::Passo passo) mutable {
            if (passo == fermata && ++contate == volta)
                ::kill(::getpid(), SIGKILL);
        });
        try {
            lavoro();
        } catch (...) {
        }
        ::_exit(0);
    }
    int stato = 0;
    return ::waitpid(figlio, &stato, 0) == figlio && WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL;
}
