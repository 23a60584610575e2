#include "Finestre.h"

#include "Avvio.h"
#include "collections/ApriFumetti.h"
#include "collections/CreaFumetti.h"
#include "editor/Fumetti.h"
#include "ui/Collocazione.h"

#include <QWidget>

Finestre::Finestre()
{
    m_avvio = std::make_unique<TfrmAvvio>();
    m_creaFumetti = std::make_unique<TfrmCreaFumetti>();
    m_apriFumetti = std::make_unique<TfrmApriFumetti>();
    m_fumetti = std::make_unique<TfrmFumetti>();

    // The windows only say what happened; where the program goes next is
    // decided here.
    TfrmAvvio* avvio = m_avvio.get();
    TfrmCreaFumetti* crea = m_creaFumetti.get();
    TfrmApriFumetti* elenco = m_apriFumetti.get();
    TfrmFumetti* editor = m_fumetti.get();
    connect(avvio, &TfrmAvvio::creazioneChiesta, this, [=] { Collocazione::passa(avvio, crea); });
    connect(avvio, &TfrmAvvio::aperturaChiesta, this, [=] { Collocazione::passa(avvio, elenco); });
    connect(avvio, &TfrmAvvio::uscitaChiesta, this, &Finestre::terminaProgramma);
    connect(crea, &TfrmCreaFumetti::chiusa, this, [=] { Collocazione::passa(crea, avvio); });
    connect(elenco, &TfrmApriFumetti::raccoltaScelta, this,
            [=](const QString& nome, const QString& percorso) {
                editor->apriRaccolta(nome, percorso);
                Collocazione::passa(elenco, editor);
            });
    connect(elenco, &TfrmApriFumetti::chiusa, this, [=] { Collocazione::passa(elenco, avvio); });
    connect(editor, &TfrmFumetti::chiuso, this, [=] { Collocazione::passa(editor, avvio); });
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
