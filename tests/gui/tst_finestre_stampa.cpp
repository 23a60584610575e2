/*
 * Tests the print window and the preview window of a card, both FinestraStampaScheda, and the
 * printing of the search and missing-issues summaries. Modal windows are run through
 * FinestreModali, and a pilot callback set beforehand plays the user for the next window that
 * opens, so every pilot and every print dialog answer (Stampe::impostaRispostaSuccessiva) must be
 * set before the action that opens the window. The PDF written is checked with pdfimages and with
 * the ParolePdf and RighePdf helpers. Stampe records each print request, and Ambiente collects
 * every message shown.
 */
#include "core/search/ModelloRiepilogo.h"
#include "gui/editor/Fumetti.h"
#include "gui/output/AnteprimaFumetti.h"
#include "gui/output/StampaFumetti.h"
#include "gui/search/PaginaRiepilogo.h"
#include "gui/search/RiepFumettiMancanti.h"
#include "gui/search/TrovaFumetti.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/VistaFoto.h"
#include "support/Ambiente.h"
#include "support/ParolePdf.h"
#include "support/SchedeProva.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

namespace {

// The warning expected whenever the card's report cannot be produced; its line breaks are "\n\r"
// pairs.
const QString Fallimento = QStringLiteral(
    "Attenzione: la visualizzazione dell'anteprima di stampa non \u00e8 andata a buon fine.\n\r"
    "\n\rSi consiglia di ridurre le dimensioni della foto.");

// Chooses which of the two card windows Crea builds; Q_DECLARE_METATYPE below lets it be used as a
// data column.
enum class Tipo
{
    Stampa,
    Anteprima,
};

std::unique_ptr<FinestraStampaScheda> Crea(Tipo tipo, QWidget* proprietario = nullptr)
{
    if (tipo == Tipo::Stampa)
        return std::make_unique<TfrmStampaFumetti>(proprietario);
    return std::make_unique<TfrmAnteprimaFumetti>(proprietario);
}

// A full set of CampiTesto empty fields with only the title and the story filled in, as
// impostaScheda takes them.
QStringList Testi(const QString& titolo = QString(), const QString& storia = QString())
{
    QStringList testi;
    for (int i = 0; i < TSchedaFumetto::CampiTesto; ++i)
        testi << QString();
    testi[int(Campo::Titolo)] = titolo;
    testi[int(Campo::Storia)] = storia;
    return testi;
}

// A plain picture of one colour, so the size is all that can be told apart in the PDF.
QImage Tinta(const QSize& dimensione, const QColor& colore)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    return immagine;
}

// The sizes of the pictures in a PDF file, as poppler's pdfimages lists them.
QList<QSize> ImmaginiPdf(const QString& pdf)
{
    // Waits up to a minute; if pdfimages cannot run, the output is empty and the list comes back
    // empty.
    QProcess pdfimages;
    pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    pdfimages.waitForFinished(60000);
    QList<QSize> dimensioni;
    const QStringList righe = QString::fromLatin1(pdfimages.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Skips the two heading lines of the "-list" output; columns 3 and 4 of each picture row hold
    // its width and height, and rows with fewer columns are ignored.
    for (const QString& riga : righe.mid(2)) {
        const QStringList colonne = riga.simplified().split(QLatin1Char(' '));
        if (colonne.size() > 4 && colonne[2] == QLatin1String("image"))
            dimensioni << QSize(colonne[3].toInt(), colonne[4].toInt());
    }
    return dimensioni;
}

void Clic(QWidget& finestra, const char* nome)
{
    // A missing button fails the test, with its name as the message.
    auto* pulsante = finestra.findChild<QAbstractButton*>(QString::fromLatin1(nome));
    QVERIFY2(pulsante, nome);
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

} // namespace

Q_DECLARE_METATYPE(Tipo)

// The print and preview windows of a card, and the printing of the lists.
class TstFinestreStampa : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void disposizione_data();
    void disposizione();
    void finestre_data();
    void finestre();
    void fotoCopiata_data();
    void fotoCopiata();
    void stampaIlTestoNonSalvato();
    void anteprima();
    void fallimento_data();
    void fallimento();
    void annullata_data();
    void annullata();
    void elenchi_data();
    void elenchi();
    void elencoNonStampato();

private:
    // Runs the window as the editor does, with pilota playing the user; the
    // window must be closed once pilota is done.
    static void usa(FinestraStampaScheda& finestra, const std::function<void(FinestraStampaScheda&)>& pilota);
    // A list window on a collection of the given titles, its list filled.
    std::unique_ptr<QDialog> elenco(const QString& tipo, const QStringList& titoli,
                                    const QStringList& mancanti);

    // Rebuilt for every test, so print answers, files and messages do not carry over.
    std::unique_ptr<Ambiente> m_ambiente;
};

