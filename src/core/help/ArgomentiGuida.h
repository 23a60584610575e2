#pragma once

#include "core/help/ArgomentoGuida.h"

#include <QList>

// The three topics of the help, shown by the help buttons and printed as the
// chapters of the PDF guide. Each topic tells, in sections after its own
// paragraphs, of the tools its windows gained, so that a window's help button
// reaches them.
class ArgomentiGuida
{
public:
    enum class Argomento
    {
        Generale,     // the start window
        Raccolte,     // the creation window, the collection list, the card editor
        Esportazione, // the export window
    };

    static ArgomentoGuida argomento(Argomento argomento);
    // In the order of the guide.
    static QList<Argomento> tutti();
};
