#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>

#include <functional>

class QDialog;
class QPainter;
class QPrinter;
class QProgressDialog;
class QWidget;

// What the printing module is handed by the program: the report to draw and
// the program's own services its windows go through. The module links Qt
// alone, so everything of ours reaches it as these calls.
class DocumentoStampa
{
public:
    // Told after each page drawn; false stops the drawing.
    using Avanzamento = std::function<bool(int disegnate, int totale)>;

    virtual QString nome() const = 0;
    virtual QPageLayout pagina() const = 0;
    virtual int numeroPagine() const = 0;
    // Both return false when stopped, and throw the report's own error.
    virtual bool disegna(QPainter& pittore, const QList<int>& pagine,
                         const Avanzamento& avanzamento) const = 0;
    virtual bool scriviPdf(const QString& file, const QList<int>& pagine,
                           const Avanzamento& avanzamento) const = 0;
    // Throws the report's error with this text.
    [[noreturn]] virtual void errore(const QString& testo) const = 0;

    // After each page drawn, with the progress window.
    virtual void duranteLaStampa(QProgressDialog& avanzamento) const = 0;
    virtual void massimizzaOgniVolta(QWidget* finestra) const = 0;
    // Runs a window for one use, modally.
    virtual void esegui(QDialog& finestra) const = 0;

protected:
    ~DocumentoStampa() = default;
};

// The printing module, albografo-stampa: Qt's print dialog, print preview
// and printer, each drawing with the document's one drawing routine.
class ModuloStampa
{
public:
    // Shows the print dialog, then prints. True once printed.
    virtual bool stampa(QWidget* genitore, const DocumentoStampa& documento) = 0;
    // Prints every page into a PDF file, asking nothing.
    virtual bool stampaSuPdf(const QString& file, QWidget* genitore, const DocumentoStampa& documento) = 0;
    // Draws the pages the printer was told to print (range, order, copies
    // the printer cannot make itself), showing progress on genitore.
    virtual bool stampaSu(QPrinter& stampante, QWidget* genitore, const DocumentoStampa& documento) = 0;
    // Returns when the user closes the preview.
    virtual void anteprima(QWidget* genitore, const DocumentoStampa& documento) = 0;

protected:
    ~ModuloStampa() = default;
};

// The module's factory function, found by name.
#define ALBOGRAFO_MODULO_STAMPA "albografo_modulo_stampa"
