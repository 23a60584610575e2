#include "Collocazione.h"

#include <QScreen>
#include <QWidget>

void Collocazione::mostra(QWidget* finestra)
{
    if (finestra->windowState() & Qt::WindowMaximized) {
        // Without a window manager nobody honours the maximised state: fill the
        // screen by hand, which a window manager then simply confirms.
        if (const QScreen* schermo = finestra->screen())
            finestra->setGeometry(schermo->availableGeometry());
        finestra->showMaximized();
    } else
        finestra->show();
}

void Collocazione::passa(QWidget* da, QWidget* a)
{
    mostra(a);
    a->raise();
    a->activateWindow();
    da->hide();
}

void Collocazione::centraSulloSchermo(QWidget* finestra)
{
    if (const QScreen* schermo = finestra->screen())
        finestra->move(schermo->availableGeometry().center() - finestra->rect().center());
}
