/*
 * Keeps one photo and draws it in the rectangle the photo rule gives for the widget's size,
 * caching a reduced copy so that repaints at an unchanged size reuse it. A left-button release
 * inside the widget emits clic.
 */
#include "gui/ui/VistaFoto.h"

#include "grafica/editor/FotoScheda.h"

#include <QMouseEvent>
#include <QPainter>

VistaFoto::VistaFoto(QWidget* genitore, const QString& nome) : QWidget(genitore)
{
    setObjectName(nome);
}

void VistaFoto::impostaFoto(const Foto& foto)
{
    m_foto = foto;
    m_ridotta = QPixmap();
    update();
}

QRect VistaFoto::rettangoloDisegnato() const
{
    return FotoScheda::rettangoloDisegno(m_foto.dimensione(), size());
}

void VistaFoto::paintEvent(QPaintEvent*)
{
    const QRect posto = rettangoloDisegnato();
    if (posto.isEmpty())
        return;
    const QSize fisica = posto.size() * devicePixelRatioF();
    // The copy is sized in device pixels, so a high-DPI screen gets a sharp picture. It is rebuilt
    // only when that size changes, or after impostaFoto clears it.
    if (m_ridotta.size() != fisica) {
        m_ridotta = QPixmap::fromImage(m_foto.ridotta(fisica));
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
