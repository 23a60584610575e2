/*
 * Draws the statistics charts with Qt Charts behind the ModuloGrafici interface. crea makes a
 * transparent chart view holding an empty, styled chart. Each later mostra builds a whole new
 * chart from a Barre description and swaps it into the view, deleting the chart it replaces. The
 * local helpers give every chart, bar set and axis the same look from the caller's Stile. The
 * exported C function hands out one static module object that lasts for the whole run.
 */
#include "GraficiQt.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

// The look every chart shares: white, no legend, the program's fonts and
// blues, nothing animated.
QChart* Grafico(const QString& titolo, const ModuloGrafici::Stile& stile)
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

QBarSet* Insieme(const QList<qreal>& valori, const ModuloGrafici::Stile& stile)
{
    auto* barre = new QBarSet(QStringLiteral("Schede"));
    barre->append(valori);
    // The gradient uses the bar's own coordinates: (0, 0) to (0, 1) runs from the top to the
    // bottom of each bar. Every bar therefore fades from light blue to the dark colour, whatever
    // its length.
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

void StileAsse(QAbstractAxis* asse, const ModuloGrafici::Stile& stile)
{
    asse->setLabelsFont(stile.assi);
    asse->setLabelsBrush(stile.testo);
    asse->setLinePenColor(stile.linee);
    asse->setGridLineColor(stile.griglia);
}

// The count axis: whole numbers from 0, room left for the bars' labels.
QValueAxis* AsseConteggio(qint64 massimo, const ModuloGrafici::Stile& stile)
{
    auto* asse = new QValueAxis;
    // This leaves headroom of about a sixth, plus one, above the tallest bar, so labels drawn
    // outside the bar's end still fit. For example, a maximum of 12 gives 12 + 2 + 1 = 15 before
    // applyNiceNumbers rounds the range. A maximum of 0 gives 1, so the range is never empty.
    asse->setRange(0, std::max<qint64>(1, massimo + massimo / 6 + 1));
    asse->setLabelFormat(QStringLiteral("%d"));
    asse->applyNiceNumbers();
    StileAsse(asse, stile);
    return asse;
}

// The view owns the chart it shows, but lets go of the one it showed before,
// even of the empty one it makes for itself when built.
void Sostituisci(QChartView* vista, QChart* grafico)
{
    // The old chart is read before setChart, and deleting it afterwards keeps each call from
    // leaving the previous chart behind.
    QChart* vecchio = vista->chart();
    vista->setChart(grafico);
    delete vecchio;
}

} // namespace

QWidget* GraficiQt::crea(QWidget* genitore, const QString& nome, const Stile& stile)
{
    auto* vista = new QChartView(genitore);
    vista->setObjectName(nome);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setFrameShape(QFrame::NoFrame);
    vista->setStyleSheet(QStringLiteral("background: transparent;"));
    Sostituisci(vista, Grafico(QString(), stile));
    return vista;
}

void GraficiQt::mostra(QWidget* grafico, const Barre& barre, const Stile& stile)
{
    QChart* nuovo = Grafico(barre.titolo, stile);
    // With no values the chart keeps only its title, with no series and no axes. This also means
    // max_element below never runs on an empty list.
    if (!barre.valori.isEmpty()) {
        QAbstractBarSeries* serie =
            barre.orizzontali ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries) : new QBarSeries;
        serie->append(Insieme(barre.valori, stile));
        serie->setBarWidth(0.7);
        serie->setLabelsVisible(barre.valoriVisibili);
        serie->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        serie->setLabelsFormat(QStringLiteral("@value"));
        // A precision of 12 keeps counts of seven digits or more from being rounded to the default
        // six significant digits.
        serie->setLabelsPrecision(12);
        nuovo->addSeries(serie);
        auto* categorie = new QBarCategoryAxis;
        categorie->append(barre.categorie);
        StileAsse(categorie, stile);
        categorie->setTruncateLabels(barre.tagliaCategorie);
        if (barre.angoloCategorie != 0)
            categorie->setLabelsAngle(barre.angoloCategorie);
        // The categories sit on the left for horizontal bars and at the bottom otherwise; the
        // count axis takes the other side.
        nuovo->addAxis(categorie, barre.orizzontali ? Qt::AlignLeft : Qt::AlignBottom);
        serie->attachAxis(categorie);
        // The largest value is truncated to a whole number before the headroom is added.
        const qint64 massimo = qint64(*std::max_element(barre.valori.cbegin(), barre.valori.cend()));
        QValueAxis* conteggio = AsseConteggio(massimo, stile);
        nuovo->addAxis(conteggio, barre.orizzontali ? Qt::AlignBottom : Qt::AlignLeft);
        serie->attachAxis(conteggio);
    }
    // The widget must be one made by crea, because it is cast back to QChartView without a check.
    Sostituisci(static_cast<QChartView*>(grafico), nuovo);
}

extern "C" Q_DECL_EXPORT ModuloGrafici* albografo_modulo_grafici()
{
    // A function-local static: it is created on the first call, and every later call returns the
    // same object.
    static GraficiQt modulo;
    return &modulo;
}
