/*
 * Checks the start window that Finestre builds. Each named picture must have a fixed place, must
 * take clicks or let them pass, and must have an SVG resource of exactly its size. The tests also
 * check the program icon's sizes and what a click on the exit and site pictures does. init gives
 * every test a fresh Finestre with Messaggi in test mode, and the last test reads the messages
 * back through PrendiMessaggi. main builds the Applicazione before any widget; the exceptions
 * thrown in the last test are expected to come out as error messages once it delivers their
 * events.
 */
#include "core/storage/ErroreArchivio.h"
#include "gui/app/Applicazione.h"
#include "gui/app/Avvio.h"
#include "gui/app/Finestre.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Messaggi.h"
#include "support/Desktop.h"
#include "support/Messaggio.h"

#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>

#include <stdexcept>

namespace {

// Throws on a QEvent::User event and hands every other event to QObject. Sending it that event
// through QCoreApplication::sendEvent therefore exercises the application's general error handler.
class Guasto : public QObject
{
public:
    explicit Guasto(bool archivio) : m_archivio(archivio) {}
    bool event(QEvent* evento) override
    {
        if (evento->type() != QEvent::User)
            return QObject::event(evento);
        // Both kinds, an ErroreArchivio and a plain std::runtime_error, are expected to reach
        // PrendiMessaggi as error messages carrying their own text.
        if (m_archivio)
            throw ErroreArchivio(QStringLiteral("Impossibile scrivere l'archivio \"x\": permesso negato."));
        throw std::runtime_error("Guasto di prova");
    }

private:
    bool m_archivio;
};

} // namespace

class TstAvvio : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void disposizione_data();
    void disposizione();
    void immaginiDisegnate();
    void iconaDelProgramma();
    void uscitaTerminaIlProgramma();
    void sitoApertoDalDesktop();
    void gestoreErroriGenerale();

private:
    // Replaced in init before each test, so a window shown or closed by one test does not carry
    // into the next.
    std::unique_ptr<Finestre> m_finestre;
};

void TstAvvio::init()
{
    Messaggi::modalitaProva(true);
    m_finestre = std::make_unique<Finestre>();
}

// One row per named picture of the start window: its geometry inside its parent, in pixels, and
// whether it is clickable. For example, imgCrea is a 368 by 368 square whose top-left corner is at
// (68, 154).
void TstAvvio::disposizione_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRect>("posto");
    QTest::addColumn<bool>("cliccabile");
    QTest::newRow("icoNome") << "icoNome" << QRect(188, 22, 671, 68) << false;
    QTest::newRow("icoIcona") << "icoIcona" << QRect(112, 15, 55, 80) << false;
    QTest::newRow("imgSottotitolo") << "imgSottotitolo" << QRect(17, 104, 961, 22) << false;
    QTest::newRow("imgCrea") << "imgCrea" << QRect(68, 154, 368, 368) << true;
    QTest::newRow("btnCrea") << "btnCrea" << QRect(30, 530, 442, 79) << true;
    QTest::newRow("imgApri") << "imgApri" << QRect(560, 154, 368, 368) << true;
    QTest::newRow("btnApri") << "btnApri" << QRect(522, 530, 442, 79) << true;
    QTest::newRow("imgSito") << "imgSito" << QRect(17, 628, 961, 22) << true;
    QTest::newRow("imgInfo") << "imgInfo" << QRect(14, 14, 30, 30) << true;
    QTest::newRow("imgGuida") << "imgGuida" << QRect(952, 16, 29, 28) << true;
    QTest::newRow("imgCopyright") << "imgCopyright" << QRect(16, 660, 23, 22) << true;
    QTest::newRow("imgEsci") << "imgEsci" << QRect(960, 662, 17, 18) << true;
}

