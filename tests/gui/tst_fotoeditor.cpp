/*
 * Drives the comic editor's photo frame through its buttons, drag and drop and the clipboard, and
 * checks what the frame shows, what the file dialogs were asked and what reached the disk. init
 * builds a collection of two cards with a blue and a green photo, opens it and shows the first
 * card, so every test starts from the blue 100 by 140 photo. Answers for file dialogs are queued
 * with DialoghiFile::impostaSceltaSuccessiva before a click, and the requests are read back
 * afterwards with prendiRichieste. Modal windows are inspected by a pilot set with
 * FinestreModali::impostaPilotaSuccessivo before the click that opens them. Contenuto snapshots
 * the folder before and after a command to show whether anything was written.
 */
#include "grafica/editor/Foto.h"
#include "gui/editor/Fumetti.h"
#include "gui/editor/Zoom.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/CorniceFoto.h"
#include "gui/ui/Immagine.h"
#include "support/Ambiente.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImageReader>
#include <QMimeData>
#include <QPointer>
#include <QScreen>

namespace {

// A plain picture in one colour, used both as a file to load and as clipboard or drag data.
QImage Tinta(const QSize& dimensione, const QColor& colore)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    return immagine;
}

// The colour at the centre of a picture, near enough for a JPEG.
bool AlCentro(const QImage& immagine, const QColor& colore)
{
    // Each channel must lie within 23 of the expected colour: a JPEG of pure red decoding to 250,
    // 3, 2 still passes.
    const QColor c = immagine.pixelColor(immagine.width() / 2, immagine.height() / 2);
    return qAbs(c.red() - colore.red()) < 24 && qAbs(c.green() - colore.green()) < 24 &&
           qAbs(c.blue() - colore.blue()) < 24;
}

// Every file under a folder with a digest of its content: what a command
// wrote shows as a difference.
QMap<QString, QByteArray> Contenuto(const QString& cartella)
{
    QMap<QString, QByteArray> file;
    // Hidden files and subfolders are included, so a file written anywhere under the folder
    // changes the map.
    QDirIterator giro(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (giro.hasNext()) {
        const QString percorso = giro.next();
        // Keys are paths relative to the folder, so two snapshots of the same folder compare equal
        // whenever no file was added, removed or rewritten.
        file.insert(QDir(cartella).relativeFilePath(percorso),
                    QCryptographicHash::hash(LeggiFile(percorso), QCryptographicHash::Md5));
    }
    return file;
}

// Drags dati onto a widget and drops them there, as the mouse would; whether
// the widget took them as a copy (a move would take the file away from the
// file manager). Qt delivers the drop only after an accepted entry.
bool Trascina(QWidget* destinazione, const QMimeData& dati)
{
    // A point well inside the frame, so the events land on the frame itself.
    const QPoint punto(150, 200);
    QDragEnterEvent entra(punto, Qt::CopyAction | Qt::MoveAction, &dati, Qt::LeftButton, Qt::NoModifier);
    // Starts unaccepted, so only the widget's own handler can make the result true.
    entra.setAccepted(false);
    QApplication::sendEvent(destinazione, &entra);
    if (!entra.isAccepted() || entra.dropAction() != Qt::CopyAction)
        return false;
    QDragMoveEvent muovi(punto, Qt::CopyAction | Qt::MoveAction, &dati, Qt::LeftButton, Qt::NoModifier);
    // Proposes a move, so the drag passes only if the widget itself turns the action back into a
    // copy.
    muovi.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(destinazione, &muovi);
    if (!muovi.isAccepted() || muovi.dropAction() != Qt::CopyAction)
        return false;
    QDropEvent rilascia(punto, Qt::CopyAction | Qt::MoveAction, &dati, Qt::LeftButton, Qt::NoModifier);
    // Unaccepted again before delivery, for the same reason as the entry event.
    rilascia.setAccepted(false);
    QApplication::sendEvent(destinazione, &rilascia);
    return rilascia.isAccepted() && rilascia.dropAction() == Qt::CopyAction;
}

} // namespace

