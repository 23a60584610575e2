// Writes Guida.pdf, the user guide that lies beside the program, from the
// texts of the help topics and the pictures of the windows given to it.

#include "strumenti/GuidaPdf.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <stdexcept>

// --figura may be given many times, each as NOME=IMMAGINE; the help text lists every name that
// GuidaPdf::nomiFigure returns.
int main(int argc, char* argv[])
{
    // A build step has no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication applicazione(argc, argv);

    QCommandLineParser opzioni;
    opzioni.setApplicationDescription(QStringLiteral("Scrive la guida di Albografo in PDF."));
    opzioni.addHelpOption();
    const QCommandLineOption figura(QStringLiteral("figura"),
                                    QStringLiteral("La figura NOME dal file IMMAGINE; nomi: %1.")
                                        .arg(GuidaPdf::nomiFigure().join(QStringLiteral(", "))),
                                    QStringLiteral("NOME=IMMAGINE"));
    const QCommandLineOption logo(QStringLiteral("logo"), QStringLiteral("L'icona del frontespizio (SVG)."),
                                  QStringLiteral("FILE"));
    opzioni.addOptions({figura, logo});
    opzioni.addPositionalArgument(QStringLiteral("PDF"), QStringLiteral("Il file da scrivere."));
    // process handles --help and malformed options by itself and ends the program there.
    opzioni.process(applicazione);
    // Exactly one PDF path is accepted; with none or with two, showHelp prints the usage and exits
    // with code 2.
    if (opzioni.positionalArguments().size() != 1)
        opzioni.showHelp(2);

    GuidaPdf guida;
    // When --logo is absent, the empty value goes to impostaLogo as it is.
    guida.impostaLogo(opzioni.value(logo));
    try {
        for (const QString& valore : opzioni.values(figura)) {
            // Splits at the first '=': 'avvio=a.png' gives the name 'avvio' and the file 'a.png'.
            // With no '=', uguale is -1 and mid(0) takes the whole value, but the test below
            // refuses it, as it refuses an empty name (uguale 0) or a file QImage cannot read.
            const qsizetype uguale = valore.indexOf(QLatin1Char('='));
            const QString file = valore.mid(uguale + 1);
            const QImage immagine(file);
            if (uguale <= 0 || immagine.isNull())
                throw std::invalid_argument(QStringLiteral("la figura \"%1\" non è NOME=IMMAGINE leggibile")
                                                .arg(valore)
                                                .toStdString());
            guida.aggiungiFigura(valore.left(uguale), immagine);
        }
    } catch (const std::invalid_argument& errore) {
        // Argument errors end with code 2, and a failed write ends with code 1.
        std::fprintf(stderr, "genera-guida: %s\n", errore.what());
        return 2;
    }
    if (!guida.scrivi(opzioni.positionalArguments().constFirst())) {
        std::fprintf(stderr, "genera-guida: impossibile scrivere %s\n",
                     qPrintable(opzioni.positionalArguments().constFirst()));
        return 1;
    }
    return 0;
}
