#pragma once

#include "core/access/ArchivioPassword.h"
#include "gui/ui/FinestraBase.h"

class CasellaPassword;
class QLabel;
class QPushButton;
class QTimer;

// The login window, the first the program shows: the password opens the start
// window. After too many wrong passwords it counts down the wait before the
// next try, with OK disabled meanwhile.
class TfrmPassword : public FinestraBase<QWidget>
{
    Q_OBJECT

public:
    TfrmPassword();

    // The clock against which the wait is measured; tests set their own.
    void impostaOrologio(ArchivioPassword::Orologio orologio);
    // Back from the change of password: the box empty.
    void svuotaPassword();

signals:
    void accessoConsentito();
    void cambioPasswordChiesto();
    // Esci, or the window system closing the window: the program ends.
    void uscitaChiesta();

public slots:
    void txtPasswordChange();
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();
    // Each tick of the countdown.
    void tmrAttesaTimer();

protected:
    void mostrataDalProgramma() override;
    void closeEvent(QCloseEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    // The store is read afresh at every try, from the program folder of the moment.
    ArchivioPassword archivio() const;
    // Reads the wait still due, shows or hides the countdown and sets OK.
    void aggiornaAttesa();

    CasellaPassword* m_txtPassword;
    QPushButton* m_cmdOK;
    QLabel* m_lblAttesa;
    QTimer* m_tmrAttesa;
    ArchivioPassword::Orologio m_orologio;
    int m_attesa = 0; // seconds still to wait before a try
};
