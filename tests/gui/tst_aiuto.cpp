#include "core/app/PostaAssistenza.h"
#include "core/help/ArgomentiGuida.h"
#include "core/help/Informazioni.h"
#include "gui/app/Avvio.h"
#include "gui/collections/ApriFumetti.h"
#include "gui/collections/CreaFumetti.h"
#include "gui/editor/Fumetti.h"
#include "gui/help/Guida.h"
#include "gui/help/Info.h"
#include "gui/help/Splash.h"
#include "gui/output/ExpFumetti.h"
#include "gui/ui/Collegamento.h"
#include "gui/ui/Immagine.h"
#include "support/Ambiente.h"
#include "support/Desktop.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSvgRenderer>

namespace {

using Argomento = ArgomentiGuida::Argomento;

// The link's resting colour, the one it returns to after a press.
const QColor BluScuro(0x00, 0x00, 0x8B);
// The link's colour while pressed.
const QColor Arancione(0xFF, 0xA5, 0x00);

// One of the three one-use windows of help and information, on its own.
std::unique_ptr<QDialog> Finestra(const QString& nome)
{
    if (nome == QLatin1String("frmGuida"))
        return std::make_unique<TfrmGuida>(nullptr);
    if (nome == QLatin1String("frmInfo"))
        return std::make_unique<TfrmInfo>(nullptr);
    return std::make_unique<TfrmSplash>(nullptr);
}

QString PercorsoGuidaPdf()
{
    // Where the help link must point: Guida.pdf beside the executable.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Guida.pdf"));
}

// What a help window showed while it was open.
struct Visto
{
    QString finestra;
    QString titolo;
    QString testo;
    // Stays -1 if the callback never ran, so a window that never opened cannot pass as scrolled to
    // the top.
    int scorrimento = -1;
};

} // namespace

// Lets the topic enum serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(ArgomentiGuida::Argomento)

class TstAiuto : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void disposizione_data();
    void disposizione();
    void immaginiDisegnate();
    void argomentoPerPulsante_data();
    void argomentoPerPulsante();
    void ogniVoltaUnaFinestraNuova();
    void collegamenti_data();
    void collegamenti();
    void informazioniECopyrightDallAvvio();

private:
    // Shows the help window as the button does, through a pilot that records it.
    Visto premiGuida(QAbstractButton* pulsante, const std::function<void(TfrmGuida&)>& poi = {});
    // What the help window opened by azione showed.
    Visto guidaDa(const std::function<void()>& azione, const std::function<void(TfrmGuida&)>& poi = {});

    std::unique_ptr<Ambiente> m_ambiente;
};

void TstAiuto::init()
{
    m_ambiente = std::make_unique<Ambiente>();
}

void TstAiuto::cleanup()
{
    m_ambiente.reset();
}

