#include "Aspetto.h"

#include "DisegniPronti.h"

#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

const QString IconaProgramma = QStringLiteral(":/avvio/icona_app.svg");

} // namespace

QImage Aspetto::disegnaRisorsa(const QString& risorsa, const QSize& dimensione, const QColor& sfondo)
{
    QImage immagine(dimensione,
                    sfondo.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    immagine.fill(sfondo);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    // SVG comes through Qt's image plugin, which loads the SVG library when
    // first asked: the program starts without it.
    QImageReader lettore(risorsa);
    if (risorsa.endsWith(QLatin1String(".svg")))
        lettore.setScaledSize(dimensione);
    pittore.drawImage(QRectF(QPointF(0, 0), QSizeF(dimensione)), lettore.read());
    return immagine;
}

QIcon Aspetto::iconaProgramma()
{
    // The build has drawn the icon at the sizes a desktop asks a window for.
    QIcon icona;
    for (const QImage& disegno : DisegniPronti::tutte(IconaProgramma))
        icona.addPixmap(QPixmap::fromImage(disegno));
    return icona.isNull() ? QIcon(IconaProgramma) : icona;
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
    carattere.setPointSize(punti);
    carattere.setStyleHint(QFont::Monospace);
    return carattere;
}

void Aspetto::coloreTesto(QWidget* widget, const QColor& colore)
{
    widget->setStyleSheet(QStringLiteral("color: %1;").arg(colore.name()));
}
