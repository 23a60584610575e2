#include "Aspetto.h"

#include <QGridLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>
#include <QWidget>

void Aspetto::sfondoGradiente(QWidget* widget, const QColor& alto, const QColor& basso)
{
    QLinearGradient gradiente(0, 0, 0, 1);
    gradiente.setCoordinateMode(QGradient::ObjectMode);
    gradiente.setColorAt(0, alto);
    gradiente.setColorAt(1, basso);
    QPalette tavolozza = widget->palette();
    tavolozza.setBrush(QPalette::Window, gradiente);
    widget->setPalette(tavolozza);
    widget->setAutoFillBackground(true);
}

QWidget* Aspetto::preparaFinestra(QWidget* finestra, const QString& nome, const QString& titolo,
                                  const QColor& alto, const QColor& basso, const QSize& pannello,
                                  const QString& nomePannello)
{
    finestra->setObjectName(nome);
    finestra->setWindowTitle(titolo);
    sfondoGradiente(finestra, alto, basso);

    auto* contenitore = new QWidget(finestra);
    contenitore->setObjectName(nomePannello);
    contenitore->setFixedSize(pannello);
    auto* griglia = new QGridLayout(finestra);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->addWidget(contenitore, 0, 0, Qt::AlignCenter);
    return contenitore;
}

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
