#include "grafica/output/TelaPittore.h"

#include "grafica/output/CarattereReport.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

TelaPittore::TelaPittore(QPainter& pittore) : m_pittore(pittore)
{
    QPaintDevice* dispositivo = pittore.device();
    m_pixelPerMmX = dispositivo->logicalDpiX() / 25.4;
    m_pixelPerMmY = dispositivo->logicalDpiY() / 25.4;
    if (auto* paginato = dynamic_cast<QPagedPaintDevice*>(dispositivo)) {
        // Where Qt's engines put the origin: the margins in whole pixels.
        const QPoint angolo = paginato->pageLayout().paintRectPixels(dispositivo->logicalDpiX()).topLeft();
        m_origine = QPointF(angolo.x() / m_pixelPerMmX, angolo.y() / m_pixelPerMmY);
    }
    m_pittore.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                             QPainter::SmoothPixmapTransform);
}

QPointF TelaPittore::punto(const QPointF& mm) const
{
    return QPointF((mm.x() - m_origine.x()) * m_pixelPerMmX, (mm.y() - m_origine.y()) * m_pixelPerMmY);
}

QRectF TelaPittore::rettangolo(const QRectF& mm) const
{
    return QRectF(punto(mm.topLeft()), punto(mm.bottomRight()));
}

void TelaPittore::nuovaPagina()
{
    if (auto* paginato = dynamic_cast<QPagedPaintDevice*>(m_pittore.device()))
        paginato->newPage();
}

void TelaPittore::rettangolo(const QRectF& area, const QColor& riempimento, const QColor& bordo,
                             double spessoreBordo)
{
    const QRectF dove = rettangolo(area);
    if (riempimento.isValid())
        m_pittore.fillRect(dove, riempimento);
    if (bordo.isValid() && spessoreBordo > 0) {
        QPen penna(bordo, spessoreBordo * m_pixelPerMmX);
        penna.setJoinStyle(Qt::MiterJoin);
        m_pittore.setPen(penna);
        m_pittore.setBrush(Qt::NoBrush);
        m_pittore.drawRect(dove);
    }
}

void TelaPittore::immagine(const QRectF& area, const QImage& immagine)
{
    m_pittore.drawImage(rettangolo(area), immagine);
}

void TelaPittore::testo(const QPointF& lineaDiBase, const CarattereReport& carattere, const QColor& colore,
                        const QString& testo)
{
    // Qt gives a font a whole number of pixels: 8 points are 11 pixels at
    // 96 dpi instead of 10.67, 33 at 300 dpi instead of 33.33, up to 3 % off.
    // The font is set to the whole pixels nearest to its size and the
    // painter scaled by what is left, so that the text has its point size.
    const double pixel = carattere.punti() / 72 * 25.4 * m_pixelPerMmY;
    const int pixelInteri = std::max(1, qRound(pixel));
    QFont font = carattere.font();
    font.setPixelSize(pixelInteri);
    // Design metrics: the fractional advances of the font's own tables, as
    // our PDF has them, not advances rounded to pixels.
    QTextLayout riga(testo, font, m_pittore.device());
    QTextOption opzioni;
    opzioni.setUseDesignMetrics(true);
    opzioni.setWrapMode(QTextOption::NoWrap);
    riga.setTextOption(opzioni);
    riga.beginLayout();
    const QTextLine linea = riga.createLine();
    riga.endLayout();
    m_pittore.save();
    m_pittore.setPen(colore);
    m_pittore.translate(punto(lineaDiBase));
    m_pittore.scale(pixel / pixelInteri, pixel / pixelInteri);
    riga.draw(&m_pittore, QPointF(0, -linea.ascent()));
    m_pittore.restore();
}

void TelaPittore::ritaglia(const QRectF& area)
{
    m_pittore.setClipRect(rettangolo(area));
}

void TelaPittore::liberaRitaglio()
{
    m_pittore.setClipping(false);
}
