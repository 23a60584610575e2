#include "strumenti/PagineDocumento.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

int PagineDocumento::pagina(qreal y, qreal altezzaPagina)
{
    return static_cast<int>(std::floor(y / altezzaPagina + 1e-4));
}

void PagineDocumento::disegna(QPainter& pittore, QTextDocument& documento, int numero)
{
    const QSizeF misura = documento.pageSize();
    const qreal cima = numero * misura.height();
    // One device dot less at either end: what the layout put at the top of the
    // next page, give or take its rounding, must not show as a hairline at the
    // bottom of this one.
    const qreal fondo = cima + misura.height() - 1;
    qreal inizio = cima + 1;

    pittore.save();
    pittore.translate(0, -cima);
    pittore.setClipRect(QRectF(0, inizio, misura.width(), fondo - inizio));

    // The layout draws a block that reaches into the clip from above starting
    // at the last line that lies wholly above it: a paragraph begun on an
    // earlier page would show that page's last line again here, cut off by
    // the clip yet still in the text of the PDF. Such a paragraph's lines on
    // this page are drawn one by one instead, and the layout draws only what
    // comes after them.
    // Lines are placed lazily; this places them all before they are read.
    documento.pageCount();
    for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
        const QTextLayout* impaginato = blocco.layout();
        const int righe = impaginato->lineCount();
        if (righe == 0)
            continue;
        const QPointF posizione = impaginato->position();
        if (pagina(posizione.y() + impaginato->lineAt(0).y(), misura.height()) >= numero)
            break;
        if (pagina(posizione.y() + impaginato->lineAt(righe - 1).y(), misura.height()) < numero)
            continue;
        for (int i = 0; i < righe; ++i) {
            const QTextLine riga = impaginato->lineAt(i);
            if (pagina(posizione.y() + riga.y(), misura.height()) != numero)
                continue;
            riga.draw(&pittore, posizione);
            inizio = std::max(inizio, posizione.y() + riga.y() + riga.height() + 1);
        }
    }

    if (inizio < fondo) {
        QAbstractTextDocumentLayout::PaintContext contesto;
        contesto.clip = QRectF(0, inizio, misura.width(), fondo - inizio);
        documento.documentLayout()->draw(&pittore, contesto);
    }
    pittore.restore();
}
