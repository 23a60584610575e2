/*
 * A link drawn by hand, underlined Tahoma in the link colour, with an Immagine icon beside it on
 * the same panel. A press on either turns the text the pressed colour, a release restores it, and
 * a click on either emits attivato. The link takes the focus only by Tab, and its dotted frame is
 * drawn only when the focus came by Tab or Backtab.
 */
#include "gui/ui/Collegamento.h"

#include "gui/ui/Aspetto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/Immagine.h"

#include <QFocusEvent>
#include <QPainter>

Collegamento::Collegamento(QWidget* pannello, const QString& nome, const QString& testo, const QPoint& posto,
                           const QString& nomeIcona, const QString& risorsaIcona, const QRect& postoIcona)
    : QAbstractButton(pannello), m_icona(new Immagine(pannello, nomeIcona, risorsaIcona, postoIcona, true)),
      m_colore(Colori::Link)
{
    setObjectName(nome);
    setText(testo);
    QFont carattere = Aspetto::tahoma(14);
    carattere.setUnderline(true);
    setFont(carattere);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Sized to the text once the underlined font is set.
    setGeometry(QRect(posto, sizeHint()));

    // pressed and released also come from the keyboard (Space) and from a
    // mouse that leaves the control with its button held, so the colour
    // follows every way a press can start or end.
    for (QAbstractButton* parte :
         {static_cast<QAbstractButton*>(this), static_cast<QAbstractButton*>(m_icona)}) {
        connect(parte, &QAbstractButton::pressed, this, [this] { impostaColore(Colori::Premuto); });
        connect(parte, &QAbstractButton::released, this, [this] { impostaColore(Colori::Link); });
        connect(parte, &QAbstractButton::clicked, this, &Collegamento::attivato);
    }
}

QSize Collegamento::sizeHint() const
{
    const QFontMetrics metriche(font());
    // The 2 extra pixels leave the one-pixel inset each side where the text is drawn inside the
    // focus frame.
    return {metriche.horizontalAdvance(text()) + 2, metriche.height()};
}

void Collegamento::impostaColore(const QColor& colore)
{
    m_colore = colore;
    update();
}

void Collegamento::paintEvent(QPaintEvent*)
{
    QPainter disegno(this);
    disegno.setPen(m_colore);
    disegno.setFont(font());
    disegno.drawText(rect().adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus() && m_fuocoDaTastiera) {
        disegno.setPen(QPen(Colori::BluScuro, 1, Qt::DotLine));
        disegno.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Collegamento::focusInEvent(QFocusEvent* evento)
{
    // Focus from a click or from the program draws no frame.
    m_fuocoDaTastiera = evento->reason() == Qt::TabFocusReason || evento->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(evento);
}

void Collegamento::focusOutEvent(QFocusEvent* evento)
{
    m_fuocoDaTastiera = false;
    QAbstractButton::focusOutEvent(evento);
}