// The photo frame of the editor: load, save to disk, remove, zoom, drop and
// paste.
class TstFotoEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void carica_data();
    void carica();
    void caricaPoiNavigaScarta();
    void cartellaDelleFoto();
    void salvaSuDisco_data();
    void salvaSuDisco();
    void salvaSuDiscoIlSegnaposto();
    void salvaSuDiscoFallito();
    void rimuoviPoiSalva();
    void zoom_data();
    void zoom();
    void zoomSiChiude_data();
    void zoomSiChiude();
    void trascina_data();
    void trascina();
    void trascinataPoiSalvata();
    void incolla_data();
    void incolla();
    void incollaInUnaCasella();
    void fotoMoltoGrande();
    void nomiFuoriDaWindows1252();

private:
    // Clicks the Immagine child of the editor with this object name; a name that is not found
    // fails the test with that name as its message.
    void clic(const char* nome);
    CorniceFoto* cornice() const { return m_editor->findChild<CorniceFoto*>(QStringLiteral("imgFoto")); }
    QString percorso(const QString& nome) const { return m_ambiente->percorso(nome); }
    QString fotoScheda(int posizione) const
    {
        // The photo file of the card at this position, in the folder init creates, named after the
        // collection Albi.
        return percorso(QStringLiteral("Raccolta_Fumetti/Albi_Foto_%1.jpg").arg(posizione));
    }

    std::unique_ptr<Ambiente> m_ambiente;
    TfrmFumetti* m_editor = nullptr;
};

void TstFotoEditor::init()
{
    m_ambiente = std::make_unique<Ambiente>();
    m_editor = m_ambiente->finestre().frmFumetti();
    // Two cards, the first with a blue photo, the second with a green one.
    const QString file =
        m_ambiente->raccolta(QStringLiteral("Albi"), {QStringLiteral("Uno"), QStringLiteral("Due")});
    // The photo folder is made before the photos are written, since QImage::save does not create
    // folders.
    QDir(percorso(QString())).mkdir(QStringLiteral("Raccolta_Fumetti"));
    QVERIFY(Tinta(QSize(100, 140), Qt::blue).save(fotoScheda(1)));
    QVERIFY(Tinta(QSize(120, 90), Qt::green).save(fotoScheda(2)));
    m_editor->apriRaccolta(QStringLiteral("Albi"), file);
    Collocazione::mostra(m_editor);
    clic("cmdPrimo");
    // Confirms the starting state that the other tests rely on: card 1 with its blue 100 by 140
    // photo.
    QCOMPARE(m_editor->foto().size(), QSize(100, 140));
}

void TstFotoEditor::cleanup()
{
    // Tests that expect a message compare the list themselves; any other message fails here.
    QVERIFY(Ambiente::messaggi().isEmpty()); // every photo command is silent
    m_ambiente.reset();
}

