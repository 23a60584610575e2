#pragma once

#include "core/search/Lacune.h"
#include "core/search/Riepilogo.h"
#include "gui/ui/FinestraBase.h"

#include <optional>

class LavoroSeparato;
class PaginaLacune;
class PaginaRiepilogo;
class QPushButton;

// The cards of a collection file flagged as missing, one line each; opening a
// listed card hands its position to the window that opened the list. A second
// page, reached with Numeri non catalogati, shows the gaps in the numbering
// of each series. Both are read from the collection beside the window, which
// shows how far the reading has gone once it lasts long enough to be noticed
// and stops it when it closes; each page is filled once read.
class TfrmRiepFumettiMancanti : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    TfrmRiepFumettiMancanti(QWidget* proprietario, const QString& percorsoArchivio);
    ~TfrmRiepFumettiMancanti() override;

    PaginaRiepilogo* risultati() const { return m_panContainer; }
    PaginaLacune* lacune() const { return m_panLacune; }
    // Runs the events until the reading under way (the missing issues or the
    // gaps) has ended and what it read is shown.
    void attendiLettura();

signals:
    // A listed card was opened: its position in the collection file.
    void schedaScelta(qint64 posizione);
    // How far the reading under way has gone, in cards read.
    void avanzamento(qint64 lette, qint64 totale);

public slots:
    void lstRecordsDblClick(qint64 posizione);
    void btnStampaClick();
    // To the gaps page, worked out afresh, and back to the missing issues.
    void btnLacuneClick();
    void btnAlbiMancantiClick();

protected:
    // Starts reading the missing issues.
    void mostrataDalProgramma() override;
    void done(int risultato) override;

private:
    enum class Lettura
    {
        Nessuna,
        Mancanti,
        Lacune,
    };

    void leggi(Lettura lettura);
    void letturaConclusa();

    QString m_percorsoArchivio;
    LavoroSeparato* m_lavoro;
    Lettura m_lettura = Lettura::Nessuna;
    // Written by the reading, read once it has ended.
    std::optional<QList<VoceRiepilogo>> m_mancanti;
    std::optional<Lacune> m_lacune;
    bool m_errore = false;

    PaginaRiepilogo* m_panContainer;
    PaginaLacune* m_panLacune;
    QPushButton* m_btnLacune;
};
