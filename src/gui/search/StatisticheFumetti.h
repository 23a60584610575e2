#pragma once

#include "core/search/StatisticheRaccolta.h"
#include "gui/ui/FinestraBase.h"

#include <optional>

class GraficoBarre;
class LavoroSeparato;
class QLabel;

// A collection at a glance: how many cards, owned and missing, series and
// publishers, what the priced ones cost (owned and missing issues apart), and
// two bar charts, the ten largest series and the cards of each decade. The
// figures come from one reading of the collection file beside the window,
// which meanwhile shows how far it has gone and can be closed.
class TfrmStatisticheFumetti : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    TfrmStatisticheFumetti(QWidget* proprietario, const QString& nomeRaccolta,
                           const QString& percorsoArchivio);
    ~TfrmStatisticheFumetti() override;

    // The figures shown, once read.
    const std::optional<StatisticheRaccolta>& statistiche() const { return m_statistiche; }
    GraficoBarre* graficoSerie() const { return m_grfSerie; }
    GraficoBarre* graficoDecenni() const { return m_grfDecenni; }
    // Runs the events until the reading has ended and its figures are shown.
    void attendiLettura();

public slots:
    void btnChiudiClick();

protected:
    // Starts reading the collection.
    void mostrataDalProgramma() override;
    void done(int risultato) override;

private:
    void letturaConclusa();
    void mostraStatistiche(const StatisticheRaccolta& statistiche);
    // A figure in a tile: the number and what it counts.
    QLabel* tessera(const char* nome, const char* didascalia, const QRect& posto);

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
    QLabel* m_lblEuroMancanti;
    QLabel* m_lblLireMancanti;
    QLabel* m_lblNote;
    GraficoBarre* m_grfSerie;
    GraficoBarre* m_grfDecenni;
};
