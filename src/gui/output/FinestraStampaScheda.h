#pragma once

#include "grafica/editor/Foto.h"
#include "gui/ui/FinestraBase.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class Pulsante;
class ReportPreparato;
class VistaFoto;

// What the print window and the preview window of a card share: the same
// controls, the card as the editor shows it, the copy of its photo when the
// window is shown, and the action that fills the card report and hands it to
// the print service, then closes the window whatever happened. The two
// windows differ in their names, some artwork, the separator bar, the action
// button's text and the last call to the print service.
class FinestraStampaScheda : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    // The warning of any failure while filling, preparing, printing or
    // previewing, the same in both windows.
    static const QString MessaggioFallimento;

    // How one window looks apart from what both share.
    struct Variante
    {
        const char* nome;
        const char* titolo;
        const char* azione;           // btnStampa's text
        const char* intestazione;     // icoInf01, at 28,28…
        QSize dimensioneIntestazione; // …of this size
        const char* stampante;        // imgSezione04, at 30,140…
        QSize dimensioneStampante;    // …of this size
        const char* istruzioni;       // icoInf02
        QRect postoIstruzioni;
        int altezzaSepara;  // shpSepara, at 26,120, 311 wide
        bool separaSfumata; // steel blue fading to white, or solid window blue
    };

    // The card as the editor shows it, unsaved edits included: the
    // collection's name, the texts of its boxes (Titolo … Note, in field
    // order) and the photo frame's picture.
    void impostaScheda(const QString& nomeRaccolta, const QStringList& testi, const Foto& foto);

public slots:
    void btnStampaClick();
    void btnAnnullaClick();

protected:
    FinestraStampaScheda(QWidget* proprietario, const Variante& variante);

    void mostrataDalProgramma() override;
    // The last step of the action, the one that differs: prints the report
    // or shows it in the preview. Throws ErroreReport when it fails.
    virtual void esegui(const ReportPreparato& report) = 0;
    // The texts of the card's boxes, as given to impostaScheda.
    const QStringList& testi() const { return m_testi; }

private:
    QString m_nomeRaccolta;
    QStringList m_testi;
    Foto m_foto;
    VistaFoto* m_imgLogo;
    VistaFoto* m_imgTemp;
    Pulsante* m_btnStampa;
};
