#include "Finestre.h"

#include "Avvio.h"
#include "collections/ApriFumetti.h"
#include "collections/CreaFumetti.h"
#include "editor/Fumetti.h"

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

void Finestre::terminaProgramma()
{
    emit programmaTerminato();
}
