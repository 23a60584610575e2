/*
 * Tests the statistics window TfrmStatisticheFumetti, which fills count and price labels and two
 * bar charts from a collection file, and the GraficoBarre chart it uses. Most tests write a
 * collection into a fresh Ambiente folder and open the window through apri, which waits for
 * reading to finish. They then read labels by object name and bars through the chart view.
 * dallEditor opens the window modally from the editor through a pilot, and asseDiNumeriInteri
 * builds a GraficoBarre on its own to check its count axis.
 */
#include "core/storage/ErroreArchivio.h"
#include "gui/editor/Fumetti.h"
#include "gui/search/GraficoBarre.h"
#include "gui/search/StatisticheFumetti.h"
#include "gui/ui/Immagine.h"
#include "support/Ambiente.h"
#include "support/SchedeStatistiche.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPointer>
#include <QValueAxis>

namespace {

// The chart shown by a chart view of the window.
QChart* Grafico(const QWidget* grafico)
{
    // Returns null when the widget is not a QChartView, so callers can test for a chart without
    // casting.
    const auto* vista = qobject_cast<const QChartView*>(grafico);
    return vista ? vista->chart() : nullptr;
}

// The categories and values of the one bar set of a chart.
std::pair<QStringList, QList<qreal>> Barre(const QWidget* grafico)
{
    // Gives an empty pair unless the chart has exactly one bar series with one set and a category
    // axis. A chart of the wrong shape then fails the comparison instead of crashing.
    QChart* chart = Grafico(grafico);
    if (!chart)
        return {};
    const QList<QAbstractSeries*> serie = chart->series();
    if (serie.size() != 1)
        return {};
    const auto* barre = qobject_cast<const QAbstractBarSeries*>(serie.front());
    if (!barre || barre->count() != 1)
        return {};
    // Horizontal bars have their categories up the side.
    auto* categorie = qobject_cast<QBarCategoryAxis*>(
        chart->axes(barre->type() == QAbstractSeries::SeriesTypeHorizontalBar ? Qt::Vertical : Qt::Horizontal)
            .value(0));
    if (!categorie)
        return {};
    QList<qreal> valori;
    // Values are read by index, matching categories()[i] of the category axis.
    for (int i = 0; i < barre->barSets().front()->count(); ++i)
        valori << barre->barSets().front()->at(i);
    return {categorie->categories(), valori};
}

} // namespace

class TstStatisticheFumetti : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cifreEGrafici();
    void raccoltaVuota();
    void fileMancante();
    void dallEditor_data();
    void dallEditor();
    void asseDiNumeriInteri_data();
    void asseDiNumeriInteri();

private:
    // A missing label yields "(manca name)" rather than an empty string, so a failed comparison
    // names the label that was not found.
    QString testo(const QWidget& finestra, const char* nome) const
    {
        const auto* etichetta = finestra.findChild<QLabel*>(QString::fromLatin1(nome));
        return etichetta ? etichetta->text() : QStringLiteral("(manca %1)").arg(QLatin1String(nome));
    }
    std::unique_ptr<TfrmStatisticheFumetti> apri(const QString& file);

    std::unique_ptr<Ambiente> m_ambiente;
};

void TstStatisticheFumetti::init()
{
    m_ambiente = std::make_unique<Ambiente>();
}

void TstStatisticheFumetti::cleanup()
{
    m_ambiente.reset();
}

// The collection name is passed with spaces around it, and cifreEGrafici expects lblNome to show
// it trimmed. attendiLettura waits until reading ends, so the labels hold their final values.
std::unique_ptr<TfrmStatisticheFumetti> TstStatisticheFumetti::apri(const QString& file)
{
    auto finestra = std::make_unique<TfrmStatisticheFumetti>(nullptr, QStringLiteral(" Albi "), file);
    Collocazione::mostra(finestra.get());
    finestra->attendiLettura();
    return finestra;
}

