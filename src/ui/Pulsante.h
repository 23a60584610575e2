#pragma once

#include <QPushButton>

// A text button with the program's look: dark text on a light blue-grey
// plate, greyed out while disabled. It never acts as a dialog's default
// button, so Return in an edit box does not press it.
class Pulsante : public QPushButton
{
    Q_OBJECT

public:
    Pulsante(QWidget* pannello, const QString& nome, const QString& testo, const QRect& posto);
};
