/*
 * Checks the slideshow window, which steps through a collection's cards on a timer and shows each
 * card's cover photo or a placeholder. Tests build a collection through Ambiente, write JPEG
 * covers named after card positions, and fire the timer's timeout by hand with Scatta instead of
 * waiting. The avvia helper shows a window with no parent, while apertaDallEditor checks the modal
 * window the editor opens itself.
 */
#include "gui/editor/Fumetti.h"
#include "gui/search/Slideshow_Fumetti.h"
#include "gui/ui/VistaFoto.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QPointer>

namespace {

// A solid colour; the 30x40 default has the 3:4 shape of a portrait photo.
QImage Tinta(const QColor& colore, const QSize& dimensione = QSize(30, 40))
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    return immagine;
}

// A tick of the slideshow's timer, without waiting six seconds for it.
void Scatta(QTimer& timer)
{
    // Invoking the timeout signal by name emits it, so every connected slot runs now, as on a real
    // tick.
    QMetaObject::invokeMethod(&timer, "timeout");
}

// The colour in the middle of a photo, which survives JPEG.
QColor Centro(const QImage& immagine)
{
    return immagine.pixelColor(immagine.width() / 2, immagine.height() / 2);
}

} // namespace

class TstSlideshow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sequenza();
    void unaSolaScheda();
    void raccoltaVuota();
    void clicChiude();
    void dimensioni();
    void erroreDiAccessoNonFermaIlTimer();
    void apertaDallEditor();

private:
    void foto(int posizione, const QColor& colore);
    std::unique_ptr<TfrmSlideshow_Fumetti> avvia(const QStringList& titoli);

    std::unique_ptr<Ambiente> m_ambiente;
};

void TstSlideshow::init()
{
    m_ambiente = std::make_unique<Ambiente>();
}

void TstSlideshow::cleanup()
{
    m_ambiente.reset();
}