void TstFotoEditor::clic(const char* nome)
{
    auto* pulsante = m_editor->findChild<Immagine*>(QString::fromLatin1(nome));
    QVERIFY2(pulsante, nome);
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

void TstFotoEditor::carica_data()
{
    // A file whose name differs only by case from what is typed, such as rossa.JPG against rossa,
    // is still expected to be found.
    QTest::addColumn<QString>("file");       // made in the program folder's "scelte"
    QTest::addColumn<QByteArray>("formato"); // how it is written; empty: not a picture
    QTest::addColumn<QString>("digitato");   // what the user types; empty: cancel
    QTest::addColumn<QSize>("mostrata");     // in the frame; empty: the placeholder
    QTest::newRow("JPEG") << "rossa.jpg" << QByteArray("jpeg") << "rossa.jpg" << QSize(200, 100);
    QTest::newRow("Bitmap") << "rossa.bmp" << QByteArray("bmp") << "rossa.bmp" << QSize(200, 100);
    QTest::newRow("typed without extension")
        << "rossa.JPG" << QByteArray("jpeg") << "rossa" << QSize(200, 100);
    QTest::newRow("not a picture") << "finta.jpg" << QByteArray() << "finta.jpg" << QSize();
    QTest::newRow("missing file") << "rossa.jpg" << QByteArray("jpeg") << "manca.jpg" << QSize();
    // Cancelling keeps the card's own photo: the blue 100 by 140 of card 1.
    QTest::newRow("cancel") << "rossa.jpg" << QByteArray("jpeg") << "" << QSize(100, 140);
}

void TstFotoEditor::carica()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, formato);
    QFETCH(QString, digitato);
    QFETCH(QSize, mostrata);
    QDir(percorso(QString())).mkdir(QStringLiteral("scelte"));
    const QString scelta = percorso(QStringLiteral("scelte/") + file);
    // An empty format writes text under a picture's name, so the frame must reject the content and
    // not trust the extension.
    if (formato.isEmpty()) {
        QFile finta(scelta);
        QVERIFY(finta.open(QIODevice::WriteOnly));
        finta.write("non una foto");
    } else {
        QVERIFY(Tinta(QSize(200, 100), Qt::red).save(scelta, formato));
    }
    // Taken after the chosen file is written, so only what the load command itself writes would
    // show as a difference.
    const QMap<QString, QByteArray> prima = Contenuto(percorso(QString()));

    DialoghiFile::impostaSceltaSuccessiva(
        digitato.isEmpty() ? QString() : percorso(QStringLiteral("scelte/") + digitato));
    clic("btnCaricaFoto");
    const QList<DialoghiFile::Richiesta> richieste = DialoghiFile::prendiRichieste();
    QCOMPARE(richieste.size(), 1);
    QCOMPARE(richieste[0].tipo, DialoghiFile::Tipo::Apri);
    QCOMPARE(richieste[0].titolo,
             QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."));
    QCOMPARE(richieste[0].filtri.size(), 2);
    QCOMPARE(richieste[0].filtri[0].descrizione, QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)"));
    QCOMPARE(richieste[0].filtri[0].schemi, (QStringList{"*.jpg", "*.jpeg"}));
    QCOMPARE(richieste[0].filtri[1].descrizione, QStringLiteral("Immagine Bitmap (*.bmp)"));
    QCOMPARE(richieste[0].filtri[1].schemi, QStringList{"*.bmp"});
    // The default extension is checked as the upper-case JPG the load dialog is asked with.
    QCOMPARE(richieste[0].estensione, QStringLiteral("JPG"));

    if (mostrata.isEmpty()) {
        // A missing file or content that is not a picture leaves the placeholder, not the card's
        // previous photo.
        QCOMPARE(m_editor->foto(), m_editor->segnaposto());
    } else {
        QCOMPARE(m_editor->foto().size(), mostrata);
        // With a cancel the frame must still hold card 1's blue photo; otherwise the red picture
        // just loaded.
        QVERIFY(AlCentro(m_editor->foto(), digitato.isEmpty() ? Qt::blue : Qt::red));
    }
    // Only the frame changes: nothing is written until the card is saved.
    QCOMPARE(Contenuto(percorso(QString())), prima);
}

void TstFotoEditor::caricaPoiNavigaScarta()
{
    const QString rossa = percorso(QStringLiteral("rossa.jpg"));
    QVERIFY(Tinta(QSize(200, 100), Qt::red).save(rossa));
    const QByteArray foto1 = LeggiFile(fotoScheda(1));
    DialoghiFile::impostaSceltaSuccessiva(rossa);
    clic("btnCaricaFoto");
    QVERIFY(AlCentro(m_editor->foto(), Qt::red));
    // Moving to card 2 and back drops the loaded red photo: the card reloads its blue file from
    // disk.
    clic("cmdAvanti");
    QVERIFY(AlCentro(m_editor->foto(), Qt::green));
    clic("cmdIndietro");
    QVERIFY(AlCentro(m_editor->foto(), Qt::blue));
    // The card's photo file is unchanged, so the loaded photo was never written.
    QCOMPARE(LeggiFile(fotoScheda(1)), foto1);
}

