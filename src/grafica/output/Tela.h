#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

class CarattereReport;

// What a prepared report is drawn on, page after page: a painter on any
// paint device (screen, printer, picture) or our own PDF writer. Coordinates
// are millimetres from the top left corner of the paper.
class Tela
{
public:
    virtual ~Tela() = default;

    // Ends the page being drawn and starts the next one.
    virtual void nuovaPagina() = 0;
    // No fill or no outline: an invalid colour. The outline is centred on the
    // rectangle's edges.
    virtual void rettangolo(const QRectF& area, const QColor& riempimento, const QColor& bordo,
                            double spessoreBordo) = 0;
    // The picture stretched over area (callers keep its proportions).
    virtual void immagine(const QRectF& area, const QImage& immagine) = 0;
    // One line of text from its baseline's left end, glyph after glyph by
    // their advances in the font.
    virtual void testo(const QPointF& lineaDiBase, const CarattereReport& carattere, const QColor& colore,
                       const QString& testo) = 0;
    // Nothing is drawn outside area until the clip is lifted.
    virtual void ritaglia(const QRectF& area) = 0;
    virtual void liberaRitaglio() = 0;
};
