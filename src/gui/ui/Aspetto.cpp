/*
 * Static helpers for every window's look, keeping nothing between calls: artwork from the
 * resources drawn into an image of exact size, the program icon from pictures of fixed sizes,
 * fonts by family at a pixel or point size, a text colour set by style sheet, and a palette for
 * tables.
 */
#include "gui/ui/Aspetto.h"

#include "gui/ui/Colori.h"

#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

QImage Aspetto::disegnaRisorsa(const QString& risorsa, const QSize& dimensione, const QColor& sfondo)
{
    // An opaque background needs no alpha; any transparent one, as the default Qt::transparent,
    // needs premultiplied ARGB so the fill and the artwork's soft edges keep it.
    QImage immagine(dimensione,
                    sfondo.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    immagine.fill(sfondo);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(QPointF(0, 0), QSizeF(dimensione));
    // SVG is chosen by the suffix and rendered to the whole area; any other file is loaded as an
    // image and stretched to it, without keeping its proportions.
    if (risorsa.endsWith(QLatin1String(".svg")))
        QSvgRenderer(risorsa).render(&pittore, area);
    else
        pittore.drawImage(area, QImage(risorsa));
    return immagine;
}

QIcon Aspetto::iconaProgramma()
{
    // The build draws the icon's SVG as pictures of the sizes a desktop asks
    // a window for.
    QIcon icona;
    // One picture each for 16, 32, 64 and 128 px.
    for (const int lato : {16, 32, 64, 128})
        icona.addFile(QStringLiteral(":/icona/%1.png").arg(lato), QSize(lato, lato));
    return icona;
}

QFont Aspetto::verdana(int pixel, bool grassetto)
{
    QFont carattere(QStringLiteral("Verdana"));
    carattere.setPixelSize(pixel);
    carattere.setBold(grassetto);
    return carattere;
}

QFont Aspetto::arial(int pixel, bool grassetto)
{
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPixelSize(pixel);
    carattere.setBold(grassetto);
    return carattere;
}

QFont Aspetto::tahoma(int pixel)
{
    QFont carattere(QStringLiteral("Tahoma"));
    carattere.setPixelSize(pixel);
    return carattere;
}

QFont Aspetto::courierNew(int pixel)
{
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setPixelSize(pixel);
    carattere.setStyleHint(QFont::Monospace);
    return carattere;
}

QFont Aspetto::courierNewPunti(int punti)
{
    QFont carattere(QStringLiteral("Courier New"));
    // In points, the pixel size follows the screen's resolution.
    carattere.setPointSize(punti);
    carattere.setStyleHint(QFont::Monospace);
    return carattere;
}

void Aspetto::coloreTesto(QWidget* widget, const QColor& colore)
{
    // The style sheet replaces any the widget had, and name() gives #rrggbb, so any transparency
    // of the colour is dropped.
    widget->setStyleSheet(QStringLiteral("color: %1;").arg(colore.name()));
}

void Aspetto::coloriTabella(QWidget* tabella)
{
    QPalette tavolozza = tabella->palette();
    tavolozza.setColor(QPalette::Base, Qt::white);
    tavolozza.setColor(QPalette::AlternateBase, Colori::RigaAlterna);
    tavolozza.setColor(QPalette::Highlight, Colori::BluScuro);
    tavolozza.setColor(QPalette::HighlightedText, Qt::white);
    // The style draws the lines between the cells a shade darker than the
    // window colour, which the window's gradient would leave black.
    tavolozza.setColor(QPalette::Window, Qt::white);
    tabella->setPalette(tavolozza);
}
