/*
 * Gives windows the program's shared look: preparaFinestra paints a vertical gradient and centres
 * a fixed-size panel, which it returns so callers can place controls on it by absolute geometry,
 * as pulsante does. Pictures are drawn from resources at an exact size, and fonts come from
 * verdana() by pixel size and weight.
 */
#include "Aspetto.h"

#include <QGridLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>

void Aspetto::sfondoGradiente(QWidget* widget, const QColor& alto, const QColor& basso)
{
    // ObjectMode maps 0 to 1 onto the widget's own bounding rect, so the gradient spans the full
    // height at any size instead of ending one pixel down.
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
    // The grid covers the whole window with no margins and keeps the fixed panel centred as the
    // window is resized.
    auto* griglia = new QGridLayout(finestra);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->addWidget(contenitore, 0, 0, Qt::AlignCenter);
    return contenitore;
}

QImage Aspetto::disegnaRisorsa(const QString& risorsa, const QSize& dimensione, const QColor& sfondo)
{
    // An opaque colour needs no alpha; a translucent one keeps a premultiplied alpha channel so
    // the fill stays see-through.
    QImage immagine(dimensione,
                    sfondo.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    immagine.fill(sfondo);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(QPointF(0, 0), QSizeF(dimensione));
    // The choice rests only on a lower-case '.svg' ending. Either way the picture is stretched to
    // the whole size, so a 100x50 drawing put into 64x64 fills all of it and loses its 2:1 shape.
    if (risorsa.endsWith(QLatin1String(".svg")))
        QSvgRenderer(risorsa).render(&pittore, area);
    else
        pittore.drawImage(area, QImage(risorsa));
    return immagine;
}

void Aspetto::massimizza(QWidget* finestra)
{
    // The available geometry leaves out the desktop's panels; setting it first gives the window
    // that size even where the window system does not act on the maximised state.
    if (const QScreen* schermo = finestra->screen())
        finestra->setGeometry(schermo->availableGeometry());
    finestra->setWindowState(finestra->windowState() | Qt::WindowMaximized);
}

QFont Aspetto::verdana(int pixel, bool grassetto)
{
    QFont carattere(verdana());
    carattere.setPixelSize(pixel);
    carattere.setBold(grassetto);
    return carattere;
}

QPushButton* Aspetto::pulsante(QWidget* pannello, const QString& nome, const QString& testo,
                               const QRect& posto)
{
    auto* pulsante = new QPushButton(testo, pannello);
    pulsante->setObjectName(nome);
    pulsante->setGeometry(posto);
    pulsante->setCursor(Qt::PointingHandCursor);
    pulsante->setFont(verdana(13, true));
    pulsante->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; border: 1px solid #1E4E8C; border-radius: 5px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5B95C9, stop:1 #2F6AA3); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6CA6DA, stop:1 "
        "#3B78B2); }"
        "QPushButton:pressed { background: #245A8E; }"
        "QPushButton:focus { border: 2px solid #F39C12; }"
        "QPushButton:disabled { color: #D8E2EC; border-color: #9FB3C8;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #B8CADB, stop:1 #9FB3C8); }"));
    return pulsante;
}
