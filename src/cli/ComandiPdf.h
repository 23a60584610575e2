#pragma once

#include "cli/ComandiCli.h"

class ReportPreparato;

// albografo-cli with its reports: the commands that draw a PDF file, which
// need Qt Gui, beside all the others.
class ComandiPdf : public ComandiCli
{
public:
    using ComandiCli::ComandiCli;

protected:
    bool report(const QString& comando, const QStringList& argomenti, int& esito) override;

private:
    int schedaPdf(const QString& file, const QString& posizione, const QString& pdf);
    int cercaPdf(const QString& file, const QStringList& opzioni, const QString& pdf);
    int mancantiPdf(const QString& file, const QString& pdf);
    int lacunePdf(const QString& file, const QString& pdf);
    int scriviPdf(const ReportPreparato& report, const QString& pdf);
};
