/*
 * Checks FinestraBase through Prova, a subclass that exposes the inner panel and counts
 * program-initiated showings, together with Collocazione, which shows windows and computes their
 * normal geometry. Each slot builds a window from a FormaFinestra (maximised or dialog shape) and
 * checks its name, title, flags, background gradient and panel both before and after
 * Collocazione::mostra. The data-driven slots give the screen sizes and dialog centres as table
 * rows. The last slot separates showings the program asks for from those the window system sends
 * on its own.
 */
#include "core/app/ImpostazioniFormato.h"
#include "gui/ui/Collocazione.h"
#include "gui/ui/Colori.h"
#include "gui/ui/FinestraBase.h"

#include <QLinearGradient>
#include <QScreen>
#include <QShowEvent>
#include <QSpontaneKeyEvent>
#include <QTest>

// Lets the dialogo_data column hold the Centro enum, which QTest needs as a registered metatype.
Q_DECLARE_METATYPE(FormaFinestra::Centro)

namespace {

// A window of either kind that counts the program's showings.
template <class Base> class Prova : public FinestraBase<Base>
{
public:
    Prova(QWidget* proprietario, const FormaFinestra& forma) : FinestraBase<Base>(proprietario, forma) {}

    using FinestraBase<Base>::pannello;
    // Raised only through mostrataDalProgramma, so it stays at zero until a showing that the
    // program itself asks for.
    int mostrata = 0;

protected:
    void mostrataDalProgramma() override { ++mostrata; }
};

// What the window system sends when it shows a window again on its own.
void MostraSpontaneamente(QWidget* finestra)
{
    QShowEvent evento;
    // Sets the spontaneous mark that tells a window-system showing apart from show().
    QSpontaneKeyEvent::setSpontaneous(&evento);
    // Straight to the window: sendEvent would take the mark away.
    static_cast<QObject*>(finestra)->event(&evento);
}

// Returns the stops of the window-role brush, or an empty list when that brush is not a gradient,
// so a missing gradient makes the comparison fail instead of dereferencing null.
QGradientStops Gradiente(const QWidget* finestra)
{
    const QGradient* gradiente = finestra->palette().brush(QPalette::Window).gradient();
    return gradiente ? gradiente->stops() : QGradientStops();
}

} // namespace

// QtTest runs these private slots in the order they are declared.
class TstFinestraBase : public QObject
{
    Q_OBJECT

private slots:
    void impostazioniApplicate();
    void massimizzata();
    void geometriaNormale_data();
    void geometriaNormale();
    void dialogo_data();
    void dialogo();
    void dialogoAIstanzaUnica();
    void soloLeMostreDelProgramma();
};

