/*
 * Paints each card of the cover gallery as a tile inside a fixed cell, using the model's roles.
 * paint frames the tile when it is selected or under the mouse, then draws the cover area
 * according to the thumbnail's state. It adds a badge when the issue is missing, the title in up
 * to two lines below the cover, and the issue number at the tile's bottom. The fonts and both
 * placeholder images are made once in the constructor, so each paint only draws.
 */
#include "gui/search/DelegatoGalleria.h"

#include "grafica/editor/FotoScheda.h"
#include "grafica/editor/MiniaturaFoto.h"
#include "grafica/editor/ModelloGalleria.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Colori.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {

constexpr int Margine = 5;         // around the tile in its cell
constexpr int SopraCopertina = 9;  // from the tile's top to the cover area
constexpr int SottoCopertina = 10; // from the cover area to the title
// Righe stops at this many lines; the last one carries the whole rest of the title, elided.
constexpr int RigheTitolo = 2;

// The title in at most two lines of the width, the second cut with an
// ellipsis when the title goes on.
QStringList Righe(const QString& testo, const QFont& carattere, int larghezza)
{
    // Example at 160 px with a title that needs three lines: the first line is laid out and kept.
    // The second starts where the layout broke and takes the whole remaining text, cut with an
    // ellipsis to 160 px, and the loop stops there.
    QTextLayout disposizione(testo, carattere);
    disposizione.beginLayout();
    QStringList righe;
    for (QTextLine riga = disposizione.createLine(); riga.isValid(); riga = disposizione.createLine()) {
        // Setting the width is what breaks the line: textStart and textLength are known only
        // afterwards.
        riga.setLineWidth(larghezza);
        if (righe.size() == RigheTitolo - 1) {
            // simplified turns any line breaks and runs of spaces in the rest of the title into
            // single spaces, so the eliding works on one line of text.
            righe << QFontMetrics(carattere).elidedText(testo.mid(riga.textStart()).simplified(),
                                                        Qt::ElideRight, larghezza);
            break;
        }
        // trimmed drops the space left at the end of a line where the layout broke it.
        righe << testo.mid(riga.textStart(), riga.textLength()).trimmed();
    }
    disposizione.endLayout();
    return righe;
}

} // namespace

// m_segnapostoGrigio is derived from m_segnaposto; this works because the header declares it after
// m_segnaposto, so it is initialised later.
DelegatoGalleria::DelegatoGalleria(QObject* genitore)
    : QStyledItemDelegate(genitore),
      m_segnaposto(Aspetto::disegnaRisorsa(QStringLiteral(":/editor/segnaposto.svg"), MiniaturaFoto::Riquadro,
                                           Qt::white)),
      m_segnapostoGrigio(MiniaturaFoto::grigia(m_segnaposto)), m_titolo(Aspetto::verdana(12, true)),
      m_numero(Aspetto::verdana(12)), m_mancante(Aspetto::verdana(10, true))
{}

QSize DelegatoGalleria::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Every index gets the same cell, whatever its title: long titles are cut to two lines by
    // Righe instead of enlarging the cell.
    return Cella;
}

