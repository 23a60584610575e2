/*
 * Paints the widget as a rectangle filled with a vertical gradient, which is solid when both
 * colours match. It is rounded when the radius is above zero. Each setter stores its value and
 * calls update().
 */
#include "gui/ui/Rettangolo.h"

#include <QLinearGradient>
#include <QPainter>

Rettangolo::Rettangolo(QWidget* pannello, const QString& nome, const QRect& posto, const QColor& riempimento,
                       const QColor& bordo)
    : QWidget(pannello), m_riempimento(riempimento), m_basso(riempimento), m_bordo(bordo)
{
    setObjectName(nome);
    setGeometry(posto);
}

void Rettangolo::impostaGradiente(const QColor& basso)
{
    m_basso = basso;
    update();
}

void Rettangolo::impostaRiempimento(const QColor& riempimento)
{
    m_riempimento = riempimento;
    // Setting the fill also resets the lower colour, so a solid fill replaces any earlier
    // gradient.
    m_basso = riempimento;
    update();
}

void Rettangolo::impostaRaggio(int raggio)
{
    m_raggio = raggio;
    update();
}

void Rettangolo::paintEvent(QPaintEvent*)
{
    QPainter disegno(this);
    QLinearGradient gradiente(0, 0, 0, height());
    gradiente.setColorAt(0, m_riempimento);
    gradiente.setColorAt(1, m_basso);
    disegno.setBrush(gradiente);
    if (m_bordo.alpha() > 0)
        disegno.setPen(m_bordo);
    else
        disegno.setPen(Qt::NoPen);
    if (m_raggio > 0) {
        disegno.setRenderHint(QPainter::Antialiasing);
        disegno.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_raggio, m_raggio);
    } else {
        // Without a radius but with a visible border, the rectangle shrinks one pixel right and
        // bottom so the outline falls inside the widget.
        disegno.drawRect(m_bordo.alpha() > 0 ? rect().adjusted(0, 0, -1, -1) : rect());
    }
}