void TstAiuto::disposizione_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRect>("posto");
    QTest::addColumn<QString>("testo");
    // A zero size: the control is as large as its text.
    QTest::newRow("guida shpSfondo") << "frmGuida"
                                     << "shpSfondo" << QRect(8, 8, 625, 89) << "";
    QTest::newRow("guida imgLogo") << "frmGuida"
                                   << "imgLogo" << QRect(24, 16, 587, 69) << "";
    QTest::newRow("guida lblTitolo") << "frmGuida"
                                     << "lblTitolo" << QRect(8, 104, 0, 0) << "Argomento della guida.";
    QTest::newRow("guida txtGuida") << "frmGuida"
                                    << "txtGuida" << QRect(8, 128, 625, 350) << "";
    QTest::newRow("guida imgPDF") << "frmGuida"
                                  << "imgPDF" << QRect(8, 496, 27, 27) << "";
    QTest::newRow("guida lnkWeb") << "frmGuida"
                                  << "lnkWeb" << QRect(44, 500, 0, 0) << "Visualizza guida in formato PDF";
    QTest::newRow("guida btnChiudi") << "frmGuida"
                                     << "btnChiudi" << QRect(472, 490, 161, 38) << "Chiudi";
    QTest::newRow("info panContainer") << "frmInfo"
                                       << "panContainer" << QRect(15, 15, 442, 490) << "";
    QTest::newRow("info shpSfondo") << "frmInfo"
                                    << "shpSfondo" << QRect(8, 8, 425, 72) << "";
    QTest::newRow("info imgLogo") << "frmInfo"
                                  << "imgLogo" << QRect(24, 16, 392, 54) << "";
    QTest::newRow("info btnChiudi") << "frmInfo"
                                    << "btnChiudi" << QRect(280, 504, 161, 41) << "Chiudi";
    QTest::newRow("info imgEmail") << "frmInfo"
                                   << "imgEmail" << QRect(15, 531, 23, 16) << "";
    QTest::newRow("info lnkWeb") << "frmInfo"
                                 << "lnkWeb" << QRect(46, 528, 0, 0) << "assistenza@albografo.it";
    // A null rectangle: only visibility is checked, along with the text taken from Informazioni.
    QTest::newRow("info lblVersione") << "frmInfo"
                                      << "lblVersione" << QRect() << Informazioni::versione();
    QTest::newRow("info lblDescrizione") << "frmInfo"
                                         << "lblDescrizione" << QRect() << Informazioni::descrizione();
    QTest::newRow("info lblAssistenza") << "frmInfo"
                                        << "lblAssistenza" << QRect() << Informazioni::rigaAssistenza();
    QTest::newRow("splash imgLogo") << "frmSplash"
                                    << "imgLogo" << QRect(8, 8, 625, 380) << "";
    QTest::newRow("splash imgWeb") << "frmSplash"
                                   << "imgWeb" << QRect(8, 400, 39, 36) << "";
    QTest::newRow("splash lnkWeb") << "frmSplash"
                                   << "lnkWeb" << QRect(54, 409, 0, 0) << "www.albografo.it";
    QTest::newRow("splash btnChiudi") << "frmSplash"
                                      << "btnChiudi" << QRect(473, 402, 160, 34) << "Chiudi";
}

void TstAiuto::disposizione()
{
    QFETCH(QString, finestra);
    QFETCH(QString, nome);
    QFETCH(QRect, posto);
    QFETCH(QString, testo);
    struct Forma
    {
        QString titolo;
        QSize dimensione;
    };
    const QHash<QString, Forma> forme{
        {"frmGuida", {" Guida all'utilizzo del software", {670, 572}}},
        {"frmInfo", {" Informazioni su Albografo", {473, 579}}},
        {"frmSplash",
         {QLatin1Char(' ') + Informazioni::nome() + " - " + Informazioni::copyright(), {661, 467}}},
    };
    const std::unique_ptr<QDialog> dialogo = Finestra(finestra);
    QCOMPARE(dialogo->objectName(), finestra);
    QCOMPARE(dialogo->windowTitle(), forme[finestra].titolo);
    QCOMPARE(dialogo->size(), forme[finestra].dimensione);
    QVERIFY(!(dialogo->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));

    auto* controllo = dialogo->findChild<QWidget*>(nome);
    QVERIFY(controllo);
    // QRect() is both null and empty, so isNull is tested first; a zero-size QRect at a position
    // is empty but not null.
    if (posto.isNull())
        QVERIFY(controllo->isVisibleTo(dialogo.get()));
    else if (posto.isEmpty())
        QCOMPARE(controllo->pos(), posto.topLeft());
    else
        QCOMPARE(controllo->geometry(), posto);
    if (auto* etichetta = qobject_cast<QLabel*>(controllo))
        QCOMPARE(etichetta->text(), testo);
    if (auto* pulsante = qobject_cast<QAbstractButton*>(controllo)) {
        QCOMPARE(pulsante->text(), testo);
        // Every button and link; the heading and the banner are mere pictures.
        QCOMPARE(pulsante->cursor().shape() == Qt::PointingHandCursor, nome != QLatin1String("imgLogo"));
    }
    if (auto* collegamento = qobject_cast<Collegamento*>(controllo)) {
        QCOMPARE(collegamento->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(collegamento->font().pixelSize(), 14);
        QVERIFY(collegamento->font().underline());
        QCOMPARE(collegamento->colore(), BluScuro);
        // One line, wide enough for its text.
        QVERIFY(collegamento->width() >= QFontMetrics(collegamento->font()).horizontalAdvance(testo));
        QCOMPARE(collegamento->height(), QFontMetrics(collegamento->font()).height());
    }
}

void TstAiuto::immaginiDisegnate()
{
    for (const char* nome : {"frmGuida", "frmInfo", "frmSplash"}) {
        const std::unique_ptr<QDialog> dialogo = Finestra(QString::fromLatin1(nome));
        for (const Immagine* immagine : dialogo->findChildren<Immagine*>()) {
            // The renderer loads the picture from the resource path the Immagine was given.
            QSvgRenderer svg(immagine->risorsa());
            QVERIFY2(svg.isValid(), qPrintable(immagine->risorsa()));
            // Except for icoIcona and icoNome, the control's size must equal the SVG's own default
            // size, so nothing is scaled.
            if (immagine->objectName() != QLatin1String("icoIcona") &&
                immagine->objectName() != QLatin1String("icoNome"))
                QCOMPARE(svg.defaultSize(), immagine->size());
        }
    }
}

Visto TstAiuto::premiGuida(QAbstractButton* pulsante, const std::function<void(TfrmGuida&)>& poi)
{
    return guidaDa([pulsante] { pulsante->click(); }, poi);
}

Visto TstAiuto::guidaDa(const std::function<void()>& azione, const std::function<void(TfrmGuida&)>& poi)
{
    // visto is captured by reference and returned after azione, so the callback must have run, and
    // the window shown, before azione returns.
    Visto visto;
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        visto.finestra = finestra.objectName();
        visto.titolo = finestra.findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
        auto* testo = finestra.findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"));
        visto.testo = testo->toPlainText();
        visto.scorrimento = testo->verticalScrollBar()->value();
        // poi runs while the window is still open, to act on it; the cast expects a help window.
        if (poi)
            poi(static_cast<TfrmGuida&>(finestra));
    });
    azione();
    return visto;
}