void DelegatoGalleria::paint(QPainter* pittore, const QStyleOptionViewItem& opzione,
                             const QModelIndex& indice) const
{
    pittore->save();
    pittore->setRenderHint(QPainter::Antialiasing);
    // Margine on every side: a 184×280 cell gives a 174×270 tile.
    const QRect tessera = opzione.rect.adjusted(Margine, Margine, -Margine, -Margine);
    const bool scelta = opzione.state & QStyle::State_Selected;
    const bool sopra = opzione.state & QStyle::State_MouseOver;
    // Selection wins over hover: a selected tile gets the Sezione fill with a 2-pixel BluScuro
    // edge, a hovered one the Istruzioni fill with a 1-pixel edge.
    if (scelta || sopra) {
        QPainterPath forma;
        // Shrinking by half a pixel puts the edge on pixel centres inside the tile, so the
        // antialiased stroke is not clipped at the cell's border.
        forma.addRoundedRect(QRectF(tessera).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        pittore->fillPath(forma, scelta ? Colori::Sezione : Colori::Istruzioni);
        pittore->setPen(QPen(scelta ? Colori::BluScuro : Colori::Sezione, scelta ? 2 : 1));
        pittore->drawPath(forma);
    }

    const QSize riquadro = MiniaturaFoto::Riquadro;
    // The cover area is centred across the tile, one pixel to the right, and starts SopraCopertina
    // pixels below the tile's top.
    const QRect area(QPoint(tessera.center().x() - riquadro.width() / 2 + 1, tessera.top() + SopraCopertina),
                     riquadro);
    const auto stato = static_cast<ModelloGalleria::StatoMiniatura>(
        indice.data(ModelloGalleria::RuoloStatoMiniatura).toInt());
    const bool mancante = indice.data(ModelloGalleria::RuoloMancante).toBool();
    // Off for the covers, so images and 1-pixel frames land on whole pixels instead of blurring.
    pittore->setRenderHint(QPainter::Antialiasing, false);
    // Starts as the whole area; only a ready thumbnail shrinks it, so for the placeholder and
    // loading states the badge sits on the area's corner.
    QRect copertina = area;
    switch (stato) {
    case ModelloGalleria::StatoMiniatura::Pronta: {
        const QImage miniatura = indice.data(Qt::DecorationRole).value<QImage>();
        // Standing on the bottom of the area, as covers stand on a shelf.
        copertina = FotoScheda::rettangoloDisegno(miniatura.size(), riquadro).translated(area.topLeft());
        copertina.moveBottom(area.bottom());
        // A translucent dark copy offset 3 pixels down and right, drawn first so the cover covers
        // all but its shadow.
        pittore->fillRect(copertina.translated(3, 3), QColor(0x1B, 0x24, 0x30, 60));
        pittore->drawImage(copertina, miniatura);
        pittore->setPen(QColor(0x8C, 0xA3, 0xBC));
        // With a 1-pixel pen, drawRect reaches one pixel past right and bottom; the -1 keeps the
        // frame on the cover's own edge.
        pittore->drawRect(copertina.adjusted(0, 0, -1, -1));
        break;
    }
    case ModelloGalleria::StatoMiniatura::Assente:
        // A missing issue shows the grey placeholder, the others the coloured one.
        pittore->drawImage(area, mancante ? m_segnapostoGrigio : m_segnaposto);
        pittore->setPen(Colori::Sezione);
        pittore->drawRect(area.adjusted(0, 0, -1, -1));
        break;
    case ModelloGalleria::StatoMiniatura::InCaricamento:
        // While the thumbnail is loading, only a plain Foto-coloured box of the final area is
        // shown.
        pittore->fillRect(area, Colori::Foto);
        pittore->setPen(Colori::Sezione);
        pittore->drawRect(area.adjusted(0, 0, -1, -1));
        break;
    }
    // Drawn after the cover so the badge lies on top of it.
    if (mancante)
        disegnaMancante(pittore, copertina);

    // Text gets 6 pixels of padding on each side of the tile.
    const int larghezza = tessera.width() - 12;
    // area.bottom() is the area's last row, so +1 is the first row below it.
    int y = area.bottom() + 1 + SottoCopertina;
    const QFontMetrics metricaTitolo(m_titolo);
    pittore->setFont(m_titolo);
    pittore->setPen(Colori::Didascalia);
    // Each line gets one font height, so an empty title draws nothing and the block is at most two
    // lines high.
    for (const QString& riga : Righe(indice.data(Qt::DisplayRole).toString(), m_titolo, larghezza)) {
        pittore->drawText(QRect(tessera.left() + 6, y, larghezza, metricaTitolo.height()), Qt::AlignHCenter,
                          riga);
        y += metricaTitolo.height();
    }
    // An empty number draws nothing. Otherwise it is anchored 6 pixels above the tile's bottom, so
    // its place does not depend on how many title lines were drawn.
    const QString numero = indice.data(ModelloGalleria::RuoloNumero).toString();
    if (!numero.isEmpty()) {
        pittore->setFont(m_numero);
        pittore->setPen(Colori::BluScuro);
        const QFontMetrics metricaNumero(m_numero);
        pittore->drawText(
            QRect(tessera.left() + 6, tessera.bottom() - 6 - metricaNumero.height(), larghezza,
                  metricaNumero.height()),
            Qt::AlignHCenter,
            metricaNumero.elidedText(QStringLiteral("n. ") + numero, Qt::ElideRight, larghezza));
    }
    // Matches the save at the top, so the pen, font and hints set here do not carry over to the
    // next cell the view paints.
    pittore->restore();
}

void DelegatoGalleria::disegnaMancante(QPainter* pittore, const QRect& copertina) const
{
    const QString testo = QStringLiteral("mancante");
    const QFontMetrics metrica(m_mancante);
    // 10 pixels wider and 4 taller than the text: 5 pixels of padding on each side and 2 above and
    // below.
    QRect targhetta(0, 0, metrica.horizontalAdvance(testo) + 10, metrica.height() + 4);
    // Sits 4 pixels inside the cover's top right corner.
    targhetta.moveTopRight(copertina.topRight() + QPoint(-4, 4));
    pittore->save();
    // paint switched antialiasing off for the covers; the rounded badge needs it back, and the
    // restore below returns paint's own state.
    pittore->setRenderHint(QPainter::Antialiasing);
    pittore->setPen(Qt::NoPen);
    pittore->setBrush(Colori::Arancio);
    pittore->drawRoundedRect(targhetta, 4, 4);
    pittore->setFont(m_mancante);
    pittore->setPen(Qt::white);
    pittore->drawText(targhetta, Qt::AlignCenter, testo);
    pittore->restore();
}
