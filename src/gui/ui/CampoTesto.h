#pragma once

#include <QLineEdit>

// An edit box with the program's look: sky-blue border on alice blue, turning
// yellow while it has the keyboard focus.
class CampoTesto : public QLineEdit
{
    Q_OBJECT

public:
    CampoTesto(QWidget* pannello, const QString& nome, const QRect& posto, int dimensioneCarattere);

    // Puts a text the program shows (a card's field, a file name) in the box,
    // seen from its first character: setText alone leaves the cursor, and so
    // the view, at the end of a text longer than the box.
    void mostraTesto(const QString& testo);

protected:
    // Entered with the keyboard, the box selects its whole text as usual, but
    // with the cursor at the start, so that a long text is seen from there.
    void focusInEvent(QFocusEvent* evento) override;
};
