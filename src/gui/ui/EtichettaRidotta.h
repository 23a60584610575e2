#pragma once

#include <QLabel>

// A one-line label for a name whose room follows the window's width: a text
// longer than the label is drawn cut, with an ellipsis at its end, and shown
// whole in a tooltip. text() keeps the whole text.
class EtichettaRidotta : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The text as drawn at the label's present width.
    QString testoMostrato() const;

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool event(QEvent* evento) override;
};
