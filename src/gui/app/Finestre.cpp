/*
 * Creates each window lazily, on its first request, and at that moment connects its signals to the
 * moves between windows. Each move is done by Collocazione::passa, from the window being left to
 * the one reached. The lambdas call the next window's getter only when the signal fires, so
 * creating one window never creates a chain of others. Exit requests from the login and start
 * windows become programmaTerminato.
 */
#include "gui/app/Finestre.h"

#include "gui/access/CambiaPassword.h"
#include "gui/access/Password.h"
#include "gui/app/Avvio.h"
#include "gui/collections/ApriFumetti.h"
#include "gui/collections/CreaFumetti.h"
#include "gui/editor/Fumetti.h"
#include "gui/ui/Collocazione.h"

#include <QWidget>

Finestre::Finestre() = default;

Finestre::~Finestre() = default;

// The windows only say what happened; where the program goes next is decided
// here, as each window is created. A window it leads to is created when it is
// first reached.

TfrmPassword* Finestre::frmPassword()
{
    if (m_password)
        return m_password.get();
    // Owned by the unique_ptr and destroyed with Finestre, so the raw pointer captured by the
    // lambdas stays valid while Finestre lives.
    m_password = std::make_unique<TfrmPassword>();
    TfrmPassword* accesso = m_password.get();
    // The login window is only hidden once passed; it stays the main window.
    connect(accesso, &TfrmPassword::accessoConsentito, this,
            [=, this] { Collocazione::passa(accesso, frmAvvio()); });
    connect(accesso, &TfrmPassword::cambioPasswordChiesto, this,
            [=, this] { Collocazione::passa(accesso, frmCambiaPassword()); });
    connect(accesso, &TfrmPassword::uscitaChiesta, this, &Finestre::terminaProgramma);
    return accesso;
}

TfrmCambiaPassword* Finestre::frmCambiaPassword()
{
    if (m_cambiaPassword)
        return m_cambiaPassword.get();
    m_cambiaPassword = std::make_unique<TfrmCambiaPassword>();
    TfrmCambiaPassword* cambia = m_cambiaPassword.get();
    connect(cambia, &TfrmCambiaPassword::chiusa, this, [=, this] {
        // Emptied before the login window is shown again, so the box holds no text typed earlier.
        frmPassword()->svuotaPassword();
        Collocazione::passa(cambia, frmPassword());
    });
    return cambia;
}

TfrmAvvio* Finestre::frmAvvio()
{
    if (m_avvio)
        return m_avvio.get();
    m_avvio = std::make_unique<TfrmAvvio>();
    TfrmAvvio* avvio = m_avvio.get();
    connect(avvio, &TfrmAvvio::creazioneChiesta, this,
            [=, this] { Collocazione::passa(avvio, frmCreaFumetti()); });
    connect(avvio, &TfrmAvvio::aperturaChiesta, this,
            [=, this] { Collocazione::passa(avvio, frmApriFumetti()); });
    connect(avvio, &TfrmAvvio::uscitaChiesta, this, &Finestre::terminaProgramma);
    return avvio;
}

TfrmCreaFumetti* Finestre::frmCreaFumetti()
{
    if (m_creaFumetti)
        return m_creaFumetti.get();
    m_creaFumetti = std::make_unique<TfrmCreaFumetti>();
    TfrmCreaFumetti* crea = m_creaFumetti.get();
    connect(crea, &TfrmCreaFumetti::chiusa, this, [=, this] { Collocazione::passa(crea, frmAvvio()); });
    return crea;
}

TfrmApriFumetti* Finestre::frmApriFumetti()
{
    if (m_apriFumetti)
        return m_apriFumetti.get();
    m_apriFumetti = std::make_unique<TfrmApriFumetti>();
    TfrmApriFumetti* elenco = m_apriFumetti.get();
    connect(elenco, &TfrmApriFumetti::raccoltaScelta, this,
            [=, this](const QString& nome, const QString& percorso) {
                // The collection is loaded into the editor before the editor is shown and the list
                // is left.
                TfrmFumetti* editor = frmFumetti();
                editor->apriRaccolta(nome, percorso);
                Collocazione::passa(elenco, editor);
            });
    // Annulla, or a close without a chosen collection, leads back to the start window.
    connect(elenco, &TfrmApriFumetti::chiusa, this, [=, this] { Collocazione::passa(elenco, frmAvvio()); });
    return elenco;
}

TfrmFumetti* Finestre::frmFumetti()
{
    if (m_fumetti)
        return m_fumetti.get();
    m_fumetti = std::make_unique<TfrmFumetti>();
    TfrmFumetti* editor = m_fumetti.get();
    connect(editor, &TfrmFumetti::chiuso, this, [=, this] { Collocazione::passa(editor, frmAvvio()); });
    return editor;
}

QWidget* Finestre::principale()
{
    // Creating the login window only connects the way to the start and change-password windows;
    // those windows are made later, when the signal fires.
    return frmPassword();
}

void Finestre::terminaProgramma()
{
    // Only a signal: ending the program is left to whoever listens.
    emit programmaTerminato();
}