void TstAiuto::argomentoPerPulsante_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<Argomento>("argomento");
    QTest::addColumn<QString>("titolo");
    QTest::newRow("avvio") << "frmAvvio"
                           << "imgGuida" << Argomento::Generale << "Uno sguardo ad Albografo.";
    QTest::newRow("creazione") << "frmCreaFumetti"
                               << "imgGuida" << Argomento::Raccolte << "Applicazione Zevodudu Ruviroz.";
    QTest::newRow("elenco") << "frmApriFumetti"
                            << "imgGuida" << Argomento::Raccolte << "Applicazione Zevodudu Ruviroz.";
    QTest::newRow("editor") << "frmFumetti"
                            << "cmdGuida" << Argomento::Raccolte << "Applicazione Zevodudu Ruviroz.";
    QTest::newRow("esportazione") << "frmExpFumetti"
                                  << "cmdGuida" << Argomento::Esportazione
                                  << "Esportazione archivio fumetti in Microsoft Excel.";
}

void TstAiuto::argomentoPerPulsante()
{
    QFETCH(QString, finestra);
    QFETCH(QString, pulsante);
    QFETCH(Argomento, argomento);
    QFETCH(QString, titolo);
    Finestre& finestre = m_ambiente->finestre();
    const QHash<QString, QWidget*> finestrePerNome{
        {"frmAvvio", finestre.frmAvvio()},
        {"frmCreaFumetti", finestre.frmCreaFumetti()},
        {"frmApriFumetti", finestre.frmApriFumetti()},
        {"frmFumetti", finestre.frmFumetti()},
    };
    // The export window is a one-use window of the editor, made here on its own.
    TfrmExpFumetti esportazione(finestre.frmFumetti(), m_ambiente->percorso(QStringLiteral("Vuota.fum")));
    QWidget* proprietaria =
        finestra == QLatin1String("frmExpFumetti") ? &esportazione : finestrePerNome[finestra];
    Collocazione::mostra(proprietaria);
    auto* bottone = proprietaria->findChild<QAbstractButton*>(pulsante);
    QVERIFY(bottone);

    const Visto visto = premiGuida(bottone);
    // Exactly one modal window opened, and it was the help window.
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{QStringLiteral("frmGuida")});
    QCOMPARE(visto.titolo, titolo);
    const ArgomentoGuida atteso = ArgomentiGuida::argomento(argomento);
    QCOMPARE(visto.titolo, atteso.titolo);
    // The paragraphs one empty line apart, as the topic gives them, then the
    // sections on the window's later tools.
    QVERIFY(visto.testo.startsWith(atteso.paragrafi.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n")));
    QVERIFY(!atteso.sezioni.isEmpty());
    QCOMPARE(visto.testo, atteso.blocchi().join(QStringLiteral("\n\n")));
    // A new window starts at the top of its text.
    QCOMPARE(visto.scorrimento, 0);
    // The window that opened it stays as it was.
    QVERIFY(proprietaria->isVisible());
    QVERIFY(Messaggi::prendiMostrati().isEmpty());

    // F1 shows the same topic, wherever the focus is in the window, and the
    // button says so.
    QCOMPARE(bottone->toolTip(), QStringLiteral("F1"));
    proprietaria->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(proprietaria));
    // F1 is sent to whichever control has the focus, or to the window itself if none has.
    QWidget* fuoco = proprietaria->focusWidget() ? proprietaria->focusWidget() : proprietaria;
    const Visto conF1 = guidaDa([fuoco] { QTest::keyClick(fuoco, Qt::Key_F1); });
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{QStringLiteral("frmGuida")});
    QCOMPARE(conF1.titolo, titolo);
}

