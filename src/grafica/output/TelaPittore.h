#pragma once

#include "grafica/output/Tela.h"

class QPainter;

// A report drawn through a QPainter: print, Qt's print preview, a page shown
// on screen. The painter stays in device pixels; each text is drawn with a
// font sized for the device and scaled only by what Qt's rounding to whole
// pixels left out, so that it has its point size on paper. A paged device
// (printer, PDF writer) puts the painter's origin at the corner of its own
// margins, which is allowed for; any other device (an image) at the paper's
// corner.
class TelaPittore : public Tela
{
public:
    explicit TelaPittore(QPainter& pittore);

    void nuovaPagina() override;
    void rettangolo(const QRectF& area, const QColor& riempimento, const QColor& bordo,
                    double spessoreBordo) override;
    void immagine(const QRectF& area, const QImage& immagine) override;
    void testo(const QPointF& lineaDiBase, const CarattereReport& carattere, const QColor& colore,
               const QString& testo) override;
    void ritaglia(const QRectF& area) override;
    void liberaRitaglio() override;

private:
    QPointF punto(const QPointF& mm) const;
    QRectF rettangolo(const QRectF& mm) const;

    QPainter& m_pittore;
    QPointF m_origine; // the painter's origin, in millimetres from the paper's corner
    double m_pixelPerMmX = 1;
    double m_pixelPerMmY = 1;
};