void TstFinestreStampa::init()
{
    m_ambiente = std::make_unique<Ambiente>();
}

void TstFinestreStampa::cleanup()
{
    m_ambiente.reset();
}

// Sets the pilot for the next modal window, checks that the window opened is this one, lets pilota
// act, and requires the window to be closed when pilota returns. pilotata proves the window was
// actually run.
void TstFinestreStampa::usa(FinestraStampaScheda& finestra,
                            const std::function<void(FinestraStampaScheda&)>& pilota)
{
    bool pilotata = false;
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& aperta) {
        QCOMPARE(&aperta, &finestra);
        pilotata = true;
        pilota(finestra);
        QVERIFY2(!finestra.isVisible(), "the window is still open");
    });
    FinestreModali::esegui(finestra);
    QVERIFY(pilotata);
}

void TstFinestreStampa::disposizione_data()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<QString>("nome");
    // A null top-left means only the size is checked.
    QTest::addColumn<QRect>("posto"); // zero position: not fixed by the layout
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("visibile");

    // One row per control, with its rectangle and text in each window; the two windows differ only
    // in a few sizes and in the label of btnStampa.
    const struct
    {
        const char* nome;
        QRect stampa, anteprima;
        const char* testoStampa;
        const char* testoAnteprima;
        bool visibile;
    } righe[] = {
        {"shpSfondo", {18, 18, 326, 215}, {18, 18, 326, 215}, "", "", true},
        {"icoInf01", {28, 28, 240, 83}, {28, 28, 225, 83}, "", "", true},
        {"imgLogo01", {280, 31, 51, 81}, {280, 31, 51, 81}, "", "", true},
        {"shpSepara", {26, 120, 311, 4}, {26, 120, 311, 6}, "", "", true},
        {"imgSezione04", {30, 140, 82, 72}, {30, 140, 66, 69}, "", "", true},
        {"icoInf02", {122, 140, 206, 71}, {112, 140, 209, 67}, "", "", true},
        {"btnAnnulla", {18, 243, 145, 28}, {18, 243, 145, 28}, "Annulla", "Annulla", true},
        {"btnStampa", {200, 243, 145, 28}, {200, 243, 145, 28}, "Stampa", "Mostra anteprima", true},
        {"imgLogo", {0, 0, 297, 184}, {0, 0, 297, 184}, "", "", false},
        {"imgTemp", {0, 0, 297, 184}, {0, 0, 297, 184}, "", "", false},
    };
    // Each control gives two data rows, one for each window.
    for (const auto& r : righe) {
        QTest::addRow("stampa %s", r.nome)
            << Tipo::Stampa << r.nome << r.stampa << r.testoStampa << r.visibile;
        QTest::addRow("anteprima %s", r.nome)
            << Tipo::Anteprima << r.nome << r.anteprima << r.testoAnteprima << r.visibile;
    }
}

void TstFinestreStampa::disposizione()
{
    QFETCH(Tipo, tipo);
    QFETCH(QString, nome);
    QFETCH(QRect, posto);
    QFETCH(QString, testo);
    QFETCH(bool, visibile);
    const auto finestra = Crea(tipo);
    const QList<QWidget*> trovati = finestra->findChildren<QWidget*>(nome);
    // Each name must belong to exactly one widget, so no control is doubled.
    QCOMPARE(trovati.size(), 1);
    QWidget* controllo = trovati.first();
    QCOMPARE(controllo->size(), posto.size());
    if (!posto.topLeft().isNull()) // positions are in the window's client area
        QCOMPARE(controllo->mapTo(finestra.get(), QPoint(0, 0)), posto.topLeft());
    // imgLogo and imgTemp are hidden; they hold the pictures that get printed.
    QCOMPARE(controllo->isVisibleTo(finestra.get()), visibile);
    if (auto* pulsante = qobject_cast<Pulsante*>(controllo)) {
        QCOMPARE(pulsante->text(), testo);
        QCOMPARE(pulsante->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(pulsante->cursor().shape(), Qt::PointingHandCursor);
    } else {
        // Controls other than buttons carry no text in the table.
        QVERIFY(testo.isEmpty());
    }
    // Artwork that is missing from the resources would draw nothing.
    if (auto* immagine = qobject_cast<Immagine*>(controllo))
        QVERIFY2(QFile::exists(immagine->risorsa()), qPrintable(immagine->risorsa()));
}

void TstFinestreStampa::finestre_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("titolo");
    // The editor's command image, the object name of the window it opens, and the title with its
    // leading space.
    QTest::newRow("cmdStampa") << "cmdStampa"
                               << "frmStampaFumetti"
                               << " Stampa scheda";
    QTest::newRow("cmdAnteprima") << "cmdAnteprima"
                                  << "frmAnteprimaFumetti"
                                  << " Anteprima di stampa";
}

