/*
 * Shows one picture inside the rectangle that FotoScheda::rettangoloDisegno gives for the
 * picture's size and the widget's size. A pixmap scaled to that rectangle's device-pixel size is
 * cached and rebuilt only when that size changes or a new picture is set. Releasing the left
 * button inside the widget emits clic.
 */
#include "VistaFoto.h"

#include "editor/FotoScheda.h"

#include <QMouseEvent>
#include <QPainter>

VistaFoto::VistaFoto(QWidget* genitore, const QString& nome) : QWidget(genitore)
{
    setObjectName(nome);
}

void VistaFoto::impostaImmagine(const QImage& immagine)
{
    m_immagine = immagine;
    // Drops the cached pixmap so the next paint rebuilds it, even when the new picture is drawn at
    // the same size as the old one.
    m_ridotta = QPixmap();
    update();
}

QRect VistaFoto::rettangoloDisegnato() const
{
    return FotoScheda::rettangoloDisegno(m_immagine.size(), size());
}

void VistaFoto::paintEvent(QPaintEvent*)
{
    const QRect posto = rettangoloDisegnato();
    if (posto.isEmpty())
        return;
    // For example, a 200×100 rectangle at a pixel ratio of 2 needs a 400×200 pixmap, so the
    // picture stays sharp.
    const QSize fisica = posto.size() * devicePixelRatioF();
    if (m_ridotta.size() != fisica) {
        m_ridotta = QPixmap::fromImage(m_immagine.size() == fisica
                                           ? m_immagine
                                           : m_immagine.scaled(fisica, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation));
        m_ridotta.setDevicePixelRatio(devicePixelRatioF());
    }
    QPainter pittore(this);
    pittore.drawPixmap(posto.topLeft(), m_ridotta);
}

void VistaFoto::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        emit clic();
}