void TstFotoEditor::cartellaDelleFoto()
{
    // The photo dialogs open where the last photo was taken from or put.
    QVERIFY(QDir(percorso(QString())).mkpath(QStringLiteral("scansioni/copertine")));
    const QString rossa = percorso(QStringLiteral("scansioni/rossa.jpg"));
    QVERIFY(Tinta(QSize(20, 10), Qt::red).save(rossa));
    DialoghiFile::impostaSceltaSuccessiva(rossa);
    clic("btnCaricaFoto");
    DialoghiFile::impostaSceltaSuccessiva(percorso(QStringLiteral("scansioni/copertine/Foto.jpg")));
    clic("btnSalvaFoto");
    DialoghiFile::impostaSceltaSuccessiva(QString());
    clic("btnCaricaFoto");
    const QList<DialoghiFile::Richiesta> richieste = DialoghiFile::prendiRichieste();
    QCOMPARE(richieste.size(), 3);
    // The first dialog only has to open somewhere; the next two follow the last folder used.
    QVERIFY(!richieste[0].cartella.isEmpty());
    // After loading from scansioni, the save dialog opens there.
    QCOMPARE(richieste[1].cartella, percorso(QStringLiteral("scansioni")));
    // After saving into scansioni/copertine, the next load dialog opens there instead.
    QCOMPARE(richieste[2].cartella, percorso(QStringLiteral("scansioni/copertine")));
}

void TstFotoEditor::salvaSuDisco_data()
{
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<QByteArray>("formato");
    QTest::newRow("typed without extension") << "Copertina"
                                             << "Copertina.jpg" << QByteArray("jpeg");
    QTest::newRow("preset name") << "Foto.jpg"
                                 << "Foto.jpg" << QByteArray("jpeg");
    QTest::newRow("format of the extension") << "Copertina.bmp"
                                             << "Copertina.bmp" << QByteArray("bmp");
}

