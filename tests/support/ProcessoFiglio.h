#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// A program run as a child with a deadline, for what could hang or eat memory
// on code that is wrong: a child past its deadline is killed, never waited
// for. Tells how it ended and the most memory it held (its peak resident set).
struct ProcessoFiglio
{
    int codice = -1;      // exit status; -1 when killed or not started
    bool scaduto = false; // killed at the deadline
    long memoriaKb = 0;   // peak resident set, in KiB
    QByteArray errori;    // standard error
    QByteArray uscita;    // standard output

    // Runs programma with argomenti, standard input empty; mentre, when given,
    // is called every millisecond or so with the child's pid while it runs and
    // returns false to have it killed at once (with SIGKILL).
    static ProcessoFiglio esegui(const QString& programma, const QStringList& argomenti, int millisecondi,
                                 const std::function<bool(pid_t)>& mentre = {})
    {
        ProcessoFiglio esito;
        QTemporaryFile uscita, errori;
        if (!uscita.open() || !errori.open())
            return esito;
        std::vector<QByteArray> parole{QFile::encodeName(programma)};
        for (const QString& argomento : argomenti)
            parole.push_back(argomento.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& parola : parole)
            argv.push_back(parola.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_addopen(&azioni, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&azioni, uscita.handle(), 1);
        posix_spawn_file_actions_adddup2(&azioni, errori.handle(), 2);
        pid_t pid = 0;
        const int avvio = posix_spawn(&pid, argv[0], &azioni, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&azioni);
        if (avvio != 0)
            return esito;
        QElapsedTimer tempo;
        tempo.start();
        int stato = 0;
        struct rusage uso
        {
        };
        bool ucciso = false;
        for (;;) {
            const pid_t finito = ::wait4(pid, &stato, WNOHANG, &uso);
            if (finito == pid)
                break;
            if (finito < 0 && errno != EINTR)
                return esito;
            if (!ucciso && (tempo.elapsed() > millisecondi || (mentre && !mentre(pid)))) {
                esito.scaduto = tempo.elapsed() > millisecondi;
                ::kill(pid, SIGKILL);
                ucciso = true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        esito.memoriaKb = uso.ru_maxrss;
        esito.codice = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
        // The child wrote through the same open file, moving its offset.
        uscita.seek(0);
        errori.seek(0);
        esito.uscita = uscita.readAll();
        esito.errori = errori.readAll();
        return esito;
    }
};
