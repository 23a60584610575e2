#pragma once

#include "gui/ui/FinestraBase.h"

class CampoTesto;

// Asks for the name of a new collection and creates its empty file.
class TfrmCreaFumetti : public FinestraBase<QWidget>
{
    Q_OBJECT

public:
    TfrmCreaFumetti();

signals:
    // Closed by Annulla, after a creation or by the window system.
    void chiusa();

public slots:
    void btnApplicaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

protected:
    void mostrataDalProgramma() override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    CampoTesto* m_txtFile;
};