void TstSlideshow::foto(int posizione, const QColor& colore)
{
    // Covers are named "<collection>_Foto_<position>.jpg" inside Raccolta_Fumetti.
    QDir().mkpath(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti")));
    QVERIFY(Tinta(colore).save(
        m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti/Albi rari_Foto_%1.jpg").arg(posizione))));
}

std::unique_ptr<TfrmSlideshow_Fumetti> TstSlideshow::avvia(const QStringList& titoli)
{
    // With no parent, the test owns the window through the unique_ptr.
    auto slideshow = std::make_unique<TfrmSlideshow_Fumetti>(nullptr);
    slideshow->impostaRaccolta(QStringLiteral("Albi rari"),
                               m_ambiente->raccolta(QStringLiteral("Albi rari"), titoli));
    slideshow->show();
    return slideshow;
}

void TstSlideshow::sequenza()
{
    foto(1, Qt::red);
    foto(3, Qt::blue);
    foto(4, Qt::green); // beyond the last card: never shown
    const auto slideshow = avvia({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Before the first tick the placeholder is shown and no position is set.
    QCOMPARE(slideshow->foto(), slideshow->segnaposto());
    QVERIFY(slideshow->posizione().isEmpty());

    struct Passo
    {
        const char* posizione;
        QColor colore; // invalid: the placeholder
    };
    // With three cards, position 2 has no photo and gets the placeholder; after card 3 the
    // position reads 0 while card 3's photo stays, then it restarts at 1, twice over.
    const Passo attesi[] = {{"1", Qt::red}, {"2", {}}, {"3", Qt::blue}, {"0", Qt::blue},
                            {"1", Qt::red}, {"2", {}}, {"3", Qt::blue}, {"0", Qt::blue}};
    for (const Passo& passo : attesi) {
        Scatta(slideshow->timer());
        QCOMPARE(slideshow->posizione(), QString::fromLatin1(passo.posizione));
        if (passo.colore.isValid())
            QVERIFY2(qAbs(Centro(slideshow->foto()).hue() - passo.colore.hue()) < 10, passo.posizione);
        else
            QCOMPARE(slideshow->foto(), slideshow->segnaposto());
    }
    QVERIFY(slideshow->timer().isActive());
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstSlideshow::unaSolaScheda()
{
    foto(1, Qt::red);
    const auto slideshow = avvia({QStringLiteral("a")});
    // With one card the position alternates between 1 and 0, and the photo stays on screen both
    // times.
    const char* attese[] = {"1", "0", "1", "0"};
    for (const char* posizione : attese) {
        Scatta(slideshow->timer());
        QCOMPARE(slideshow->posizione(), QString::fromLatin1(posizione));
        QVERIFY(slideshow->foto() != slideshow->segnaposto());
    }
}

void TstSlideshow::raccoltaVuota()
{
    const auto slideshow = avvia({});
    QVERIFY(slideshow->timer().isActive());
    // The first tick on a collection with no cards reports it, stops the timer and closes the
    // window.
    Scatta(slideshow->timer());
    QCOMPARE(Ambiente::messaggi(),
             QList<Messaggio>{Messaggio::informazione("L'archivio non contiene nessuna scheda.")});
    QVERIFY(!slideshow->timer().isActive());
    QVERIFY(!slideshow->isVisible());
    QVERIFY(slideshow->posizione().isEmpty());
}

void TstSlideshow::clicChiude()
{
    foto(1, Qt::red);
    auto slideshow = avvia({QStringLiteral("a")});
    // A click on the photo, or on its container after a step, closes the window.
    QTest::mouseClick(slideshow->findChild<VistaFoto*>(QStringLiteral("imgFoto")), Qt::LeftButton);
    QVERIFY(!slideshow->isVisible());
    QVERIFY(slideshow->posizione().isEmpty()); // closed before any step

    slideshow = avvia({QStringLiteral("a")});
    Scatta(slideshow->timer());
    QTest::mouseClick(slideshow->findChild<QWidget*>(QStringLiteral("panContainer")), Qt::LeftButton);
    QVERIFY(!slideshow->isVisible());
}

void TstSlideshow::dimensioni()
{
    QImage grande = Tinta(Qt::red, QSize(3000, 4000));
    QDir().mkpath(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti")));
    QVERIFY(grande.save(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti/Albi rari_Foto_1.jpg"))));
    const auto slideshow = avvia({QStringLiteral("a")});
    // The test screen is 1920x1080; the container and view are 60 pixels narrower and 90 shorter.
    QCOMPARE(slideshow->screen()->size(), QSize(1920, 1080));
    auto* vista = slideshow->findChild<VistaFoto*>(QStringLiteral("imgFoto"));
    QCOMPARE(slideshow->findChild<QWidget*>(QStringLiteral("panContainer"))->size(), QSize(1860, 990));
    QCOMPARE(vista->size(), QSize(1860, 990));
    QCOMPARE(slideshow->timer().interval(), 6000);
    Scatta(slideshow->timer());
    // A 3000x4000 photo fitted into 990 pixels of height needs 990 * 3 / 4 = 742.5 pixels of
    // width, drawn as 743.
    QCOMPARE(vista->rettangoloDisegnato().size(), QSize(743, 990));
}

void TstSlideshow::erroreDiAccessoNonFermaIlTimer()
{
    // A folder named like a collection cannot be read as one, so the tick reports AccessoNegato.
    QDir(m_ambiente->percorso(QString())).mkdir(QStringLiteral("Cartella.fum"));
    TfrmSlideshow_Fumetti slideshow(nullptr);
    slideshow.impostaRaccolta(QStringLiteral("Cartella"),
                              m_ambiente->percorso(QStringLiteral("Cartella.fum")));
    slideshow.show();
    // Ticks that fall while the box is on screen start no step of their own.
    Messaggi::impostaDuranteIlMessaggio([&] { Scatta(slideshow.timer()); });
    Scatta(slideshow.timer());
    const QList<Messaggio> accesso{Messaggio::errore(AccessoNegato)};
    QCOMPARE(Ambiente::messaggi(), accesso);
    // After the error the timer keeps running and the window stays open; a later tick, with no box
    // on screen, tries again and reports the same single error.
    QVERIFY(slideshow.timer().isActive());
    QVERIFY(slideshow.isVisible());
    Scatta(slideshow.timer());
    QCOMPARE(Ambiente::messaggi(), accesso);
}

void TstSlideshow::apertaDallEditor()
{
    const QString file = m_ambiente->raccolta(QStringLiteral("Albi rari"), {QStringLiteral("a")});
    TfrmFumetti* editor = m_ambiente->finestre().frmFumetti();
    // The name and path are padded with blanks; the slideshow below still reaches card 1 of this
    // file.
    editor->apriRaccolta(QStringLiteral(" Albi rari "), QStringLiteral("  ") + file);
    QPointer<QDialog> aperta;
    // The driver runs on the next modal window while it is shown, checking that it is the editor's
    // modal slideshow with a running timer.
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        aperta = &finestra;
        auto* slideshow = qobject_cast<TfrmSlideshow_Fumetti*>(&finestra);
        QVERIFY(slideshow);
        QCOMPARE(slideshow->parent(), editor);
        QVERIFY(slideshow->isModal());
        QVERIFY(slideshow->timer().isActive());
        Scatta(slideshow->timer());
        QCOMPARE(slideshow->posizione(), QStringLiteral("1"));
    });
    // Returns once the modal window has ended; the QPointer turns null when the window is deleted.
    editor->cmdSlideshowClick();
    QVERIFY(aperta.isNull()); // destroyed once closed
    QVERIFY(Ambiente::messaggi().isEmpty());
}

ALBOGRAFO_GUI_TEST_MAIN(TstSlideshow)
#include "tst_slideshow.moc"