void TstFinestreStampa::finestre()
{
    QFETCH(QString, comando);
    QFETCH(QString, nome);
    QFETCH(QString, titolo);
    // The editor on an empty collection, shown, with no card saved.
    TfrmFumetti* editor = m_ambiente->finestre().frmFumetti();
    editor->apriRaccolta(QStringLiteral("Albi"), m_ambiente->raccolta(QStringLiteral("Albi"), {}));
    Collocazione::mostra(editor);

    // A new card, never saved, and nothing checked first.
    QPointer<QDialog> aperta;
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        aperta = &finestra;
        QVERIFY(qobject_cast<FinestraStampaScheda*>(&finestra));
        QCOMPARE(finestra.parent(), editor);
        QVERIFY(finestra.isModal());
        QCOMPARE(finestra.windowTitle(), titolo);
        QCOMPARE(finestra.size(), QSize(364, 287));
        QCOMPARE(finestra.minimumSize(), finestra.maximumSize());
        // No close, minimise or maximise buttons.
        QVERIFY(!(finestra.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        const QGradient* gradiente = finestra.palette().brush(QPalette::Window).gradient();
        QVERIFY(gradiente);
        QCOMPARE(gradiente->stops(),
                 (QGradientStops{{0.0, QColor(0x42, 0x7A, 0xA8)}, {1.0, QColor(Qt::white)}}));
        // Over its owner, Qt leaves room for the title bar it expects there.
        const QPoint scarto = finestra.geometry().center() - editor->geometry().center();
        // Allows 10 pixels across and 40 down.
        QVERIFY(qAbs(scarto.x()) <= 10 && qAbs(scarto.y()) <= 40);
        QCOMPARE(finestra.focusWidget()->objectName(), QStringLiteral("btnStampa"));
        Clic(finestra, "btnAnnulla");
        QVERIFY(!finestra.isVisible());
    });
    QTest::mouseClick(editor->findChild<Immagine*>(comando), Qt::LeftButton);
    // Exactly one modal window was opened, and it was the one this command should open.
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{nome});
    QVERIFY(aperta.isNull()); // destroyed once closed
    // Annulla prints nothing and asks nothing.
    QVERIFY(Stampe::prendiRichieste().isEmpty());
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstFinestreStampa::fotoCopiata_data()
{
    QTest::addColumn<QImage>("foto");
    QTest::addColumn<QSize>("stampata");
    QTest::newRow("photo") << Tinta({640, 360}, Qt::red) << QSize(640, 360);
    // The copy fails: the placeholder.
    QTest::newRow("null photo") << QImage() << QSize(297, 184);
}

