#pragma once

#include "core/search/FiltroSchede.h"

#include "gui/ui/FinestraBase.h"

#include <array>

class PaginaRiepilogo;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class Rettangolo;

// Finds the cards of a collection file that match up to ten text filters and
// lists them one line each; opening a listed card hands its position to the
// window that opened the search.
class TfrmTrovaFumetti : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    TfrmTrovaFumetti(QWidget* proprietario, const QString& percorsoArchivio);

    // The opener mark: only "fumetti" (the card editor) hands a listed card on.
    void impostaMemoria(const QString& memoria);
    QLineEdit* casella(int indice) const { return m_caselle.at(indice); }
    PaginaRiepilogo* risultati() const { return m_panContainer; }

signals:
    // A listed card was opened: its position in the collection file.
    void schedaScelta(qint64 posizione);

public slots:
    void btnCercaClick();
    void lstRecordsDblClick(qint64 posizione);
    void btnStampaClick();

protected:
    void mostrataDalProgramma() override;
    void done(int risultato) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void mostraAttesa(bool visibile);

    QString m_percorsoArchivio;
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
