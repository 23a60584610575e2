#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

class QWidget;

// The program's look shared by every window: its fonts, text colours and
// artwork. Fonts are asked for by the families the program was drawn with;
// fontconfig substitutes their metric twins.
class Aspetto
{
public:
    // Artwork from the resources drawn at an exact size over a background.
    static QImage disegnaRisorsa(const QString& risorsa, const QSize& dimensione,
                                 const QColor& sfondo = Qt::transparent);
    // The program's icon, for its windows.
    static QIcon iconaProgramma();

    // Fonts at a pixel size.
    static QFont verdana(int pixel, bool grassetto = false);
    static QFont arial(int pixel, bool grassetto = false);
    static QFont tahoma(int pixel);
    static QFont courierNew(int pixel);
    // Courier New at a point size: the collection list is sized in points.
    static QFont courierNewPunti(int punti);

    // The colour of a label's or a control's text.
    static void coloreTesto(QWidget* widget, const QColor& colore);
    // The colours of the program's tables: white, rows alternately tinted,
    // the chosen line dark blue.
    static void coloriTabella(QWidget* tabella);
};
