/*
 * A picture control on a panel, built on QAbstractButton so that a clickable one gets clicks,
 * Space and animateClick. A decorative one takes no focus and lets the mouse pass through. The
 * artwork is rendered at the physical pixel size into m_cache and reused until the size or the
 * resource changes. paintEvent tints the cached picture on hover or press, and draws a dotted
 * focus ring only when the focus came from Tab. The enter, leave and focus handlers only record
 * state for paintEvent, then defer to the base.
 */
#include "gui/ui/Immagine.h"

#include "gui/ui/Aspetto.h"
#include "gui/ui/Colori.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

Immagine::Immagine(QWidget* pannello, const QString& nome, const QString& risorsa, const QRect& posto,
                   bool cliccabile)
    : QAbstractButton(pannello), m_risorsa(risorsa)
{
    setObjectName(nome);
    setGeometry(posto);
    if (cliccabile) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    } else {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void Immagine::impostaRisorsa(const QString& risorsa)
{
    m_risorsa = risorsa;
    // An empty cache differs from any real size, so the next paint renders the new resource.
    m_cache = QPixmap();
    update();
}

void Immagine::paintEvent(QPaintEvent*)
{
    const qreal scala = devicePixelRatioF();
    // At ratio 2 a 100×50 control gets a 200×100 pixmap; with that ratio set on it, drawing at
    // (0,0) covers exactly 100×50 logical pixels.
    const QSize dimensione = size() * scala;
    if (m_cache.size() != dimensione) {
        m_cache = QPixmap::fromImage(Aspetto::disegnaRisorsa(m_risorsa, dimensione));
        m_cache.setDevicePixelRatio(scala);
    }

    QPainter disegno(this);
    // A picture button that cannot be used for now fades.
    if (!isEnabled())
        disegno.setOpacity(0.35);
    // Decorative pictures have NoFocus, so they are never tinted or ringed, even when enabled.
    const bool pulsante = isEnabled() && focusPolicy() != Qt::NoFocus;
    if (pulsante && (isDown() || m_sopra)) {
        // A lighter picture under the mouse and a darker one while pressed tell a
        // picture button from a plain picture; only the artwork itself is tinted.
        QImage tinta = m_cache.toImage();
        QPainter pennello(&tinta);
        // SourceAtop paints only where the artwork is opaque, so transparent corners stay clear.
        pennello.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        pennello.fillRect(tinta.rect(), isDown() ? QColor(0, 0, 0, 45) : QColor(255, 255, 255, 50));
        pennello.end();
        disegno.drawImage(0, 0, tinta);
    } else {
        disegno.drawPixmap(0, 0, m_cache);
    }
    if (pulsante && hasFocus() && m_fuocoDaTastiera) {
        disegno.setPen(QPen(Colori::BluScuro, 1, Qt::DotLine));
        disegno.setBrush(Qt::NoBrush);
        // Shrunk by one so the one-pixel pen stays inside the widget.
        disegno.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Immagine::enterEvent(QEnterEvent* evento)
{
    m_sopra = true;
    update();
    QAbstractButton::enterEvent(evento);
}

void Immagine::leaveEvent(QEvent* evento)
{
    m_sopra = false;
    update();
    QAbstractButton::leaveEvent(evento);
}

void Immagine::focusInEvent(QFocusEvent* evento)
{
    // Focus gained by a mouse click leaves the ring hidden.
    m_fuocoDaTastiera = evento->reason() == Qt::TabFocusReason || evento->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(evento);
}

void Immagine::focusOutEvent(QFocusEvent* evento)
{
    m_fuocoDaTastiera = false;
    QAbstractButton::focusOutEvent(evento);
}

void Immagine::keyPressEvent(QKeyEvent* evento)
{
    // With the focus on it, Return presses the picture button as Space does.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Return is not passed to the base; animateClick shows the press briefly, then clicks.
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(evento);
}