// Titles and publishers differing only by case or surrounding spaces count as one, but Tèx stays
// apart from Tex and the empty title is not counted. This gives 4 titles and 2 publishers; the two
// cards marked Si are the missing ones.
void TstStatisticheFumetti::cifreEGrafici()
{
    const QString file = m_ambiente->percorso(QStringLiteral("Albi.fum"));
    Scrivi(file, {
                     {"Tex", "Bonelli", "10/1948", "L. 15", No},
                     {"TEX", "bonelli", "1949", "L. 20", No},
                     {" tex ", "Bonelli ", "maggio 1951", "Lire 1.500", Si},
                     {"Zagor", "Bonelli", "1975-05-12", "€ 2,50", No},
                     {"Zagor", "", "", "2.50", Si},
                     {"Dylan Dog", "Bonelli", "1986", "gratis", No},
                     {"Tèx", "Astorina", "s.d.", "", No},
                     {"", "Astorina", "2023", "€ 1.250,00", No},
                 });
    // The path is passed with a leading space, which the window must cope with.
    const auto finestra = apri(QStringLiteral(" ") + file);
    QCOMPARE(finestra->objectName(), QStringLiteral("frmStatisticheFumetti"));
    QCOMPARE(finestra->windowTitle(), QStringLiteral(" Statistiche della raccolta"));
    QCOMPARE(testo(*finestra, "lblNome"), QStringLiteral("Albi"));
    QCOMPARE(testo(*finestra, "lblSchede"), QStringLiteral("8"));
    QCOMPARE(testo(*finestra, "lblPossedute"), QStringLiteral("6"));
    QCOMPARE(testo(*finestra, "lblMancanti"), QStringLiteral("2"));
    QCOMPARE(testo(*finestra, "lblTitoli"), QStringLiteral("4"));
    QCOMPARE(testo(*finestra, "lblEditori"), QStringLiteral("2"));
    // The owned issues' prices, and apart those of the missing ones.
    QCOMPARE(testo(*finestra, "lblEuro"), QStringLiteral("€ 1.252,50"));
    QCOMPARE(testo(*finestra, "lblEuroTesto"), QStringLiteral("prezzi in euro: 2 schede"));
    // Owned lire: L. 15 + L. 20 = L. 35; Lire 1.500 belongs to a missing card and counts only
    // below.
    QCOMPARE(testo(*finestra, "lblLire"), QStringLiteral("L. 35"));
    QCOMPARE(testo(*finestra, "lblLireTesto"), QStringLiteral("prezzi in lire: 2 schede"));
    QCOMPARE(testo(*finestra, "lblEuroMancanti"), QStringLiteral("€ 2,50"));
    QCOMPARE(testo(*finestra, "lblEuroMancantiTesto"), QStringLiteral("mancanti in euro: 1 scheda"));
    QCOMPARE(testo(*finestra, "lblLireMancanti"), QStringLiteral("L. 1.500"));
    QCOMPARE(testo(*finestra, "lblLireMancantiTesto"), QStringLiteral("mancanti in lire: 1 scheda"));
    // gratis is the one unreadable price, while an empty price is not counted. The empty date and
    // s.d. are the two dates without a year.
    QCOMPARE(testo(*finestra, "lblNote"),
             QStringLiteral("Prezzi non leggibili come importo: 1 scheda.\nData senza anno: 2 schede."));

    // The largest series at the top, that is last on the axis.
    const auto [serie, schedeSerie] = Barre(finestra->graficoSerie());
    // Tex gathers its three spellings and Zagor two cards, so they end the axis with 3 and 2.
    QCOMPARE(serie, QStringList({"Tèx", "Dylan Dog", "Zagor", "Tex"}));
    QCOMPARE(schedeSerie, QList<qreal>({1, 1, 2, 3}));
    const auto [decenni, schedeDecenni] = Barre(finestra->graficoDecenni());
    // Years 1948 and 1949 fall in 1940, 1951 in 1950, 1975, 1986 and 2023 in their decades; every
    // decade between the first and last shows, with 0 where empty.
    QCOMPARE(decenni, QStringList({"1940", "1950", "1960", "1970", "1980", "1990", "2000", "2010", "2020"}));
    QCOMPARE(schedeDecenni, QList<qreal>({2, 1, 0, 1, 1, 0, 0, 0, 1}));
    QVERIFY(finestra->findChild<QWidget*>(QStringLiteral("panAvanzamento"))->isHidden());
    QVERIFY(Ambiente::messaggi().isEmpty());
}

// An empty collection still shows zero amounts in both currencies and no notes, and its charts
// exist but hold no series.
void TstStatisticheFumetti::raccoltaVuota()
{
    const QString file = m_ambiente->raccolta(QStringLiteral("Vuota"), {});
    const auto finestra = apri(file);
    QCOMPARE(testo(*finestra, "lblSchede"), QStringLiteral("0"));
    QCOMPARE(testo(*finestra, "lblEuro"), QStringLiteral("€ 0,00"));
    QCOMPARE(testo(*finestra, "lblLireMancanti"), QStringLiteral("L. 0"));
    QCOMPARE(testo(*finestra, "lblNote"), QString());
    for (const QWidget* grafico : {finestra->graficoSerie(), finestra->graficoDecenni()}) {
        QVERIFY(Grafico(grafico));
        QVERIFY(Grafico(grafico)->series().isEmpty());
    }
    QVERIFY(Ambiente::messaggi().isEmpty());
}

