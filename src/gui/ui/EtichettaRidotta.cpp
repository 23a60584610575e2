#include "gui/ui/EtichettaRidotta.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

QString EtichettaRidotta::testoMostrato() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void EtichettaRidotta::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    style()->drawItemText(&pittore, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), testoMostrato(), foregroundRole());
}

bool EtichettaRidotta::event(QEvent* evento)
{
    // The tooltip is worked out when asked for: the same label is cut or
    // whole as the window is resized.
    if (evento->type() == QEvent::ToolTip) {
        if (testoMostrato() != text())
            QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(evento);
}
