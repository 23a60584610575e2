#pragma once

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// A bar chart of the statistics window, drawn from plain figures in the
// program's fonts and colours.
class GraficoBarre : public QChartView
{
    Q_OBJECT

public:
    struct Stile
    {
        QFont titolo;
        QFont assi;
        QFont valori; // the counts beside the bars
        QColor scuro; // the title, the bars' outline and foot
        QColor testo; // the axes' labels and the counts
        QColor linee; // the axes
        QColor griglia;
    };

    // One bar per category, in the given order.
    struct Barre
    {
        QString titolo;
        QStringList categorie;
        QList<qreal> valori;
        // Horizontal bars grow to the right, their categories on the left.
        bool orizzontali = false;
        bool valoriVisibili = true;
        // The chart cuts labels that do not fit down to an ellipsis.
        bool tagliaCategorie = true;
        int angoloCategorie = 0;
    };

    // An empty chart named nome.
    GraficoBarre(QWidget* genitore, const QString& nome, const Stile& stile);

    const Stile& stile() const { return m_stile; }
    // Shows the bars (none: the title alone).
    void mostra(const Barre& barre);

private:
    // The view owns the chart it shows, but lets go of the one it showed
    // before, even of the empty one it makes for itself when built.
    void sostituisci(QChart* grafico);

    Stile m_stile;
};
