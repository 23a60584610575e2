#pragma once

#include <QPushButton>

// A text button with the program's look: white Verdana on a blue plate, hand
// cursor, greyed out while disabled. It never acts as a dialog's default
// button, so Return in an edit box does not press it; Return on the button
// itself does.
class Pulsante : public QPushButton
{
    Q_OBJECT

public:
    Pulsante(QWidget* pannello, const QString& nome, const QString& testo, const QRect& posto);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};
