#include "Finestre.h"

#include "Avvio.h"
#include "collections/ApriFumetti.h"
#include "collections/CreaFumetti.h"
#include "editor/Fumetti.h"

#include <QScreen>
#include <QWidget>

Finestre::Finestre()
{
    m_avvio = std::make_unique<TfrmAvvio>(*this);
    m_creaFumetti = std::make_unique<TfrmCreaFumetti>(*this);
    m_apriFumetti = std::make_unique<TfrmApriFumetti>(*this);
    m_fumetti = std::make_unique<TfrmFumetti>(*this);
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
