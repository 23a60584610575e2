#pragma once

#include "core/search/Doppioni.h"
#include "core/search/Lacune.h"
#include "core/search/Riepilogo.h"
#include "gui/ui/FinestraBase.h"

#include <optional>

class LavoroSeparato;
class PaginaDoppioni;
class PaginaLacune;
class PaginaRiepilogo;
class QPushButton;

// The cards of a collection file flagged as missing, one line each; opening a
// listed card hands its position to the window that opened the list. A second
// page, reached with Numeri non catalogati, shows the gaps in the numbering
// of each series, and a third, reached with Doppioni, the cards catalogued
// more than once, which open as the missing ones do. All are read from the collection beside the window,
// which shows how far the reading has gone once it lasts long enough to be noticed and stops it when it
// closes; each page is filled once read.
class TfrmRiepFumettiMancanti : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    TfrmRiepFumettiMancanti(QWidget* proprietario, const QString& percorsoArchivio);
    ~TfrmRiepFumettiMancanti() override;

    PaginaRiepilogo* risultati() const { return m_panContainer; }
    PaginaLacune* lacune() const { return m_panLacune; }
    PaginaDoppioni* doppioni() const { return m_panDoppioni; }
    // Runs the events until the reading under way (the missing issues, the
    // gaps or the duplicates) has ended and what it read is shown.
    void attendiLettura();

signals:
    // A listed card was opened: its position in the collection file.
    void schedaScelta(qint64 posizione);
    // How far the reading under way has gone, in cards read.
    void avanzamento(qint64 lette, qint64 totale);

public slots:
    void lstRecordsDblClick(qint64 posizione);
    void btnStampaClick();
    // To the gaps or the duplicates page, worked out afresh, and back to the missing issues.
    void btnLacuneClick();
    void btnDoppioniClick();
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
        Doppioni,
    };

    void leggi(Lettura lettura);
    void letturaConclusa();

    QString m_percorsoArchivio;
    LavoroSeparato* m_lavoro;
    Lettura m_lettura = Lettura::Nessuna;
    // Written by the reading, read once it has ended.
    std::optional<QList<VoceRiepilogo>> m_mancanti;
    std::optional<Lacune> m_lacune;
    std::optional<Doppioni> m_doppioni;
    bool m_errore = false;

    PaginaRiepilogo* m_panContainer;
    PaginaLacune* m_panLacune;
    PaginaDoppioni* m_panDoppioni;
    QPushButton* m_btnLacune;
    QPushButton* m_btnDoppioni;
};