void TstFotoEditor::salvaSuDisco()
{
    QFETCH(QString, digitato);
    QFETCH(QString, scritto);
    QFETCH(QByteArray, formato);
    // Replacing a file was confirmed in the dialog.
    QVERIFY(Tinta(QSize(10, 10), Qt::yellow).save(percorso(QStringLiteral("Foto.jpg"))));

    DialoghiFile::impostaSceltaSuccessiva(percorso(digitato));
    clic("btnSalvaFoto");
    const QList<DialoghiFile::Richiesta> richieste = DialoghiFile::prendiRichieste();
    QCOMPARE(richieste.size(), 1);
    QCOMPARE(richieste[0].tipo, DialoghiFile::Tipo::Salva);
    QCOMPARE(richieste[0].nome, QStringLiteral("dlgSalvaFile"));
    QCOMPARE(richieste[0].titolo,
             QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(richieste[0].filtri.size(), 1);
    QCOMPARE(richieste[0].filtri[0].descrizione, QStringLiteral("File Jpeg (*.jpg)"));
    QCOMPARE(richieste[0].filtri[0].schemi, QStringList{"*.jpg"});
    QCOMPARE(richieste[0].estensione, QStringLiteral("jpg"));
    QCOMPARE(richieste[0].nomeProposto, QStringLiteral("Foto.jpg"));

    QImageReader lettore(percorso(scritto));
    // The format is read from the content, so it shows a file named .bmp was really written as
    // Bitmap although the only filter offered is JPEG.
    QCOMPARE(lettore.format(), formato);
    const QImage salvata = lettore.read();
    QCOMPARE(salvata.size(), QSize(100, 140));
    QVERIFY(AlCentro(salvata, Qt::blue));
    // The extension is added only when the typed name lacks it, never a second time.
    QVERIFY(!QFile::exists(percorso(digitato + QStringLiteral(".jpg.jpg"))));
    // Saving to disk does not change what the frame shows.
    QVERIFY(AlCentro(m_editor->foto(), Qt::blue));

    // The preset name is given again on every use; a cancel writes nothing.
    const QMap<QString, QByteArray> prima = Contenuto(percorso(QString()));
    DialoghiFile::impostaSceltaSuccessiva(QString());
    clic("btnSalvaFoto");
    // value(0) yields an empty request if none was made, so the comparison fails instead of
    // crashing.
    QCOMPARE(DialoghiFile::prendiRichieste().value(0).nomeProposto, QStringLiteral("Foto.jpg"));
    QCOMPARE(Contenuto(percorso(QString())), prima);
}

void TstFotoEditor::salvaSuDiscoIlSegnaposto()
{
    // Clears the frame first, so the placeholder itself is what gets saved.
    clic("btnCancFoto");
    DialoghiFile::impostaSceltaSuccessiva(percorso(QStringLiteral("Vuota")));
    clic("btnSalvaFoto");
    QImageReader lettore(percorso(QStringLiteral("Vuota.jpg")));
    QCOMPARE(lettore.format(), QByteArray("jpeg"));
    // The placeholder is written at 307 by 409, the size it is drawn at in the frame.
    QCOMPARE(lettore.size(), QSize(307, 409));
}

void TstFotoEditor::salvaSuDiscoFallito()
{
    // A folder that does not exist, and an extension no codec knows.
    for (const char* nome : {"manca/Copertina.jpg", "Copertina.xyz"}) {
        // A failed save is expected to leave the placeholder in the frame, so each pass reloads
        // card 1 before trying.
        clic("cmdPrimo");
        QVERIFY(AlCentro(m_editor->foto(), Qt::blue));
        DialoghiFile::impostaSceltaSuccessiva(percorso(QString::fromLatin1(nome)));
        clic("btnSalvaFoto");
        // The frame shows the placeholder after a failed write.
        QCOMPARE(m_editor->foto(), m_editor->segnaposto());
        // The path itself is checked, so no partial file is left behind.
        QVERIFY2(!QFile::exists(percorso(QString::fromLatin1(nome))), nome);
    }
}

void TstFotoEditor::rimuoviPoiSalva()
{
    const QByteArray foto1 = LeggiFile(fotoScheda(1));
    // Removal only clears the frame; the card's file stays until the card is saved.
    clic("btnCancFoto");
    QCOMPARE(m_editor->foto(), m_editor->segnaposto());
    QCOMPARE(LeggiFile(fotoScheda(1)), foto1); // nothing deleted
    m_editor->casella(Campo::Autore)->setText(QStringLiteral("Bonelli"));
    clic("cmdSalva");
    QCOMPARE(Ambiente::messaggi(),
             QList<Messaggio>{Messaggio::informazione(
                 "Le modifiche apportate alla scheda corrente sono state salvate in archivio.")});
    QImageReader lettore(fotoScheda(1));
    QCOMPARE(lettore.format(), QByteArray("jpeg"));
    const QImage salvata = lettore.read();
    QCOMPARE(salvata.size(), QSize(307, 409));
    // The saved file is the placeholder, not the old blue photo: its centre matches the
    // placeholder's centre pixel, (153, 204) in a 307 by 409 picture.
    QVERIFY(!AlCentro(salvata, Qt::blue));
    QVERIFY(AlCentro(salvata, m_editor->segnaposto().pixelColor(153, 204)));
}

void TstFotoEditor::zoom_data()
{
    QTest::addColumn<QSize>("foto");
    QTest::addColumn<QRect>("disegno");
    // The offscreen screen of the tests is 1920 by 1080: an area of 1860 by 990.
    QTest::newRow("smaller: own size, centred") << QSize(300, 400) << QRect(780, 295, 300, 400);
    // Fitted to the height: 3000 × 990 / 4000 = 742.5, drawn 743 wide at x = (1860 - 743) / 2 =
    // 558.5, rounded to 559.
    QTest::newRow("larger: scaled down") << QSize(3000, 4000) << QRect(559, 0, 743, 990);
    // Fitted to the width: 1860 × 1000 / 4000 = 465 high at y = (990 - 465) / 2 = 262.5, rounded
    // to 263.
    QTest::newRow("wider than the screen") << QSize(4000, 1000) << QRect(0, 263, 1860, 465);
    // The 307 by 409 placeholder, centred: x = 776.5 and y = 290.5, rounded to 777 and 291.
    QTest::newRow("placeholder") << QSize() << QRect(777, 291, 307, 409);
}

void TstFotoEditor::zoom()
{
    QFETCH(QSize, foto);
    QFETCH(QRect, disegno);
    if (foto.isValid()) {
        QVERIFY(Tinta(foto, Qt::red).save(percorso(QStringLiteral("foto.jpg"))));
        DialoghiFile::impostaSceltaSuccessiva(percorso(QStringLiteral("foto.jpg")));
        clic("btnCaricaFoto");
    } else {
        clic("btnCancFoto");
    }

    // A guarded pointer becomes null when the dialog is destroyed, which the check after the click
    // relies on.
    QPointer<QDialog> aperta;
    // The pilot runs on the next modal dialog while it is open; its checks see the window before
    // it closes.
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        aperta = &finestra;
        QVERIFY(qobject_cast<TfrmZoom*>(&finestra));
        QCOMPARE(finestra.objectName(), QStringLiteral("frmZoom"));
        QCOMPARE(finestra.windowTitle(), QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
        QCOMPARE(finestra.parentWidget(), m_editor);
        QVERIFY(finestra.isModal());
        QVERIFY(finestra.windowState() & Qt::WindowMaximized);
        QCOMPARE(finestra.geometry(), finestra.screen()->availableGeometry());
        auto* pannello = finestra.findChild<QWidget*>(QStringLiteral("panContainer"));
        auto* immagine = finestra.findChild<VistaFoto*>(QStringLiteral("imgFoto"));
        QVERIFY(pannello && immagine);
        // The 60 by 90 pixels left from 1920 by 1080 are split evenly: 30 on the left, 45 at the
        // top.
        QCOMPARE(pannello->geometry(), QRect(30, 45, 1860, 990)); // centred in the window
        QCOMPARE(immagine->geometry(), QRect(0, 0, 1860, 990));
        QCOMPARE(immagine->rettangoloDisegnato(), disegno);
        QCOMPARE(immagine->foto().dimensione(), m_editor->foto().size());
        QVERIFY(!finestra.grab().isNull()); // it paints
    });
    clic("btnZoomFoto");
    // Exactly one modal window, the zoom window, was opened by the click.
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{"frmZoom"});
    QVERIFY(aperta.isNull()); // destroyed once closed
}