void TstFinestreStampa::fotoCopiata()
{
    QFETCH(QImage, foto);
    QFETCH(QSize, stampata);
    TfrmStampaFumetti finestra(nullptr);
    finestra.impostaScheda(QStringLiteral("Albi"), Testi(), foto.isNull() ? Foto() : Foto(foto));
    auto* imgLogo = finestra.findChild<VistaFoto*>(QStringLiteral("imgLogo"));
    auto* imgTemp = finestra.findChild<VistaFoto*>(QStringLiteral("imgTemp"));
    // The photo is copied into imgLogo only when the window is shown, so before that it is still
    // empty.
    QVERIFY(imgLogo->foto().isNull()); // copied when shown

    const QString pdf = m_ambiente->percorso(QStringLiteral("scheda.pdf"));
    Stampe::impostaRispostaSuccessiva(pdf);
    usa(finestra, [&](FinestraStampaScheda& f) {
        const QImage copiata = imgLogo->immagine();
        // The copy is either the photo itself or imgTemp's placeholder.
        QCOMPARE(copiata, foto.isNull() ? imgTemp->immagine() : foto);
        QCOMPARE(copiata.size(), stampata);
        Clic(f, "btnStampa");
    });
    // The PDF holds one picture, of the same size as the copy.
    QCOMPARE(ImmaginiPdf(pdf), QList<QSize>{stampata});
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstFinestreStampa::stampaIlTestoNonSalvato()
{
    TfrmFumetti* editor = m_ambiente->finestre().frmFumetti();
    const QString file = m_ambiente->raccolta(QStringLiteral("Albi"), {QStringLiteral("Tex")});
    editor->apriRaccolta(QStringLiteral("Albi"), file);
    Collocazione::mostra(editor);
    // Moves to card 1, the only one, before the unsaved edits are typed over it.
    QTest::mouseClick(editor->findChild<Immagine*>(QStringLiteral("cmdPrimo")), Qt::LeftButton);
    editor->casella(Campo::Titolo)->setText(QStringLiteral("  Tex [speciale] "));
    editor->casella(Campo::Storia)->setText(QStringLiteral("Una storia mai salvata"));
    editor->impostaFoto(Tinta({400, 300}, Qt::blue));

    const QString pdf = m_ambiente->percorso(QStringLiteral("scheda.pdf"));
    Stampe::impostaRispostaSuccessiva(pdf);
    // The pilot only presses Stampa; the print dialog is answered with pdf.
    FinestreModali::impostaPilotaSuccessivo([](QDialog& finestra) { Clic(finestra, "btnStampa"); });
    QTest::mouseClick(editor->findChild<Immagine*>(QStringLiteral("cmdStampa")), Qt::LeftButton);

    const QList<Stampe::Richiesta> richieste = Stampe::prendiRichieste();
    QCOMPARE(richieste.size(), 1);
    QCOMPARE(int(richieste[0].tipo), int(Stampe::Tipo::Stampa));
    QCOMPARE(richieste[0].documento, QStringLiteral("Scheda Fumetto"));
    QCOMPARE(richieste[0].pagine, 1);
    // The file proposed is named after the card as shown.
    QCOMPARE(QFileInfo(richieste[0].filePdf).fileName(), QStringLiteral("Tex [speciale] 1.pdf"));
    const QStringList righe = RighePdf(ParolePdf(pdf), 1);
    // The first two lines of the page are the collection name and the title.
    QCOMPARE(righe.mid(0, 2), (QStringList{"Albi", "Tex [speciale]"}));
    QVERIFY(righe.contains(QStringLiteral("Una storia mai salvata")));
    QCOMPARE(ImmaginiPdf(pdf), QList<QSize>{QSize(400, 300)});
    // Printed as shown, and the file not touched.
    QCOMPARE(LeggiScheda(file, 1).testo(Campo::Titolo), QStringLiteral("Tex"));
    QVERIFY(LeggiScheda(file, 1).testo(Campo::Storia).isEmpty());
    QCOMPARE(editor->casella(Campo::Storia)->text(), QStringLiteral("Una storia mai salvata"));
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstFinestreStampa::anteprima()
{
    TfrmAnteprimaFumetti finestra(nullptr);
    finestra.impostaScheda(QStringLiteral("Albi"), Testi(QStringLiteral("Zagor")),
                           Foto(Tinta({80, 60}, Qt::red)));
    bool vista = false;
    usa(finestra, [&](FinestraStampaScheda& f) {
        // Set inside the outer pilot, so it serves the preview dialog that btnStampa opens rather
        // than the card window.
        FinestreModali::impostaPilotaSuccessivo([&](QDialog& anteprima) {
            vista = true;
            QVERIFY(qobject_cast<QPrintPreviewDialog*>(&anteprima));
            QCOMPARE(anteprima.parent(), &finestra);
            QCOMPARE(anteprima.findChild<QPrintPreviewWidget*>()->pageCount(), 1);
            // The card window is still open while the preview is up.
            QVERIFY(f.isVisible()); // the window waits for the preview
        });
        Clic(f, "btnStampa");
    });
    QVERIFY(vista);
    // Modal windows in the order they opened: the card window, then the preview.
    QCOMPARE(FinestreModali::prendiAperte(), (QStringList{"frmAnteprimaFumetti", "dlgAnteprima"}));
    const QList<Stampe::Richiesta> richieste = Stampe::prendiRichieste();
    QCOMPARE(richieste.size(), 1);
    QCOMPARE(int(richieste[0].tipo), int(Stampe::Tipo::Anteprima));
    QCOMPARE(richieste[0].documento, QStringLiteral("Scheda Fumetto"));
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstFinestreStampa::fallimento_data()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<bool>("schedaIntera");
    QTest::addColumn<QString>("pdf"); // what the print dialog is answered
    // The file is in a folder that does not exist, so it cannot be written.
    QTest::newRow("print: file not writable") << Tipo::Stampa << true << "manca/scheda.pdf";
    QTest::newRow("print: report not filled") << Tipo::Stampa << false << "scheda.pdf";
    // The preview asks no print dialog, so no answer is set.
    QTest::newRow("preview: report not filled") << Tipo::Anteprima << false << "";
}

void TstFinestreStampa::fallimento()
{
    QFETCH(Tipo, tipo);
    QFETCH(bool, schedaIntera);
    QFETCH(QString, pdf);
    const auto finestra = Crea(tipo);
    // A one-field list instead of the full CampiTesto, which leaves the report unfilled.
    finestra->impostaScheda(QStringLiteral("Albi"), schedaIntera ? Testi() : QStringList{"Tex"}, Foto());
    const QString file = m_ambiente->percorso(pdf);
    if (!pdf.isEmpty())
        Stampe::impostaRispostaSuccessiva(file);
    usa(*finestra, [](FinestraStampaScheda& f) { Clic(f, "btnStampa"); });
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Messaggio::avviso(Fallimento)});
    if (!pdf.isEmpty())
        QVERIFY(!QFile::exists(file));
}

