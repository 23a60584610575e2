/*
 * Runs the report commands of the command line. report picks out the commands that carry --pdf and
 * hands each to a method that checks the collection file with problemaFile, reads it read-only,
 * fills a ReportScheda or ReportRiepilogo and writes it through scriviPdf. ImpostazioniFormato is
 * applied in each method before the report is filled. An ErroreReport, thrown while filling or
 * writing, becomes an exit code through errore. report returns false for any command or argument
 * shape it does not take.
 */
#include "cli/ComandiPdf.h"

#include "core/app/ImpostazioniFormato.h"
#include "core/search/FiltroSchede.h"
#include "core/search/Lacune.h"
#include "core/search/RicercaSchede.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/TSchedaFumetto.h"
#include "grafica/editor/Foto.h"
#include "grafica/output/ErroreReport.h"
#include "grafica/output/ReportRiepilogo.h"
#include "grafica/output/ReportScheda.h"

#include <QFileInfo>

// Returns true when the command was handled here, with its exit code in esito. Every scheda is
// taken: anything other than FILE POSITION --pdf OUT gives uso(). mancanti and lacune need exactly
// FILE --pdf OUT, and with other arguments they fall through to false.
bool ComandiPdf::report(const QString& comando, const QStringList& argomenti, int& esito)
{
    const QString opzione = QStringLiteral("--pdf");
    if (comando == QLatin1String("scheda")) {
        esito = argomenti.size() == 4 && argomenti[2] == opzione
                    ? schedaPdf(argomenti[0], argomenti[1], argomenti[3])
                    : uso();
        return true;
    }
    if (comando == QLatin1String("mancanti") && argomenti.size() == 3 && argomenti[1] == opzione) {
        esito = mancantiPdf(argomenti[0], argomenti[2]);
        return true;
    }
    if (comando == QLatin1String("lacune") && argomenti.size() == 3 && argomenti[1] == opzione) {
        esito = lacunePdf(argomenti[0], argomenti[2]);
        return true;
    }
    // cerca FILE [--CAMPO TESTO]... with --pdf OUT in place of any pair.
    if (comando == QLatin1String("cerca"))
        for (qsizetype i = 1; i + 1 < argomenti.size(); i += 2)
            if (argomenti[i] == opzione) {
                // The loop steps by two from index 1, so --pdf counts only in a pair position. The
                // pair is cut out of the options after the file: [F, --titolo, X, --pdf, O] with i
                // = 3 gives mid(1) = [--titolo, X, --pdf, O], and remove(2, 2) leaves [--titolo,
                // X].
                QStringList opzioni = argomenti.mid(1);
                opzioni.remove(i - 1, 2);
                esito = cercaPdf(argomenti[0], opzioni, argomenti[i + 1]);
                return true;
            }
    return false;
}

// Writing the prepared report is the last step of every command. It returns 0 on success, and an
// ErroreReport becomes the code returned by errore.
int ComandiPdf::scriviPdf(const ReportPreparato& report, const QString& pdf)
{
    try {
        report.scriviPdf(pdf);
    } catch (const ErroreReport& e) {
        return errore(stampabile(e.messaggio()));
    }
    return 0;
}

int ComandiPdf::schedaPdf(const QString& file, const QString& posizione, const QString& pdf)
{
    if (const QString problema = problemaFile(file); !problema.isEmpty())
        return errore(problema);
    ArchivioSchede archivio;
    archivio.ApriArchivio(file, ArchivioSchede::Modo::SolaLettura);
    qint64 numero = 0;
    // The position is checked against the card count and turned into numero before any card is
    // read. The archive is closed before the drawing, so it is not held open while the report is
    // filled.
    if (const QString problema = problemaPosizione(posizione, archivio.ContaSchede(), numero);
        !problema.isEmpty())
        return errore(problema);
    TSchedaFumetto scheda;
    archivio.LeggiScheda(numero, scheda);
    archivio.ChiudiArchivio();

    // The photo the editor would show: by the collection's name and the
    // card's position, in the program folder. Without one the photo area
    // stays white, where the editor would show its blank picture.
    const QString nome = QFileInfo(file).completeBaseName();
    const Foto foto = Foto::leggi(CartellaProgramma::percorsoFoto(nome, QString::number(numero)));
    ImpostazioniFormato::applica();
    ReportScheda report;
    try {
        report.riempi(nome, scheda, foto);
    } catch (const ErroreReport& e) {
        return errore(stampabile(e.messaggio()));
    }
    return scriviPdf(report.prepara(), pdf);
}

int ComandiPdf::cercaPdf(const QString& file, const QStringList& opzioni, const QString& pdf)
{
    FiltroSchede filtro;
    // A file argument that begins with -- is an option standing where the file should be, which is
    // a usage error, as is any filter that leggiFiltri rejects.
    if (file.startsWith(QLatin1String("--")) || !leggiFiltri(opzioni, filtro))
        return uso();
    if (const QString problema = problemaFile(file); !problema.isEmpty())
        return errore(problema);
    ImpostazioniFormato::applica();
    ReportRiepilogo report;
    report.riempi(ReportRiepilogo::TitoloRicerca,
                  *RicercaSchede::cerca(file, filtro, {}, ArchivioSchede::Modo::SolaLettura));
    return scriviPdf(report.prepara(), pdf);
}

int ComandiPdf::mancantiPdf(const QString& file, const QString& pdf)
{
    if (const QString problema = problemaFile(file); !problema.isEmpty())
        return errore(problema);
    ImpostazioniFormato::applica();
    ReportRiepilogo report;
    report.riempi(ReportRiepilogo::TitoloMancanti,
                  *RicercaSchede::mancanti(file, {}, ArchivioSchede::Modo::SolaLettura));
    return scriviPdf(report.prepara(), pdf);
}

int ComandiPdf::lacunePdf(const QString& file, const QString& pdf)
{
    if (const QString problema = problemaFile(file); !problema.isEmpty())
        return errore(problema);
    const std::optional<Lacune> lacune = Lacune::calcola(file);
    ImpostazioniFormato::applica();
    ReportRiepilogo report;
    // The title and the rows come from Lacune itself, built from the series and the summary that
    // were computed from the file before the settings were applied.
    report.riempi(Lacune::titoloStampa(), Lacune::righeStampa(lacune->serie(), lacune->riepilogo()));
    return scriviPdf(report.prepara(), pdf);
}
