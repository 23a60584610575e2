#pragma once

#include "grafica/output/OggettoReport.h"

#include <QList>
#include <QString>

// A horizontal band of a list report, as wide as the printable area, whose
// objects are placed from its own top left. The title band prints once at the
// top of the first page, the master-data band once below it (across as many
// pages as it needs when it may split), the footer once after that.
struct BandaReport
{
    enum class Tipo
    {
        Titolo,
        DatiPrincipali,
        PiePagina,
    };

    Tipo tipo = Tipo::DatiPrincipali;
    QString nome;
    double altezza = 0; // millimetres
    // Whether the band may continue on the next page, cut between its lines
    // and objects; otherwise it moves whole to a new page when it does not fit.
    bool divisibile = false;
    QList<OggettoReport> oggetti;
};
