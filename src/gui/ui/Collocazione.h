#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where the program's windows appear. A window of the maximised kind opens
// maximised every time the program shows it, even if the user made it a
// normal window the time before; a user who un-maximises it gets a window of
// its natural size in the middle of the screen, with its title bar on the
// screen, to move as any other. Where no window manager honours the
// maximised state, the window fills the screen by hand. A dialog stands
// centred on the screen or on the window that opens it. The single-instance
// windows hand over to one another: the next one is shown first, then the
// current one is hidden.
class Collocazione
{
public:
    // Makes a window one of the maximised kind.
    static void massimizzaOgniVolta(QWidget* finestra);
    // Shows a window the way it is meant to open (maximised or not).
    static void mostra(QWidget* finestra);
    static void passa(QWidget* da, QWidget* a);
    // A window whose place is the middle of the screen it is on.
    static void centraSulloSchermo(QWidget* finestra);

    // Where a maximised window goes when the user un-maximises it: its natural
    // size, leaving room on the screen for the frame the window manager adds,
    // but never below its minimum; in the middle of the screen, and never
    // beyond its top or left edge, so that the title bar can be reached.
    static QRect geometriaNormale(const QSize& naturale, const QSize& minima, const QRect& disponibile);
    // Whether a window manager runs that maximises windows itself.
    static bool gestoreFinestre();
};