void TstAiuto::ogniVoltaUnaFinestraNuova()
{
    TfrmAvvio* avvio = m_ambiente->finestre().frmAvvio();
    Collocazione::mostra(avvio);
    auto* guida = avvio->findChild<QAbstractButton*>(QStringLiteral("imgGuida"));

    // The first window is scrolled to its end and its link left pressed.
    const Visto primo = premiGuida(guida, [](TfrmGuida& finestra) {
        QScrollBar* barra = finestra.findChild<QPlainTextEdit*>()->verticalScrollBar();
        QVERIFY(barra->maximum() > 0);
        barra->setValue(barra->maximum());
        QTest::mousePress(finestra.findChild<Collegamento*>(), Qt::LeftButton);
    });
    QCOMPARE(primo.scorrimento, 0);

    QColor colore;
    const Visto secondo = premiGuida(guida, [&](TfrmGuida& finestra) {
        colore = finestra.findChild<Collegamento*>()->colore();
        QVERIFY(finestra.isVisible());
        // Chiudi closes it.
        finestra.findChild<QAbstractButton*>(QStringLiteral("btnChiudi"))->click();
        QVERIFY(!finestra.isVisible());
    });
    // The second window starts at the top with a resting link, so the first one was not reused.
    QCOMPARE(secondo.scorrimento, 0);
    QCOMPARE(secondo.titolo, primo.titolo);
    QCOMPARE(colore, BluScuro);
    // Two separate help windows were recorded, one per press.
    QCOMPARE(FinestreModali::prendiAperte(), QStringList(2, QStringLiteral("frmGuida")));
    // Each window was destroyed when it closed.
    QVERIFY(avvio->findChildren<QDialog*>().isEmpty());
}

void TstAiuto::collegamenti_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QUrl>("destinazione");
    // A local file URL for the help PDF, so both the help link and its icon use the file scheme.
    const QUrl pdf = QUrl::fromLocalFile(PercorsoGuidaPdf());
    // Spaces, comma and colon reach the mail program as written.
    const QUrl posta(
        QStringLiteral("mailto:assistenza@albografo.it?subject=Software%20Albografo&body=Salve,"
                       "%20desidererei%20avere%20le%20seguenti%20informazioni%20sul%20software%20in"
                       "%20oggetto:"));
    const QUrl sito(QStringLiteral("https://www.albografo.it"));
    // Each window has two rows: its text link and its icon, which must open the same URL.
    QTest::newRow("guida, testo") << "frmGuida"
                                  << "lnkWeb"
                                  << "file" << pdf;
    QTest::newRow("guida, icona") << "frmGuida"
                                  << "imgPDF"
                                  << "file" << pdf;
    QTest::newRow("informazioni, testo") << "frmInfo"
                                         << "lnkWeb"
                                         << "mailto" << posta;
    QTest::newRow("informazioni, icona") << "frmInfo"
                                         << "imgEmail"
                                         << "mailto" << posta;
    QTest::newRow("copyright, testo") << "frmSplash"
                                      << "lnkWeb"
                                      << "https" << sito;
    QTest::newRow("copyright, icona") << "frmSplash"
                                      << "imgWeb"
                                      << "https" << sito;
}

