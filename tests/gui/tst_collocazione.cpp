#include "gui/ui/Colori.h"
#include "gui/ui/FinestraBase.h"

#include <QScreen>
#include <QTest>

#include <memory>

// Runs on a screen whose windows get a frame, as a window manager gives them:
// where a window stands must not depend on whether its frame is known yet.
class TstCollocazione : public QObject
{
    Q_OBJECT

private slots:
    void stessoPostoAOgniMostra_data();
    void stessoPostoAOgniMostra();
};

void TstCollocazione::stessoPostoAOgniMostra_data()
{
    QTest::addColumn<bool>("dialogo");
    // The login and change-password windows are shown and hidden for the whole run.
    QTest::newRow("single-instance window") << false;
    QTest::newRow("dialog") << true;
}

void TstCollocazione::stessoPostoAOgniMostra()
{
    QFETCH(bool, dialogo);
    const FormaFinestra forma =
        FormaFinestra::dialogo("frmAccesso", " Accesso", Colori::Acciaio, Qt::white, {388, 405}, {360, 380},
                               FormaFinestra::Centro::Schermo);
    std::unique_ptr<QWidget> finestra;
    if (dialogo)
        finestra = std::make_unique<FinestraBase<QDialog>>(nullptr, forma);
    else
        finestra = std::make_unique<FinestraBase<QWidget>>(nullptr, forma);

    finestra->show();
    QVERIFY(QTest::qWaitForWindowExposed(finestra.get()));
    const QRect prima = finestra->geometry();
    for (int volta = 2; volta <= 3; ++volta) {
        finestra->hide();
        finestra->show();
        QVERIFY(QTest::qWaitForWindowExposed(finestra.get()));
        QCOMPARE(finestra->geometry(), prima);
    }
    // The window itself in the middle, not its frame.
    QCOMPARE(prima.center(), finestra->screen()->availableGeometry().center());
}

QTEST_MAIN(TstCollocazione)
#include "tst_collocazione.moc"