void TstAvvio::disposizione()
{
    QFETCH(QString, nome);
    QFETCH(QRect, posto);
    QFETCH(bool, cliccabile);
    TfrmAvvio* avvio = m_finestre->frmAvvio();
    QCOMPARE(avvio->objectName(), QStringLiteral("frmAvvio"));
    QCOMPARE(avvio->windowTitle(), QStringLiteral(" Albografo"));
    // The window is maximized, yet the geometries below stay fixed because the pictures sit on a
    // parent expected to be 995 by 692.
    QVERIFY(avvio->windowState() & Qt::WindowMaximized);

    auto* immagine = avvio->findChild<Immagine*>(nome);
    QVERIFY(immagine);
    QCOMPARE(immagine->geometry(), posto);
    QCOMPARE(immagine->parentWidget()->size(), QSize(995, 692));
    // Clickable pictures show the pointing hand and receive the mouse; the others let mouse events
    // pass through to what lies beneath.
    QCOMPARE(immagine->cursor().shape() == Qt::PointingHandCursor, cliccabile);
    QCOMPARE(immagine->testAttribute(Qt::WA_TransparentForMouseEvents), !cliccabile);
}

void TstAvvio::immaginiDisegnate()
{
    const auto immagini = m_finestre->frmAvvio()->findChildren<Immagine*>();
    // Twelve, one per row of disposizione_data, so a new picture also needs a row there.
    QCOMPARE(immagini.size(), 12);
    for (const Immagine* immagine : immagini) {
        QSvgRenderer svg(immagine->risorsa());
        QVERIFY2(svg.isValid(), qPrintable(immagine->risorsa()));
        // Each SVG's own size must equal its widget's size, so no picture is drawn scaled.
        QCOMPARE(svg.defaultSize(), immagine->size());
    }
}

void TstAvvio::iconaDelProgramma()
{
    // The sizes a desktop asks a window's icon for, each the icon's artwork.
    const QList<QSize> lati{{16, 16}, {32, 32}, {64, 64}, {128, 128}};
    const QIcon icona = Aspetto::iconaProgramma();
    QCOMPARE(icona.availableSizes(), lati);
    for (const QSize& lato : lati) {
        const QImage disegno = icona.pixmap(lato).toImage();
        QCOMPARE(disegno.size(), lato);
        // Drawn, with the transparent corners of the artwork.
        QCOMPARE(qAlpha(disegno.pixel(0, 0)), 0);
        // The centre pixel must be painted, so an empty pixmap of the right size fails.
        QVERIFY(qAlpha(disegno.pixel(lato.width() / 2, lato.height() / 2)) > 0);
    }
}

void TstAvvio::uscitaTerminaIlProgramma()
{
    // programmaTerminato must fire once for the click on imgEsci and once more when the window is
    // closed: 1, then 2.
    QSignalSpy fine(m_finestre.get(), &Finestre::programmaTerminato);
    TfrmAvvio* avvio = m_finestre->frmAvvio();
    avvio->show();
    QTest::mouseClick(avvio->findChild<Immagine*>(QStringLiteral("imgEsci")), Qt::LeftButton);
    QCOMPARE(fine.size(), 1);
    avvio->close();
    QCOMPARE(fine.size(), 2);
}

void TstAvvio::sitoApertoDalDesktop()
{
    // Built with the https scheme, desktop collects in aperti the addresses the window asks it to
    // open; one click must yield exactly one.
    Desktop desktop({QStringLiteral("https")});
    TfrmAvvio* avvio = m_finestre->frmAvvio();
    avvio->show();
    QTest::mouseClick(avvio->findChild<Immagine*>(QStringLiteral("imgSito")), Qt::LeftButton);
    QCOMPARE(desktop.aperti, QList<QUrl>{QUrl(QStringLiteral("https://www.albografo.it"))});
}

void TstAvvio::gestoreErroriGenerale()
{
    // comune throws a generic exception and archivio an ErroreArchivio; the messages must arrive
    // in that order, each with the exception's own text.
    Guasto comune(false), archivio(true);
    QEvent evento(QEvent::User);
    QCoreApplication::sendEvent(&comune, &evento);
    QCoreApplication::sendEvent(&archivio, &evento);
    QCOMPARE(
        PrendiMessaggi(),
        (QList<Messaggio>{Messaggio::errore("Guasto di prova"),
                          Messaggio::errore("Impossibile scrivere l'archivio \"x\": permesso negato.")}));
}

int main(int argc, char* argv[])
{
    // Created before any window, since widgets need it and the error-handler test relies on it
    // delivering the events.
    Applicazione applicazione(argc, argv);
    TstAvvio prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_avvio.moc"