// The check for '.' before construction holds only while no window has yet been built, so this
// slot comes before the others, which all build windows.
void TstFinestraBase::impostazioniApplicate()
{
    // Creating a window applies the formatting settings.
    QCOMPARE(ImpostazioniFormato::separatoreDecimale(), QLatin1Char('.'));
    Prova<QWidget> finestra(
        nullptr, FormaFinestra::massimizzata("frmProva", " Prova", Qt::white, Qt::white, {10, 10}));
    QCOMPARE(ImpostazioniFormato::separatoreDecimale(), QLatin1Char(','));
    // The short date is day first with two-digit fields: 5 March gives 05/03/2026.
    QCOMPARE(ImpostazioniFormato::dataBreve(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
}

void TstFinestraBase::massimizzata()
{
    Prova<QWidget> finestra(nullptr,
                            FormaFinestra::massimizzata("frmProva", " Prova", QColor(0x42, 0x7A, 0xA8),
                                                        Qt::white, {995, 692}, "panContainer"));
    QCOMPARE(finestra.objectName(), QStringLiteral("frmProva"));
    QCOMPARE(finestra.windowTitle(), QStringLiteral(" Prova"));
    QVERIFY(finestra.windowState() & Qt::WindowMaximized);
    // A maximised window keeps the normal title-bar buttons, unlike the dialog shape.
    QVERIFY(!(finestra.windowFlags() & Qt::CustomizeWindowHint));
    QCOMPARE(Gradiente(&finestra),
             (QGradientStops{{0.0, QColor(0x42, 0x7A, 0xA8)}, {1.0, QColor(Qt::white)}}));
    QCOMPARE(finestra.pannello()->objectName(), QStringLiteral("panContainer"));
    QCOMPARE(finestra.pannello()->size(), QSize(995, 692));

    Collocazione::mostra(&finestra);
    // Once shown, the window fills the screen's available area while the panel keeps its fixed
    // size and sits in the middle.
    QCOMPARE(finestra.geometry(), finestra.screen()->availableGeometry());
    QCOMPARE(finestra.pannello()->geometry().center(), finestra.rect().center());
    QCOMPARE(finestra.pannello()->size(), QSize(995, 692));
}

void TstFinestraBase::geometriaNormale_data()
{
    QTest::addColumn<QSize>("naturale");
    QTest::addColumn<QSize>("minima");
    QTest::addColumn<QRect>("disponibile");
    QTest::addColumn<QRect>("attesa");
    // Rows trace the expected rectangle: (1280−995)/2 = 142.5 gives x 142, and for the panel row
    // 30 + (738−692)/2 = 53 gives y.
    QTest::newRow("fits: centred") << QSize(995, 692) << QSize(995, 692) << QRect(0, 0, 1280, 1024)
                                   << QRect(142, 166, 995, 692);
    QTest::newRow("below a panel") << QSize(995, 692) << QSize(995, 692) << QRect(0, 30, 1366, 738)
                                   << QRect(185, 53, 995, 692);
    QTest::newRow("second screen") << QSize(400, 300) << QSize() << QRect(1920, 0, 1280, 1024)
                                   << QRect(2360, 362, 400, 300);
    // Expected 1152 × 921 is nine tenths of 1280 × 1024, rounded down, centred at (64, 51).
    QTest::newRow("too big: room for the frame")
        << QSize(1900, 1000) << QSize(100, 100) << QRect(0, 0, 1280, 1024) << QRect(64, 51, 1152, 921);
    // A minimum wider than the 800-pixel area keeps its 995 × 692 size and starts at the area's
    // top-left corner (0, 24).
    QTest::newRow("minimum beyond the screen: from its corner")
        << QSize(995, 692) << QSize(995, 692) << QRect(0, 24, 800, 576) << QRect(0, 24, 995, 692);
}

void TstFinestraBase::geometriaNormale()
{
    QFETCH(QSize, naturale);
    QFETCH(QSize, minima);
    QFETCH(QRect, disponibile);
    QFETCH(QRect, attesa);
    QCOMPARE(Collocazione::geometriaNormale(naturale, minima, disponibile), attesa);
}

void TstFinestraBase::dialogo_data()
{
    QTest::addColumn<FormaFinestra::Centro>("centro");
    QTest::newRow("on the screen") << FormaFinestra::Centro::Schermo;
    QTest::newRow("on its owner") << FormaFinestra::Centro::Proprietario;
}

void TstFinestraBase::dialogo()
{
    QFETCH(FormaFinestra::Centro, centro);
    QWidget proprietario;
    // Far from the middle of the screen (1920 × 1080).
    proprietario.setGeometry(40, 30, 900, 640);
    // Shown first so the owner has a real on-screen geometry when the dialog centres on it.
    proprietario.show();
    Prova<QDialog> finestra(&proprietario, FormaFinestra::dialogo("frmDialogo", " Dialogo", Qt::black,
                                                                  Qt::white, {862, 560}, {833, 529}, centro));
    QCOMPARE(finestra.minimumSize(), QSize(862, 560));
    // Equal minimum and maximum make the dialog's size fixed.
    QCOMPARE(finestra.maximumSize(), QSize(862, 560));
    QVERIFY(!(finestra.windowState() & Qt::WindowMaximized));
    // No title-bar buttons.
    QVERIFY(finestra.windowFlags() & Qt::CustomizeWindowHint);
    QVERIFY(!(finestra.windowFlags() &
              (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
    QCOMPARE(Gradiente(&finestra), (QGradientStops{{0.0, QColor(Qt::black)}, {1.0, QColor(Qt::white)}}));
    // No panel name was passed, so the panel keeps an empty object name.
    QVERIFY(finestra.pannello()->objectName().isEmpty());

    Collocazione::mostra(&finestra);
    QCOMPARE(finestra.size(), QSize(862, 560));
    // The panel is centred with rounding down: (862−833)/2 = 14.5 gives 14 and (560−529)/2 = 15.5
    // gives 15.
    QCOMPARE(finestra.pannello()->geometry(), QRect(QPoint(14, 15), QSize(833, 529)));
    const QPoint scarto =
        finestra.geometry().center() - (centro == FormaFinestra::Centro::Schermo
                                            ? finestra.screen()->availableGeometry().center()
                                            : proprietario.geometry().center());
    // Over its owner, Qt leaves room for the title bar it expects there.
    const QSize tolleranza = centro == FormaFinestra::Centro::Schermo ? QSize(1, 1) : QSize(10, 40);
    QVERIFY2(qAbs(scarto.x()) <= tolleranza.width() && qAbs(scarto.y()) <= tolleranza.height(),
             qPrintable(QStringLiteral("%1, %2 from the centre").arg(scarto.x()).arg(scarto.y())));
}

void TstFinestraBase::dialogoAIstanzaUnica()
{
    // A single-instance window of the dialog shape, as the login window is: a
    // plain top-level window, not a dialog, but fixed and centred all the same.
    Prova<QWidget> finestra(nullptr,
                            FormaFinestra::dialogo("frmAccesso", " Accesso", Colori::Acciaio, Qt::white,
                                                   {388, 405}, {360, 380}, FormaFinestra::Centro::Schermo));
    // Built on QWidget with no owner, the dialog shape still yields a plain top-level window type.
    QCOMPARE(finestra.windowType(), Qt::Window);
    QVERIFY(finestra.windowFlags() & Qt::CustomizeWindowHint);
    QVERIFY(!(finestra.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    Collocazione::mostra(&finestra);
    QCOMPARE(finestra.size(), QSize(388, 405));
    QCOMPARE(finestra.geometry().center(), finestra.screen()->availableGeometry().center());
    // Collocazione::mostra counts as exactly one program showing.
    QCOMPARE(finestra.mostrata, 1);
}

void TstFinestraBase::soloLeMostreDelProgramma()
{
    Prova<QDialog> finestra(nullptr,
                            FormaFinestra::dialogo("frmDialogo", " Dialogo", Qt::black, Qt::white, {200, 200},
                                                   {100, 100}, FormaFinestra::Centro::Proprietario));
    // Building the window does not count as a showing.
    QCOMPARE(finestra.mostrata, 0);
    finestra.show();
    QCOMPARE(finestra.mostrata, 1);
    MostraSpontaneamente(&finestra);
    // A showing that the window system sends on its own leaves the count unchanged.
    QCOMPARE(finestra.mostrata, 1);
    finestra.hide();
    finestra.show();
    // Hiding and showing again from the program counts as a new showing.
    QCOMPARE(finestra.mostrata, 2);
}

QTEST_MAIN(TstFinestraBase)
#include "tst_finestrabase.moc"