void TstFotoEditor::zoomSiChiude_data()
{
    QTest::addColumn<QString>("come");
    QTest::newRow("click on the photo") << "imgFoto";
    QTest::newRow("click on the panel") << "panContainer";
    QTest::newRow("close button") << "close";
    QTest::newRow("Esc") << "Esc";
}

void TstFotoEditor::zoomSiChiude()
{
    QFETCH(QString, come);
    bool chiusa = false;
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        QVERIFY(finestra.isVisible());
        if (come == QLatin1String("close"))
            finestra.close();
        else if (come == QLatin1String("Esc"))
            QTest::keyClick(&finestra, Qt::Key_Escape);
        else
            QTest::mouseClick(finestra.findChild<QWidget*>(come), Qt::LeftButton, {}, QPoint(200, 300));
        // Read inside the pilot, while the dialog object still exists.
        chiusa = !finestra.isVisible();
    });
    clic("btnZoomFoto");
    QVERIFY(chiusa);
}

void TstFotoEditor::trascina_data()
{
    QTest::addColumn<QString>("cosa"); // the file dragged, or "url" / "image" for data without a file
    QTest::addColumn<bool>("accettato");
    QTest::addColumn<QString>("mostrata"); // "red", "placeholder", or "" when the frame is unchanged
    QTest::newRow("JPEG file") << "rossa.jpg" << true << "red";
    QTest::newRow("Bitmap file") << "rossa.bmp" << true << "red";
    // The first 200 bytes of a real JPEG: the drop is accepted from the header, but decoding fails
    // and the frame shows the placeholder.
    QTest::newRow("picture header, broken data") << "rotta.jpg" << true << "placeholder";
    QTest::newRow("not a picture") << "testo.txt" << false << "";
    QTest::newRow("remote address") << "url" << false << "";
    QTest::newRow("picture without a file") << "image" << true << "red";
}

