#pragma once

#include <QtGlobal>

class QPainter;
class QTextDocument;

// A text document laid out in pages (QTextDocument::setPageSize), drawn one
// page at a time, each line on the page the layout put it on and on no other.
class PagineDocumento
{
public:
    // The page (from 0) of a point at y in the document's coordinates. A line
    // moved to the top of a page lies there give or take the rounding of the
    // layout's fixed-point arithmetic.
    static int pagina(qreal y, qreal altezzaPagina);

    // Draws page numero (from 0) with the page's top left corner at the
    // painter's origin; nothing outside the page.
    static void disegna(QPainter& pittore, QTextDocument& documento, int numero);
};
