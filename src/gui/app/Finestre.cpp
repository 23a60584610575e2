#include "Finestre.h"

#include "Avvio.h"
#include "access/CambiaPassword.h"
#include "access/Password.h"
#include "collections/ApriFumetti.h"
#include "collections/CreaFumetti.h"
#include "editor/Fumetti.h"
#include "ui/Collocazione.h"

#include <QWidget>

Finestre::Finestre()
{
    m_password = std::make_unique<TfrmPassword>();
    m_avvio = std::make_unique<TfrmAvvio>();
    m_cambiaPassword = std::make_unique<TfrmCambiaPassword>();
    m_creaFumetti = std::make_unique<TfrmCreaFumetti>();
    m_apriFumetti = std::make_unique<TfrmApriFumetti>();
    m_fumetti = std::make_unique<TfrmFumetti>();

    // The windows only say what happened; where the program goes next is
    // decided here.
    TfrmPassword* accesso = m_password.get();
    TfrmAvvio* avvio = m_avvio.get();
    TfrmCambiaPassword* cambia = m_cambiaPassword.get();
    TfrmCreaFumetti* crea = m_creaFumetti.get();
    TfrmApriFumetti* elenco = m_apriFumetti.get();
    TfrmFumetti* editor = m_fumetti.get();
    // The login window is only hidden once passed; it stays the main window.
    connect(accesso, &TfrmPassword::accessoConsentito, this, [=] { Collocazione::passa(accesso, avvio); });
    connect(accesso, &TfrmPassword::cambioPasswordChiesto, this,
            [=] { Collocazione::passa(accesso, cambia); });
    connect(accesso, &TfrmPassword::uscitaChiesta, this, &Finestre::terminaProgramma);
    connect(cambia, &TfrmCambiaPassword::chiusa, this, [=] {
        accesso->svuotaPassword();
        Collocazione::passa(cambia, accesso);
    });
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
    return m_password.get();
}

void Finestre::terminaProgramma()
{
    emit programmaTerminato();
}
