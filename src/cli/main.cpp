#include "cli/ComandiCli.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[])
{
    // A report is drawn with fonts, which need Qt Gui: loading it would cost
    // every other command more than its work, so the reports are the task of
    // albografo-cli-pdf, beside this program or where an installation puts it,
    // which takes the command over with the same arguments.
    if (std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--pdf") == 0; })) {
        std::vector<char*> argomenti(argv, argv + argc + 1);
        const QString cartella = [&] {
            int n = argc;
            QCoreApplication applicazione(n, argv);
            return QCoreApplication::applicationDirPath();
        }();
        const QString nome = QStringLiteral("/albografo-cli-pdf");
        QByteArray programma;
        for (const QString& percorso :
             {cartella + nome, cartella + QStringLiteral("/" ALBOGRAFO_CLI_PDF_RELATIVO) + nome}) {
            programma = QFile::encodeName(percorso);
            argomenti[0] = programma.data();
            execv(programma.constData(), argomenti.data());
        }
        std::fprintf(stderr, "albografo-cli: impossibile avviare %s: %s\n", programma.constData(),
                     std::strerror(errno));
        return 1;
    }
    QCoreApplication applicazione(argc, argv);
    QTextStream uscita(stdout);
    QTextStream errori(stderr);
    ComandiCli comandi(uscita, errori);
    return comandi.esegui(applicazione.arguments().mid(1));
}
