/*
 * Checks that each fixed-size window of the program keeps one size and shows a caption with no
 * minimise, maximise, close or system-menu hint, and that a prepared message box stays at the size
 * it is shown with. The data function pairs each window's object name with its expected size. Crea
 * builds the window from that name, giving an owner widget to the windows that take one. Each test
 * function runs inside a fresh Ambiente, made in init and dropped in cleanup.
 */
#include "gui/access/CambiaPassword.h"
#include "gui/access/Password.h"
#include "gui/help/Guida.h"
#include "gui/help/Info.h"
#include "gui/help/Splash.h"
#include "gui/output/AnteprimaFumetti.h"
#include "gui/output/StampaFumetti.h"
#include "gui/ui/Messaggi.h"
#include "support/Ambiente.h"

#include <QMessageBox>
#include <QTest>

#include <memory>

// The program's windows of fixed size: a window manager must see a window it
// cannot resize, maximise or minimise, with a caption and no title-bar
// buttons of the program's asking (a message box keeps its close button).
class TstFinestreFisse : public QObject
{
    Q_OBJECT

private slots:
    // A new environment for every test function, so no state is left over from the one before.
    void init() { m_ambiente = std::make_unique<Ambiente>(); }
    void cleanup() { m_ambiente.reset(); }
    void dimensioneEPulsanti_data();
    void dimensioneEPulsanti();
    void riquadroDiMessaggio();

private:
    std::unique_ptr<Ambiente> m_ambiente;
};

namespace {

// Builds a window from its object name, or returns null for a name it does not know so that the
// QVERIFY in the test fails. The two password windows are built without an owner; every other
// window gets proprietario.
std::unique_ptr<QWidget> Crea(const QString& nome, QWidget* proprietario)
{
    if (nome == QLatin1String("frmPassword"))
        return std::make_unique<TfrmPassword>();
    if (nome == QLatin1String("frmCambiaPassword"))
        return std::make_unique<TfrmCambiaPassword>();
    if (nome == QLatin1String("frmGuida"))
        return std::make_unique<TfrmGuida>(proprietario);
    if (nome == QLatin1String("frmInfo"))
        return std::make_unique<TfrmInfo>(proprietario);
    if (nome == QLatin1String("frmSplash"))
        return std::make_unique<TfrmSplash>(proprietario);
    if (nome == QLatin1String("frmStampaFumetti"))
        return std::make_unique<TfrmStampaFumetti>(proprietario);
    if (nome == QLatin1String("frmAnteprimaFumetti"))
        return std::make_unique<TfrmAnteprimaFumetti>(proprietario);
    return nullptr;
}

// Any one of these hints set on a window fails the test, not only when all of them are set.
constexpr Qt::WindowFlags Pulsanti =
    Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;

} // namespace

void TstFinestreFisse::dimensioneEPulsanti_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QSize>("dimensione");
    QTest::newRow("login") << QStringLiteral("frmPassword") << QSize(388, 405);
    QTest::newRow("change password") << QStringLiteral("frmCambiaPassword") << QSize(411, 418);
    QTest::newRow("help") << QStringLiteral("frmGuida") << QSize(670, 572);
    QTest::newRow("about") << QStringLiteral("frmInfo") << QSize(473, 579);
    QTest::newRow("copyright") << QStringLiteral("frmSplash") << QSize(661, 467);
    QTest::newRow("print") << QStringLiteral("frmStampaFumetti") << QSize(364, 287);
    QTest::newRow("preview") << QStringLiteral("frmAnteprimaFumetti") << QSize(364, 287);
}

void TstFinestreFisse::dimensioneEPulsanti()
{
    QFETCH(QString, nome);
    QFETCH(QSize, dimensione);
    // Declared before finestra, so it is destroyed after it: the unique_ptr deletes the window
    // first, and the window has left its owner's children by the time the owner goes.
    QWidget proprietario;
    const std::unique_ptr<QWidget> finestra = Crea(nome, &proprietario);
    QVERIFY(finestra);
    QCOMPARE(finestra->objectName(), nome);
    QVERIFY(finestra->isWindow());
    // Equal minimum and maximum sizes are what make the window non-resizable for the window
    // manager.
    QCOMPARE(finestra->minimumSize(), dimensione);
    QCOMPARE(finestra->maximumSize(), dimensione);
    const Qt::WindowFlags bandiere = finestra->windowFlags();
    // Without CustomizeWindowHint the window manager would add its default buttons whatever the
    // other hints say.
    QVERIFY(bandiere & Qt::CustomizeWindowHint);
    QVERIFY(bandiere & Qt::WindowTitleHint);
    QVERIFY(!(bandiere & Pulsanti));
    QVERIFY(!(finestra->windowState() & Qt::WindowMaximized));
}

void TstFinestreFisse::riquadroDiMessaggio()
{
    const std::unique_ptr<QMessageBox> box = Messaggi::prepara(
        nullptr, Messaggi::Tipo::Avviso, QStringLiteral("Avviso"), QMessageBox::Ok | QMessageBox::Cancel);
    box->show();
    // The box takes its final size only once it is laid out and shown, so the size checks wait
    // until the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QVERIFY(!(box->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(box->minimumSize(), box->size());
    QCOMPARE(box->maximumSize(), box->size());
}

QTEST_MAIN(TstFinestreFisse)
#include "tst_finestrefisse.moc"
