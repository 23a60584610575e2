#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Brings the program to the front when a later start on its folder asks
// (IstanzaUnica): the window the user would be looking at is shown again if
// minimised, raised and activated. That is the modal dialog open, if any;
// else the window the user used last, if still shown; else any window shown
// (the login window, the start window, whichever the program is on).
class PrimoPiano : public QObject
{
    Q_OBJECT

public:
    // Follows the active window from now on.
    explicit PrimoPiano(QObject* genitore = nullptr);

    // The window porta() brings forward; null when none is shown.
    QWidget* finestra() const;

public slots:
    void porta();

private:
    QPointer<QWidget> m_ultimaAttiva;
};
