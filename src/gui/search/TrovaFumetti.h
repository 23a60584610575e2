#pragma once

#include "core/search/FiltroSchede.h"
#include "core/search/Riepilogo.h"

#include "gui/ui/FinestraBase.h"

#include <array>
#include <optional>

class LavoroSeparato;
class PaginaRiepilogo;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class Rettangolo;

// Finds the cards of a collection file that match up to ten text filters and
// lists them one line each; opening a listed card hands its position to the
// window that opened the search. The collection is searched beside the
// window, which meanwhile shows how far the search has gone once it lasts
// long enough to be noticed: Esc stops the search and keeps the filters for
// another one, Chiudi stops it and closes the window.
class TfrmTrovaFumetti : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    TfrmTrovaFumetti(QWidget* proprietario, const QString& percorsoArchivio);
    ~TfrmTrovaFumetti() override;

    // The opener mark: only "fumetti" (the card editor) hands a listed card on.
    void impostaMemoria(const QString& memoria);
    QLineEdit* casella(int indice) const { return m_caselle.at(indice); }
    PaginaRiepilogo* risultati() const { return m_panContainer; }
    // Runs the events until the search under way has ended and what it found
    // is shown.
    void attendiRicerca();

signals:
    // A listed card was opened: its position in the collection file.
    void schedaScelta(qint64 posizione);
    // How far the search under way has gone, in cards read.
    void avanzamento(qint64 lette, qint64 totale);

public slots:
    void btnCercaClick();
    void lstRecordsDblClick(qint64 posizione);
    void btnStampaClick();

protected:
    void mostrataDalProgramma() override;
    void done(int risultato) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void mostraAttesa(bool visibile);
    void ricercaConclusa();

    QString m_percorsoArchivio;
    LavoroSeparato* m_lavoro;
    // Written by the search, read once it has ended.
    std::optional<QList<VoceRiepilogo>> m_trovate;
    bool m_errore = false;

    QWidget* m_panAvvio;
    PaginaRiepilogo* m_panContainer;
    std::array<QLineEdit*, FiltroSchede::NumeroCaselle> m_caselle{};
    std::array<Rettangolo*, FiltroSchede::NumeroCaselle> m_evidenziazioni{};
    QPushButton* m_btnCerca;
    QLabel* m_lblAttendere;
    QProgressBar* m_avanzamento;
    QLabel* m_lblConta;
    QLabel* m_lblMemory;
    QLabel* m_lblTrovate;
};
