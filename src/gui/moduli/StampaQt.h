#pragma once

#include "ui/ModuloStampa.h"

#include <memory>

class QPrintPreviewDialog;

// The printing module's one object: Qt's print dialog, printer and preview.
// The module is loaded the first time the program prints or previews, so
// starting the program loads none of Qt's printing.
class StampaQt final : public ModuloStampa
{
public:
    bool stampa(QWidget* genitore, const DocumentoStampa& documento) override;
    bool stampaSuPdf(const QString& file, QWidget* genitore, const DocumentoStampa& documento) override;
    bool stampaSu(QPrinter& stampante, QWidget* genitore, const DocumentoStampa& documento) override;
    void anteprima(QWidget* genitore, const DocumentoStampa& documento) override;

private:
    // The preview as it opens, on a printer set up for the document, before
    // it draws anything: maximised, at 100 %, with our Full screen and Close
    // and without the buttons that would change the page.
    static std::unique_ptr<QPrintPreviewDialog> preparaAnteprima(QWidget* genitore, QPrinter& stampante,
                                                                 const DocumentoStampa& documento);
};
