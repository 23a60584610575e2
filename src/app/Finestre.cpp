#include "Finestre.h"

#include "Avvio.h"

#include <QScreen>
#include <QWidget>

Finestre::Finestre()
{
    m_avvio = std::make_unique<TfrmAvvio>(*this);
}

Finestre::~Finestre() = default;

QWidget* Finestre::principale() const
{
    return m_avvio.get();
}

void Finestre::mostra(QWidget* finestra)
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

void Finestre::passa(QWidget* da, QWidget* a)
{
    mostra(a);
    a->raise();
    a->activateWindow();
    da->hide();
}

void Finestre::terminaProgramma()
{
    emit programmaTerminato();
}
