#pragma once

class QWidget;

// Where the program's windows appear. A maximised window fills the screen; a
// dialog stands centred on the screen or on the window that opens it. The
// single-instance windows hand over to one another: the next one is shown
// first, then the current one is hidden.
class Collocazione
{
public:
    // Shows a window the way it is meant to open (maximised or not).
    static void mostra(QWidget* finestra);
    static void passa(QWidget* da, QWidget* a);
    // A window whose place is the middle of the screen it is on.
    static void centraSulloSchermo(QWidget* finestra);
};
