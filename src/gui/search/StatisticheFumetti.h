#pragma once

#include "search/ModuloGrafici.h"
#include "search/StatisticheRaccolta.h"
#include "ui/FinestraBase.h"

#include <optional>

class LavoroSeparato;
class QLabel;
class QProgressBar;
class QTimer;
class Rettangolo;

// A collection at a glance: how many cards, owned and missing, series and
// publishers, what the priced ones cost, and two bar charts, the ten largest
// series and the cards of each decade. The figures come from one reading of
// the collection file beside the window, which meanwhile shows how far it
// has gone and can be closed. The charts are drawn by the charts module,
// which whoever opens the window loads first (grafici).
class TfrmStatisticheFumetti : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    TfrmStatisticheFumetti(QWidget* proprietario, ModuloGrafici& grafici, const QString& nomeRaccolta,
                           const QString& percorsoArchivio);
    ~TfrmStatisticheFumetti() override;

    // The charts module, loaded the first time; nullptr when it cannot be,
    // with the message the user is shown in errore.
    static ModuloGrafici* grafici(QString& errore);

    // The figures shown, once read.
    const std::optional<StatisticheRaccolta>& statistiche() const { return m_statistiche; }
    // Qt Charts views, made by the module.
    QWidget* graficoSerie() const { return m_grfSerie; }
    QWidget* graficoDecenni() const { return m_grfDecenni; }
    // Runs the events until the reading has ended and its figures are shown.
    void attendiLettura();

public slots:
    void btnChiudiClick();

protected:
    // Starts reading the collection.
    void mostrataDalProgramma() override;
    void done(int risultato) override;

private:
    void aggiornaAvanzamento(qint64 fatte, qint64 totale);
    void letturaConclusa();
    void mostraStatistiche(const StatisticheRaccolta& statistiche);
    // A figure in a tile: the number and what it counts.
    QLabel* tessera(const char* nome, const char* didascalia, const QRect& posto);

    ModuloGrafici& m_grafici;
    ModuloGrafici::Stile m_stile;
    QString m_percorsoArchivio;
    LavoroSeparato* m_lavoro;
    bool m_lettura = false;
    // Written by the reading, read once it has ended.
    std::optional<StatisticheRaccolta> m_letta;
    bool m_errore = false;
    std::optional<StatisticheRaccolta> m_statistiche;

    QLabel* m_lblSchede;
    QLabel* m_lblPossedute;
    QLabel* m_lblMancanti;
    QLabel* m_lblTitoli;
    QLabel* m_lblEditori;
    QLabel* m_lblEuro;
    QLabel* m_lblLire;
    QLabel* m_lblNote;
    QWidget* m_grfSerie;
    QWidget* m_grfDecenni;
    Rettangolo* m_panAvanzamento;
    QProgressBar* m_barAvanzamento;
    QTimer* m_attesa; // a short reading shows no progress at all
};
