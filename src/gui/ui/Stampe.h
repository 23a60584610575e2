#pragma once

#include <QList>
#include <QString>

#include <functional>

class QPrinter;
class QProgressDialog;
class QWidget;
class ReportPreparato;

// Every print and print preview of the program goes through here, and both
// draw with the report's one drawing routine:
// - printing shows Qt's print dialog first (with no printer installed it
//   offers a PDF file) and then draws the chosen pages, with a progress
//   window that keeps the program responsive and can stop a long list;
// - the preview is Qt's, modal and maximised, at 100 %, with its page count
//   and page buttons, zoom, Print, and our Full screen and Close; the
//   buttons that would change the page (orientation, page setup) are hidden.
// The print dialog proposes a PDF file named after what is printed, in the
// folder where the last PDF file of this run was written (at first the
// user's documents): a title is no file name as it stands, so a folder
// separator becomes '-' and a control character a blank, and a name the
// program folder's rule refuses gives way to the report's own name.
// Tests switch on the rehearsal mode: no print dialog is shown, each request
// is recorded and answered with the PDF file set in advance (none, or an
// empty name, is a cancel); the preview runs through FinestreModali, whose
// own rehearsal hands it to a pilot instead of waiting on it.
class Stampe
{
public:
    enum class Tipo
    {
        Stampa,
        Anteprima,
    };

    struct Richiesta
    {
        Tipo tipo = Tipo::Stampa;
        QString documento; // the report's name
        int pagine = 0;
        QString filePdf; // the PDF file the print dialog proposes; none for a preview
    };

    // True once printed; false when the user cancelled the dialog or stopped
    // the printing (then a PDF file chosen is left as it was). titolo names
    // the PDF file the dialog proposes. Throws ErroreReport when the report
    // cannot be drawn or written.
    static bool stampa(QWidget* genitore, const ReportPreparato& report, const QString& titolo);
    // Returns when the user closes the preview. Throws ErroreReport when the
    // report cannot be drawn.
    static void anteprima(QWidget* genitore, const ReportPreparato& report);
    // Draws the pages the printer was told to print (range, order, copies
    // the printer cannot make itself), showing progress on genitore.
    static bool stampaSu(QPrinter& stampante, const ReportPreparato& report, QWidget* genitore);

    // Rehearsal mode for tests; switching it forgets the folder of the last PDF file.
    static void modalitaProva(bool attiva);
    static void impostaRispostaSuccessiva(const QString& filePdf);
    // Runs after each page is drawn, with the progress window, as the
    // user's clicks arriving meanwhile would.
    static void impostaDuranteLaStampa(std::function<void(QProgressDialog& avanzamento)> azione);
    // The requests made so far, forgotten once taken.
    static QList<Richiesta> prendiRichieste();
};
