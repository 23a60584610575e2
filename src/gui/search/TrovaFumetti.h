#pragma once

#include "search/FiltroSchede.h"
#include "storage/TSchedaFumetto.h"

#include <QDialog>

#include <array>

class PaginaRiepilogo;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class Rettangolo;
class TfrmFumetti;

// Finds the cards of the open collection that match up to ten text filters,
// lists them one line each and opens a listed card in the editor.
class TfrmTrovaFumetti : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmTrovaFumetti(TfrmFumetti* editor);

    // The opener mark: only "fumetti" lets a listed card into the editor.
    void impostaMemoria(const QString& memoria);
    QLineEdit* casella(int indice) const { return m_caselle.at(indice); }
    PaginaRiepilogo* risultati() const { return m_panContainer; }

public slots:
    void btnCercaClick();
    void lstRecordsDblClick(qint64 posizione);

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int risultato) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void mostraAttesa(bool visibile);

    TfrmFumetti* m_editor;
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
    TSchedaFumetto m_scheda;
};
