#include "Finestre.h"

#include "Avvio.h"

Finestre::Finestre()
{
    m_avvio = std::make_unique<TfrmAvvio>(*this);
}

Finestre::~Finestre() = default;

QWidget* Finestre::principale() const
{
    return m_avvio.get();
}

void Finestre::passa(QWidget* da, QWidget* a)
{
    a->show();
    a->raise();
    a->activateWindow();
    da->hide();
}

void Finestre::terminaProgramma()
{
    emit programmaTerminato();
}