void TstFinestreStampa::annullata_data()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<int>("richieste");
    QTest::newRow("print dialog cancelled") << Tipo::Stampa << "btnStampa" << 1;
    QTest::newRow("print window: Annulla") << Tipo::Stampa << "btnAnnulla" << 0;
    QTest::newRow("preview window: Annulla") << Tipo::Anteprima << "btnAnnulla" << 0;
}

void TstFinestreStampa::annullata()
{
    QFETCH(Tipo, tipo);
    QFETCH(QString, pulsante);
    QFETCH(int, richieste);
    const auto finestra = Crea(tipo);
    finestra->impostaScheda(QStringLiteral("Albi"), Testi(QStringLiteral("Tex")), Foto());
    const QStringList prima = QDir(m_ambiente->percorso(QString())).entryList(QDir::Files);
    // No answer set: the print dialog is cancelled.
    usa(*finestra, [&](FinestraStampaScheda& f) { Clic(f, qPrintable(pulsante)); });
    // Stampa on the print window opens one print dialog, which is then cancelled; Annulla opens
    // none.
    QCOMPARE(Stampe::prendiRichieste().size(), richieste);
    // No file appears in the folder.
    QCOMPARE(QDir(m_ambiente->percorso(QString())).entryList(QDir::Files), prima);
    QVERIFY(Ambiente::messaggi().isEmpty());
}

std::unique_ptr<QDialog> TstFinestreStampa::elenco(const QString& tipo, const QStringList& titoli,
                                                   const QStringList& mancanti)
{
    const QString file = m_ambiente->raccolta(QStringLiteral("Albi"), titoli);
    {
        // The scope ends archivio's life before any window opens the file.
        ArchivioSchede archivio;
        archivio.ApriArchivio(file);
        // Cards are counted from 1, in the order of titoli.
        for (qint64 p = 1; p <= titoli.size(); ++p) {
            TSchedaFumetto scheda;
            archivio.LeggiScheda(p, scheda);
            if (mancanti.contains(scheda.testo(Campo::Titolo))) {
                scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::Si);
                archivio.ScriviScheda(p, scheda);
            }
        }
    }
    // "mancanti" opens the missing-issues list; anything else opens the search window and searches
    // with no filters, which lists every card.
    if (tipo == QLatin1String("mancanti")) {
        auto finestra = std::make_unique<TfrmRiepFumettiMancanti>(nullptr, file);
        finestra->show();
        finestra->attendiLettura();
        return finestra;
    }
    auto finestra = std::make_unique<TfrmTrovaFumetti>(nullptr, file);
    finestra->show();
    Clic(*finestra, "btnCerca");
    finestra->attendiRicerca();
    return finestra;
}

void TstFinestreStampa::elenchi_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QStringList>("elencati"); // titles, in list order
    // Only "Zagor" and "tex" are marked missing by elenchi.
    const QStringList titoli{"Zagor", "tex", "Dylan Dog", "Martin Mystere"};
    QTest::newRow("search window") << "trova"
                                   << "Riepilogo fumetti in archivio"
                                   << QStringList{"Dylan Dog", "Martin Mystere", "tex", "Zagor"};
    QTest::newRow("missing issues") << "mancanti"
                                    << "Riepilogo albi mancanti" << QStringList{"tex", "Zagor"};
}