void TstFotoEditor::trascina()
{
    QFETCH(QString, cosa);
    QFETCH(bool, accettato);
    QFETCH(QString, mostrata);
    QVERIFY(Tinta(QSize(200, 100), Qt::red).save(percorso(QStringLiteral("rossa.jpg"))));
    QVERIFY(Tinta(QSize(200, 100), Qt::red).save(percorso(QStringLiteral("rossa.bmp"))));
    QFile rotta(percorso(QStringLiteral("rotta.jpg")));
    QVERIFY(rotta.open(QIODevice::WriteOnly));
    // A JPEG cut short, so its header can be read but its picture data cannot be decoded.
    rotta.write(LeggiFile(percorso(QStringLiteral("rossa.jpg"))).left(200));
    rotta.close();
    QFile testo(percorso(QStringLiteral("testo.txt")));
    QVERIFY(testo.open(QIODevice::WriteOnly));
    testo.write("Tex Willer");
    testo.close();
    // Taken after the fixtures are written, so a drop that copies or moves a file shows up in the
    // comparison.
    const QMap<QString, QByteArray> prima = Contenuto(percorso(QString()));

    QMimeData dati;
    if (cosa == QLatin1String("url"))
        dati.setUrls({QUrl(QStringLiteral("https://www.albografo.it/copertina.jpg"))});
    else if (cosa == QLatin1String("image"))
        dati.setImageData(Tinta(QSize(200, 100), Qt::red));
    else
        dati.setUrls({QUrl::fromLocalFile(percorso(cosa))});
    QCOMPARE(Trascina(cornice(), dati), accettato);
    if (mostrata == QLatin1String("placeholder")) {
        QCOMPARE(m_editor->foto(), m_editor->segnaposto());
    } else {
        // An empty mostrata means the drop was refused and card 1's blue 100 by 140 photo stays.
        QCOMPARE(m_editor->foto().size(), mostrata.isEmpty() ? QSize(100, 140) : QSize(200, 100));
        QVERIFY(AlCentro(m_editor->foto(), mostrata.isEmpty() ? Qt::blue : Qt::red));
    }
    // A drop never writes to disk, and never moves the dropped file away.
    QCOMPARE(Contenuto(percorso(QString())), prima);
}

void TstFotoEditor::trascinataPoiSalvata()
{
    // What the frame got by a drop is what the load button would have given:
    // saved with the card, the JPEG file comes back unchanged.
    const QString rossa = percorso(QStringLiteral("rossa.jpg"));
    QVERIFY(Tinta(QSize(200, 100), Qt::red).save(rossa));
    QMimeData dati;
    dati.setUrls({QUrl::fromLocalFile(rossa)});
    QVERIFY(Trascina(cornice(), dati));
    m_editor->casella(Campo::Autore)->setText(QStringLiteral("Bonelli"));
    clic("cmdSalva");
    QCOMPARE(Ambiente::messaggi(),
             QList<Messaggio>{Messaggio::informazione(
                 "Le modifiche apportate alla scheda corrente sono state salvate in archivio.")});
    // The dropped JPEG is stored byte for byte as the card's photo, not re-encoded.
    QCOMPARE(LeggiFile(fotoScheda(1)), LeggiFile(rossa));
}

void TstFotoEditor::incolla_data()
{
    QTest::addColumn<QString>("cosa");
    QTest::addColumn<QSize>("mostrata"); // empty: unchanged
    QTest::newRow("picture") << "image" << QSize(64, 32);
    QTest::newRow("picture file") << "file" << QSize(200, 100);
    QTest::newRow("text") << "text" << QSize();
}

void TstFotoEditor::incolla()
{
    QFETCH(QString, cosa);
    QFETCH(QSize, mostrata);
    const QString rossa = percorso(QStringLiteral("rossa.jpg"));
    QVERIFY(Tinta(QSize(200, 100), Qt::red).save(rossa));
    const QMap<QString, QByteArray> prima = Contenuto(percorso(QString()));
    // Allocated on the heap because the clipboard takes ownership of the data it is given.
    auto* dati = new QMimeData;
    if (cosa == QLatin1String("image"))
        dati->setImageData(Tinta(QSize(64, 32), Qt::red));
    else if (cosa == QLatin1String("file"))
        dati->setUrls({QUrl::fromLocalFile(rossa)});
    else
        dati->setText(QStringLiteral("Tex Willer"));
    QGuiApplication::clipboard()->setMimeData(dati);

    // The frame takes the focus with a click, then Ctrl+V.
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor));
    // The click gives the frame the focus, so the shortcut reaches it and not another widget of
    // the editor.
    QTest::mouseClick(cornice(), Qt::LeftButton, {}, QPoint(150, 200));
    QCOMPARE(QApplication::focusWidget(), cornice());
    QTest::keyClick(cornice(), Qt::Key_V, Qt::ControlModifier);

    // Text on the clipboard is ignored: card 1's blue photo stays.
    QCOMPARE(m_editor->foto().size(), mostrata.isEmpty() ? QSize(100, 140) : mostrata);
    QVERIFY(AlCentro(m_editor->foto(), mostrata.isEmpty() ? Qt::blue : Qt::red));
    QCOMPARE(Contenuto(percorso(QString())), prima);
    // Clears the system clipboard so the next test does not paste this data.
    QGuiApplication::clipboard()->clear();
}

