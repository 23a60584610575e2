/*
 * Forks a child that, when running as root, drops to user and group 65534 before calling prova;
 * the parent turns the child's exit status back into a boolean.
 */
#include "SenzaPrivilegi.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

bool SenzaPrivilegi(const std::function<bool()>& prova)
{
    const pid_t figlio = ::fork();
    if (figlio < 0)
        return false;
    if (figlio == 0) {
        if (::geteuid() == 0) {
            constexpr uid_t Nessuno = 65534;
            // Groups are cleared and the group set before setuid, since once root is dropped those
            // calls would be refused; exit code 3 counts as failure.
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nessuno) != 0 || ::setuid(Nessuno) != 0)
                ::_exit(3);
        }
        ::_exit(prova() ? 0 : 1);
    }
    int stato = 0;
    if (::waitpid(figlio, &stato, 0) != figlio)
        return false;
    return WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
}