void TstFinestreStampa::elenchi()
{
    QFETCH(QString, tipo);
    QFETCH(QString, titolo);
    QFETCH(QStringList, elencati);
    // "Zagor" and "tex" are marked missing, so the missing list has two lines.
    const auto finestra = elenco(tipo, {"Zagor", "tex", "Dylan Dog", "Martin Mystere"},
                                 {QStringLiteral("Zagor"), QStringLiteral("tex")});
    auto* pagina = finestra->findChild<PaginaRiepilogo*>();
    const QList<VoceRiepilogo> voci = pagina->modello()->voci();
    QCOMPARE(voci.size(), elencati.size());
    // The expected page is the heading, then each summary line with its blanks collapsed.
    QStringList attese{titolo};
    for (int i = 0; i < voci.size(); ++i) {
        QVERIFY(voci[i].riga.startsWith(elencati[i]));
        attese << voci[i].riga.simplified();
    }

    const QString pdf = m_ambiente->percorso(QStringLiteral("elenco.pdf"));
    Stampe::impostaRispostaSuccessiva(pdf);
    // Dates are read before and after the click, so the footer matches even if the day changes in
    // between.
    const QString prima = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    Clic(*pagina, "btnStampa");
    const QString dopo = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QStringList righe = RighePdf(ParolePdf(pdf), 1);
    // The footer is the last line of the page, with the print date.
    const QString piede = righe.takeLast();
    QVERIFY2(piede == "Stampa eseguita in data " + prima || piede == "Stampa eseguita in data " + dopo,
             qPrintable(piede));
    QCOMPARE(righe, attese);
    const QList<Stampe::Richiesta> richieste = Stampe::prendiRichieste();
    QCOMPARE(richieste.size(), 1);
    QCOMPARE(richieste[0].documento, QStringLiteral("Riepilogo dati"));
    // The proposed file name is the collection name, " - " and the heading.
    QCOMPARE(QFileInfo(richieste[0].filePdf).fileName(),
             QStringLiteral("Albi - ") + titolo + QStringLiteral(".pdf"));
    // The window and its list stay as they were.
    QVERIFY(finestra->isVisible());
    QCOMPARE(pagina->modello()->voci().size(), elencati.size());
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstFinestreStampa::elencoNonStampato()
{
    // Both lists are checked, each on a one-card collection with that card marked missing.
    for (const QString tipo : {"trova", "mancanti"}) {
        const auto finestra = elenco(tipo, {"Tex"}, {"Tex"});
        auto* pagina = finestra->findChild<PaginaRiepilogo*>();
        // Cancelled: nothing printed, nothing said.
        Clic(*pagina, "btnStampa");
        // The cancelled print still records one request, because the print dialog was asked.
        QCOMPARE(Stampe::prendiRichieste().size(), 1);
        QVERIFY(Ambiente::messaggi().isEmpty());
        // Failed: a warning that says why, and the window stays.
        const QString pdf = m_ambiente->percorso(QStringLiteral("manca/elenco.pdf"));
        Stampe::impostaRispostaSuccessiva(pdf);
        Clic(*pagina, "btnStampa");
        const QList<Messaggio> mostrati = Ambiente::messaggi();
        QCOMPARE(mostrati.size(), 1);
        QCOMPARE(mostrati[0].tipo, Messaggi::Tipo::Avviso);
        // A warning with OK and Cancel buttons, which names the file it could not write.
        QCOMPARE(mostrati[0].pulsanti, Messaggio::OkAnnulla);
        QVERIFY2(mostrati[0].testo.startsWith(
                     "Attenzione: la stampa del riepilogo non \u00e8 andata a buon fine.\n\r\n\rCausa: "
                     "impossibile scrivere il file \"" +
                     pdf + "\""),
                 qPrintable(mostrati[0].testo));
        QVERIFY(!QFile::exists(pdf));
        // The second count of one covers only the failed print.
        QCOMPARE(Stampe::prendiRichieste().size(), 1);
        QVERIFY(finestra->isVisible());
        // The failure leaves the list's one line in place.
        QCOMPARE(pagina->modello()->voci().size(), 1);
    }
}

ALBOGRAFO_GUI_TEST_MAIN(TstFinestreStampa)
#include "tst_finestre_stampa.moc"
