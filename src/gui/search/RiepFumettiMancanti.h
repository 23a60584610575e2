#pragma once

#include "gui/ui/FinestraBase.h"

class PaginaLacune;
class PaginaRiepilogo;

// The cards of a collection file flagged as missing, one line each; opening a
// listed card hands its position to the window that opened the list. A second
// page, reached with Numeri non catalogati, shows the gaps in the numbering
// of each series.
class TfrmRiepFumettiMancanti : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    TfrmRiepFumettiMancanti(QWidget* proprietario, const QString& percorsoArchivio);

    PaginaRiepilogo* risultati() const { return m_panContainer; }
    PaginaLacune* lacune() const { return m_panLacune; }

signals:
    // A listed card was opened: its position in the collection file.
    void schedaScelta(qint64 posizione);

public slots:
    void lstRecordsDblClick(qint64 posizione);
    void btnStampaClick();
    // To the gaps page, worked out afresh, and back to the missing issues.
    void btnLacuneClick();
    void btnAlbiMancantiClick();

protected:
    void mostrataDalProgramma() override;
    void done(int risultato) override;

private:
    QString m_percorsoArchivio;
    PaginaRiepilogo* m_panContainer;
    PaginaLacune* m_panLacune;
};
