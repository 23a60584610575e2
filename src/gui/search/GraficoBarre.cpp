/*
 * Builds the statistics bar charts for a QChartView from plain figures. Each call to mostra makes
 * a fresh QChart styled by Grafico, adds one bar set with a category axis and a count axis, and
 * swaps it in through sostituisci, which deletes the chart shown before. The helpers share only
 * the Stile handed to them.
 */
#include "gui/search/GraficoBarre.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The look every chart shares: white, no legend, the program's fonts and
// blues, nothing animated.
QChart* Grafico(const QString& titolo, const GraficoBarre::Stile& stile)
{
    auto* grafico = new QChart;
    grafico->setTitle(titolo);
    grafico->setTitleFont(stile.titolo);
    grafico->setTitleBrush(stile.scuro);
    grafico->setBackgroundVisible(false);
    grafico->setMargins(QMargins(4, 2, 10, 2));
    grafico->legend()->hide();
    grafico->setAnimationOptions(QChart::NoAnimation);
    return grafico;
}

// The gradient is in object mode, so it spans each bar from top to foot and every bar fades from
// light blue to stile.scuro, whatever its height.
QBarSet* Insieme(const QList<qreal>& valori, const GraficoBarre::Stile& stile)
{
    auto* barre = new QBarSet(QStringLiteral("Schede"));
    barre->append(valori);
    QLinearGradient colore(0, 0, 0, 1);
    colore.setCoordinateMode(QGradient::ObjectMode);
    colore.setColorAt(0, QColor(0x5B, 0x97, 0xCF));
    colore.setColorAt(1, stile.scuro);
    barre->setBrush(colore);
    barre->setPen(QPen(stile.scuro, 1));
    barre->setLabelColor(stile.testo);
    barre->setLabelFont(stile.valori);
    return barre;
}

void StileAsse(QAbstractAxis* asse, const GraficoBarre::Stile& stile)
{
    asse->setLabelsFont(stile.assi);
    asse->setLabelsBrush(stile.testo);
    asse->setLinePenColor(stile.linee);
    asse->setGridLineColor(stile.griglia);
}

// The count axis: whole numbers from 0, room left for the bars' labels.
QValueAxis* AsseConteggio(qint64 massimo, const GraficoBarre::Stile& stile)
{
    auto* asse = new QValueAxis;
    // The top leaves headroom for the labels above the tallest bar. For example, massimo 12 gives
    // 12 + 2 + 1 = 15, and massimo 0 gives 1.
    asse->setRange(0, std::max<qint64>(1, massimo + massimo / 6 + 1));
    asse->setLabelFormat(QStringLiteral("%d"));
    // applyNiceNumbers may move the top, so the tick count below is worked out from the axis's
    // rounded max afterwards.
    asse->applyNiceNumbers();
    // Ticks at whole numbers only: a tick between two (0.5 of a range 0–2)
    // would print a count twice. At most five steps, as many as divide the top.
    const auto alto = static_cast<qint64>(std::llround(asse->max()));
    // Example: with a top of 15, neither 5 nor 4 divides it, so 3 steps give ticks at 0, 5, 10 and
    // 15. With a prime top such as 7, passi drops to 1 and only 0 and 7 are marked.
    int passi = 5;
    while (passi > 1 && alto % passi != 0)
        --passi;
    asse->setTickCount(passi + 1);
    StileAsse(asse, stile);
    return asse;
}

} // namespace

GraficoBarre::GraficoBarre(QWidget* genitore, const QString& nome, const Stile& stile)
    : QChartView(genitore), m_stile(stile)
{
    setObjectName(nome);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent;"));
    sostituisci(Grafico(QString(), m_stile));
}

void GraficoBarre::sostituisci(QChart* grafico)
{
    // setChart releases the previous chart without deleting it, so it is deleted here. Deleting it
    // before the swap would leave the view pointing at a freed chart.
    QChart* vecchio = chart();
    setChart(grafico);
    delete vecchio;
}

void GraficoBarre::mostra(const Barre& barre)
{
    QChart* nuovo = Grafico(barre.titolo, m_stile);
    // With no values only the titled chart is shown. This also keeps max_element below from
    // running on an empty list.
    if (!barre.valori.isEmpty()) {
        QAbstractBarSeries* serie =
            barre.orizzontali ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries) : new QBarSeries;
        serie->append(Insieme(barre.valori, m_stile));
        serie->setBarWidth(0.7);
        serie->setLabelsVisible(barre.valoriVisibili);
        serie->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        serie->setLabelsFormat(QStringLiteral("@value"));
        // A high precision makes @value print large counts in full rather than shortened.
        serie->setLabelsPrecision(12);
        nuovo->addSeries(serie);
        auto* categorie = new QBarCategoryAxis;
        categorie->append(barre.categorie);
        StileAsse(categorie, m_stile);
        categorie->setTruncateLabels(barre.tagliaCategorie);
        // The angle is only set when it is nonzero, so otherwise the axis keeps its default.
        if (barre.angoloCategorie != 0)
            categorie->setLabelsAngle(barre.angoloCategorie);
        nuovo->addAxis(categorie, barre.orizzontali ? Qt::AlignLeft : Qt::AlignBottom);
        serie->attachAxis(categorie);
        // The tallest bar sets the count axis's range. The cast to qint64 drops any fraction.
        const qint64 massimo = qint64(*std::max_element(barre.valori.cbegin(), barre.valori.cend()));
        QValueAxis* conteggio = AsseConteggio(massimo, m_stile);
        nuovo->addAxis(conteggio, barre.orizzontali ? Qt::AlignBottom : Qt::AlignLeft);
        serie->attachAxis(conteggio);
    }
    sostituisci(nuovo);
}