// A file that does not exist shows a single access error, leaves "–" as the card count and no
// statistics, and is not created.
void TstStatisticheFumetti::fileMancante()
{
    const QString file = m_ambiente->percorso(QStringLiteral("Nessuna.fum"));
    const auto finestra = apri(file);
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(mostrati[0].tipo, Messaggi::Tipo::Errore);
    QCOMPARE(mostrati[0].testo, ErroreArchivio::messaggioAccesso());
    QCOMPARE(testo(*finestra, "lblSchede"), QStringLiteral("–"));
    QVERIFY(!finestra->statistiche());
    QVERIFY(!QFile::exists(file));
}

void TstStatisticheFumetti::dallEditor_data()
{
    QTest::addColumn<bool>("tastiera");
    QTest::newRow("pulsante") << false;
    QTest::newRow("Ctrl+T") << true;
}

void TstStatisticheFumetti::dallEditor()
{
    QFETCH(bool, tastiera);
    const QString file =
        m_ambiente->raccolta(QStringLiteral("Albi"), {QStringLiteral("Tex"), QStringLiteral("Zagor")});
    TfrmFumetti* editor = m_ambiente->finestre().frmFumetti();
    editor->apriRaccolta(QStringLiteral("Albi"), QStringLiteral(" ") + file);
    Collocazione::mostra(editor);
    editor->activateWindow();
    // The editor must be the active window for the Ctrl+T key click to reach its shortcut.
    QVERIFY(QTest::qWaitForWindowActive(editor));
    // QPointer turns null when the dialog is deleted, so the check after closing shows it was
    // destroyed, not only hidden.
    QPointer<QDialog> aperta;
    QString schede;
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        aperta = &finestra;
        auto* statistiche = qobject_cast<TfrmStatisticheFumetti*>(&finestra);
        QVERIFY(statistiche);
        QCOMPARE(statistiche->parent(), editor);
        QVERIFY(statistiche->isModal());
        // The pilot runs while the dialog is open, so it waits for reading before taking the card
        // count.
        statistiche->attendiLettura();
        schede = testo(*statistiche, "lblSchede");
        QTest::mouseClick(statistiche->findChild<QWidget*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
        QVERIFY(!statistiche->isVisible());
    });
    if (tastiera)
        QTest::keyClick(editor, Qt::Key_T, Qt::ControlModifier);
    else
        QTest::mouseClick(editor->findChild<Immagine*>(QStringLiteral("cmdStatistiche")), Qt::LeftButton);
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{"frmStatisticheFumetti"});
    QVERIFY(aperta.isNull());
    QCOMPARE(schede, QStringLiteral("2"));
    QVERIFY(Ambiente::messaggi().isEmpty());
}

ALBOGRAFO_GUI_TEST_MAIN(TstStatisticheFumetti)
void TstStatisticheFumetti::asseDiNumeriInteri_data()
{
    QTest::addColumn<qreal>("massimo");
    // Each row is named by the maximum as a whole number; the axis may end above the maximum, as
    // the test allows.
    for (const qreal massimo : {1.0, 2.0, 3.0, 7.0, 11.0, 97.0, 1000.0, 123457.0})
        QTest::addRow("%d", int(massimo)) << massimo;
}

// Counts are whole: every tick of the count axis stands at a whole number,
// so that no label is shown twice ("0 0 1 1 2" for a largest count of 1).
void TstStatisticheFumetti::asseDiNumeriInteri()
{
    QFETCH(qreal, massimo);
    GraficoBarre grafico(nullptr, QStringLiteral("grfProva"), {});
    // Two bars, 1 and massimo, so the count axis has to reach massimo.
    grafico.mostra({QStringLiteral("Prova"), {QStringLiteral("a"), QStringLiteral("b")}, {1, massimo}});
    QValueAxis* asse = nullptr;
    // The cast skips the category axis; the value axis found is the count axis.
    for (QAbstractAxis* a : grafico.chart()->axes())
        if (auto* valori = qobject_cast<QValueAxis*>(a))
            asse = valori;
    QVERIFY(asse);
    QCOMPARE(asse->min(), 0.0);
    QVERIFY(asse->max() >= massimo);
    QVERIFY(asse->tickCount() >= 2);
    // Step between ticks: a maximum of 4 with 5 ticks gives 1 and passes, while a maximum of 1
    // with 5 ticks gives 0.25 and fails.
    const qreal passo = asse->max() / (asse->tickCount() - 1);
    QVERIFY2(passo >= 1 && passo == std::round(passo),
             qPrintable(QStringLiteral("%1 tacche fino a %2").arg(asse->tickCount()).arg(asse->max())));
}

#include "tst_statistichefumetti.moc"
