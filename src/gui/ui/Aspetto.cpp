#include "Aspetto.h"

#include <QPainter>
#include <QSvgRenderer>

QImage Aspetto::disegnaRisorsa(const QString& risorsa, const QSize& dimensione, const QColor& sfondo)
{
    QImage immagine(dimensione,
                    sfondo.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    immagine.fill(sfondo);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(QPointF(0, 0), QSizeF(dimensione));
    if (risorsa.endsWith(QLatin1String(".svg")))
        QSvgRenderer(risorsa).render(&pittore, area);
    else
        pittore.drawImage(area, QImage(risorsa));
    return immagine;
}

QFont Aspetto::verdana(int pixel, bool grassetto)
{
    QFont carattere(verdana());
    carattere.setPixelSize(pixel);
    carattere.setBold(grassetto);
    return carattere;
}
