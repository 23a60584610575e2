#pragma once

class QAbstractButton;
class QKeySequence;
class QShortcut;
class QWidget;

// A key that presses one of a window's commands, as a click would: nothing
// happens while the command is disabled. The command's tooltip names the
// key in the words of the user's keyboard.
class Scorciatoie
{
public:
    static QShortcut* aggiungi(QWidget* finestra, QAbstractButton* comando, const QKeySequence& tasti);
};
