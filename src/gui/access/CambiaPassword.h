#pragma once

#include "gui/ui/FinestraBase.h"

#include <array>

class CasellaPassword;
class QPushButton;

// Changes the access password: the current one, then the new one twice.
class TfrmCambiaPassword : public FinestraBase<QWidget>
{
    Q_OBJECT

public:
    TfrmCambiaPassword();

signals:
    // Closed by Chiudi, after a change or by the window system: back to the login.
    void chiusa();

public slots:
    void txtChange();
    void cmdOKClick();
    void cmdEsciClick();

protected:
    void mostrataDalProgramma() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    // txtPasswordOld, txtPasswordNew, txtConferma: also the ring that Enter goes round.
    std::array<CasellaPassword*, 3> m_caselle{};
    QPushButton* m_cmdOK;
};
