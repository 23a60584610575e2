#include "PrimaPittura.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

PrimaPittura::PrimaPittura(QWidget* finestra) : QObject(finestra)
{
    finestra->installEventFilter(this);
}

bool PrimaPittura::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Quitting once the paint is over and on its way to the screen.
    if (evento->type() == QEvent::Paint)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return QObject::eventFilter(oggetto, evento);
}