void TstAiuto::collegamenti()
{
    QFETCH(QString, finestra);
    QFETCH(QString, controllo);
    QFETCH(QString, schema);
    QFETCH(QUrl, destinazione);
    // Only this scheme is handed to the Desktop object, which records each URL it is asked to open
    // in aperti.
    Desktop desktop({schema});
    const std::unique_ptr<QDialog> dialogo = Finestra(finestra);
    dialogo->show();
    auto* collegamento = dialogo->findChild<Collegamento*>(QStringLiteral("lnkWeb"));
    auto* premuto = dialogo->findChild<QAbstractButton*>(controllo);
    QCOMPARE(premuto->cursor().shape(), Qt::PointingHandCursor);

    // Pressing turns the link orange but opens nothing; the URL opens on release, and the colour
    // returns.
    QTest::mousePress(premuto, Qt::LeftButton);
    QCOMPARE(collegamento->colore(), Arancione);
    QVERIFY(desktop.aperti.isEmpty());
    QTest::mouseRelease(premuto, Qt::LeftButton);
    QCOMPARE(collegamento->colore(), BluScuro);
    QCOMPARE(desktop.aperti, QList<QUrl>{destinazione});
    // Comparing the fully encoded forms ensures the URL is encoded exactly as expected, not only
    // equal after decoding.
    QCOMPARE(desktop.aperti[0].toString(QUrl::FullyEncoded), destinazione.toString(QUrl::FullyEncoded));
    // Nothing is reported, whatever the desktop made of it, and the window stays.
    QVERIFY(dialogo->isVisible());
    QVERIFY(Messaggi::prendiMostrati().isEmpty());

    // A press that leaves the control is no click, and the colour comes back.
    QTest::mousePress(premuto, Qt::LeftButton);
    // Dragging off the control restores the resting colour, and releasing outside adds nothing to
    // aperti.
    QTest::mouseMove(premuto, QPoint(-20, -20));
    QCOMPARE(collegamento->colore(), BluScuro);
    QTest::mouseRelease(premuto, Qt::LeftButton, {}, QPoint(-20, -20));
    QCOMPARE(desktop.aperti.size(), 1);

    // The keyboard works it too.
    premuto->setFocus();
    // Space on the focused control opens the URL a second time.
    QTest::keyClick(premuto, Qt::Key_Space);
    QCOMPARE(desktop.aperti.size(), 2);
}

void TstAiuto::informazioniECopyrightDallAvvio()
{
    TfrmAvvio* avvio = m_ambiente->finestre().frmAvvio();
    Collocazione::mostra(avvio);
    QList<QWidget*> proprietarie;
    // Two callbacks, one for each window opened below, each closing its window with Chiudi and
    // recording its parent.
    for (int i = 0; i < 2; ++i)
        FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
            proprietarie.append(finestra.parentWidget());
            finestra.findChild<QAbstractButton*>(QStringLiteral("btnChiudi"))->click();
            QVERIFY(!finestra.isVisible());
        });
    avvio->findChild<QAbstractButton*>(QStringLiteral("imgInfo"))->click();
    avvio->findChild<QAbstractButton*>(QStringLiteral("imgCopyright"))->click();
    QCOMPARE(FinestreModali::prendiAperte(), (QStringList{"frmInfo", "frmSplash"}));
    // Both windows had the start window as parent.
    QCOMPARE(proprietarie, (QList<QWidget*>{avvio, avvio}));
    // Destroyed once closed; the start window stays as it was.
    QVERIFY(avvio->findChildren<QDialog*>().isEmpty());
    QVERIFY(avvio->isVisible());
    QVERIFY(Messaggi::prendiMostrati().isEmpty());
}

ALBOGRAFO_GUI_TEST_MAIN(TstAiuto)
#include "tst_aiuto.moc"
