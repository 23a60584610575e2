#pragma once

#include "gui/ui/FinestraBase.h"

// The start window: create a collection or open an existing one.
class TfrmAvvio : public FinestraBase<QWidget>
{
    Q_OBJECT

public:
    TfrmAvvio();

signals:
    void creazioneChiesta();
    void aperturaChiesta();
    // The exit picture or the window's own close button: the program ends.
    void uscitaChiesta();

public slots:
    void imgCreaClick();
    void imgApriClick();
    void imgGuidaClick();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgSitoClick();
    void imgEsciClick();

protected:
    void closeEvent(QCloseEvent* evento) override;
};