void TstFotoEditor::incollaInUnaCasella()
{
    auto* dati = new QMimeData;
    dati->setText(QStringLiteral("Zagor"));
    // Both text and a picture are offered; the text box must take the text and leave the photo
    // alone.
    dati->setImageData(Tinta(QSize(64, 32), Qt::red));
    QGuiApplication::clipboard()->setMimeData(dati);
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor));
    CampoTesto* titolo = m_editor->casella(Campo::Titolo);
    titolo->clear();
    titolo->setFocus();
    QTest::keyClick(titolo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(titolo->text(), QStringLiteral("Zagor"));
    // The frame keeps card 1's photo, so the picture on the clipboard did not reach it.
    QCOMPARE(m_editor->foto().size(), QSize(100, 140));
    QGuiApplication::clipboard()->clear();
}

void TstFotoEditor::fotoMoltoGrande()
{
    // Above what Qt admits by default (128 MB decoded): it loads, shows and zooms.
    const QString grande = percorso(QStringLiteral("grande.jpg"));
    QVERIFY(Tinta(QSize(8000, 8000), Qt::red).save(grande));
    DialoghiFile::impostaSceltaSuccessiva(grande);
    clic("btnCaricaFoto");
    QCOMPARE(cornice()->foto().dimensione(), QSize(8000, 8000));
    // The frame is 307 by 409, so a square photo is drawn 307 by 307 at y = (409 - 307) / 2 = 51.
    QCOMPARE(cornice()->rettangoloDisegnato(), QRect(0, 51, 307, 307));
    // The grab proves the picture is painted, not only decoded.
    QVERIFY(AlCentro(cornice()->grab().toImage(), Qt::red));
    FinestreModali::impostaPilotaSuccessivo([](QDialog& finestra) {
        auto* immagine = finestra.findChild<VistaFoto*>(QStringLiteral("imgFoto"));
        // In the 1860 by 990 zoom area the square is fitted to the height: 990 by 990 at x = (1860
        // - 990) / 2 = 435.
        QCOMPARE(immagine->rettangoloDisegnato(), QRect(435, 0, 990, 990));
        QVERIFY(AlCentro(immagine->grab().toImage(), Qt::red));
    });
    clic("btnZoomFoto");
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{"frmZoom"});
}

void TstFotoEditor::nomiFuoriDaWindows1252()
{
    // No card holds a collection's or a photo's name: they reach the file
    // system as they are, and the photo file is found again by the same name.
    const QString nome = QStringLiteral("日本 Ω");
    const QString file = m_ambiente->raccolta(nome, {QStringLiteral("Uno")});
    m_editor->apriRaccolta(nome, file);
    const QString scelta = percorso(QStringLiteral("表紙.jpg"));
    QVERIFY(Tinta(QSize(200, 100), Qt::red).save(scelta));
    clic("cmdPrimo");
    DialoghiFile::impostaSceltaSuccessiva(scelta);
    clic("btnCaricaFoto");
    m_editor->casella(Campo::Autore)->setText(QStringLiteral("Bonelli"));
    clic("cmdSalva");
    QCOMPARE(Ambiente::messaggi(),
             QList<Messaggio>{Messaggio::informazione(
                 "Le modifiche apportate alla scheda corrente sono state salvate in archivio.")});
    // The photo is stored under the collection's name exactly as given, with no conversion of its
    // characters.
    QVERIFY(QFile::exists(percorso(QStringLiteral("Raccolta_Fumetti/日本 Ω_Foto_1.jpg"))));
    clic("cmdNuovo");
    // A new card shows the placeholder, so the red picture seen next must come back from the file
    // on disk.
    QCOMPARE(m_editor->foto(), m_editor->segnaposto());
    clic("cmdPrimo");
    QVERIFY(AlCentro(m_editor->foto(), Qt::red));
}

ALBOGRAFO_GUI_TEST_MAIN(TstFotoEditor)
#include "tst_fotoeditor.moc"
