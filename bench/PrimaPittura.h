#pragma once

#include <QObject>

class QWidget;

// Ends the program as soon as a window has been painted once: a start-up
// timed from outside then ends where the user would see the window.
class PrimaPittura : public QObject
{
public:
    explicit PrimaPittura(QWidget* finestra);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};
