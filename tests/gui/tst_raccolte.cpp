/*
 * Drives the collection windows through their widgets to check creating, listing, opening and
 * deleting comic collections, and runs the command-line program against the same folder. Each test
 * gets a new Ambiente from init, and cleanup drops it, so every test starts with its own windows
 * and folder. The helpers find widgets by object name: Clic presses an Immagine button, Digita
 * sends one key event per character so that typing filters apply, and Voci and Seleziona read and
 * set rows of the lstFiles list view. Messages are checked either as Messaggio values from
 * Ambiente::messaggi or as raw Messaggi::prendiMostrati entries when the type, default button or
 * exact text matters.
 */
#include "gui/app/Avvio.h"
#include "gui/collections/ApriFumetti.h"
#include "gui/collections/CreaFumetti.h"
#include "gui/editor/Fumetti.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Immagine.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QScreen>

#include <sys/stat.h>

namespace {

// A missing button fails the check here, but QVERIFY2 only returns from this helper, so the
// calling test carries on after the failure is recorded, with the button name as the message.
void Clic(QWidget* finestra, const char* nome)
{
    auto* pulsante = finestra->findChild<Immagine*>(QString::fromLatin1(nome));
    QVERIFY2(pulsante, nome);
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

void Digita(QWidget* casella, const QString& testo)
{
    // Key_unknown with the character as its text behaves like typing, so the box's per-key filter
    // sees every character; insert and setText skip that filter, as the tests below rely on.
    for (QChar c : testo)
        QTest::sendKeyEvent(QTest::Click, casella, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Returns the display text of every row in column 0, in model order, which is the order shown to
// the user.
QStringList Voci(TfrmApriFumetti* elenco)
{
    QStringList voci;
    auto* lista = elenco->findChild<QListView*>(QStringLiteral("lstFiles"));
    for (int i = 0; i < lista->model()->rowCount(); ++i)
        voci << lista->model()->index(i, 0).data().toString();
    return voci;
}

// An entry that is not listed fails the check and leaves the current index unchanged; otherwise
// that row becomes the view's current index.
void Seleziona(TfrmApriFumetti* elenco, const QString& voce)
{
    auto* lista = elenco->findChild<QListView*>(QStringLiteral("lstFiles"));
    const int riga = Voci(elenco).indexOf(voce);
    QVERIFY(riga >= 0);
    lista->setCurrentIndex(lista->model()->index(riga, 0));
}

} // namespace

class TstRaccolte : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void filtroDiDigitazione();
    void creazione_data();
    void creazione();
    void nomeConBarre();
    void creazioneRifiutataDalFileSystem();
    void creazioneConFotoRimaste();
    void fotoRimasteNonSpostabili();
    void creazioneTornaAllAvvio();
    void creazioneDaTastiera();

    void elencoOrdinatoEConteggio();
    void aprireRichiedeUnaSelezione();
    void aprireRaccolta();
    void eliminazione();
    void eliminazioneNonRiuscita();
    void chiusuraSenzaAprire();

    void cliElencaECrea();

private:
    // Rebuilt for each test by init; its percorso(QString()) is the folder that every collection
    // file of the test lives in.
    std::unique_ptr<Ambiente> m_ambiente;
    TfrmCreaFumetti* crea() { return m_ambiente->finestre().frmCreaFumetti(); }
    TfrmApriFumetti* elenco() { return m_ambiente->finestre().frmApriFumetti(); }
    // The name box of the create window, looked up by object name on each call.
    CampoTesto* txtFile() { return crea()->findChild<CampoTesto*>(QStringLiteral("txtFile")); }
};

void TstRaccolte::init()
{
    m_ambiente = std::make_unique<Ambiente>();
}

void TstRaccolte::cleanup()
{
    m_ambiente.reset();
}

void TstRaccolte::filtroDiDigitazione()
{
    Clic(m_ambiente->finestre().frmAvvio(), "btnCrea");
    QVERIFY(crea()->isVisible());
    QVERIFY(!m_ambiente->finestre().frmAvvio()->isVisible());
    QCOMPARE(crea()->focusWidget(), txtFile());

    // The expected text shows which typed characters are dropped: quote, asterisk, slash, colon,
    // angle brackets, question mark, backslash, degree sign and the accented capitals and small
    // letters; plain letters, the space and the vertical bar stay, giving "ab |c".
    Digita(txtFile(), QStringLiteral("a\"*/:<>?\\°b ÇÑçñ|c"));
    QCOMPARE(txtFile()->text(), QStringLiteral("ab |c"));

    txtFile()->clear();
    // Typing 251 characters leaves 250, so keys stop being accepted once the name reaches 250
    // characters.
    Digita(txtFile(), QString(251, QLatin1Char('x')));
    QCOMPARE(txtFile()->text().size(), 250);

    // Pasted text is not filtered while typing.
    txtFile()->clear();
    txtFile()->insert(QStringLiteral("a/b"));
    QCOMPARE(txtFile()->text(), QStringLiteral("a/b"));
}

// Each row gives the name put in the box, the file name expected afterwards (empty when nothing
// may be created) and the single message expected.
void TstRaccolte::creazione_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("file"); // what is created, or empty
    QTest::addColumn<Messaggio>("messaggio");
    const Messaggio creata = Messaggio::informazione(RaccoltaCreata);
    const Messaggio vuoto =
        Messaggio::avviso("Attenzione: per creare il nuovo archivio è necessario indicare il "
                          "nome della nuova raccolta di fumetti.");
    const Messaggio giaUsato = Messaggio::avviso(
        "Attenzione: il nome della raccolta di fumetti indicato è già stato utilizzato in precedenza.\r\n\r\n"
        "Inserire un nome diverso oppure, se si desidera aprire una raccolta di fumetti già creata, premere "
        "il "
        "pulsante Apri raccolta esistente.");
    const Messaggio nonValido = Messaggio::avviso(
        "Attenzione: il nome della raccolta di fumetti non è valido.\r\n\r\nIl nome non può "
        "contenere le barre / o \\, né essere formato solo da punti.");
    // Leading and trailing blanks are trimmed before the .fum suffix is added, so "  Albi rari  "
    // becomes "Albi rari.fum".
    QTest::newRow("trimmed name") << "  Albi rari  "
                                  << "Albi rari.fum" << creata;
    // The vertical bar is accepted in a name, unlike the two slashes.
    QTest::newRow("vertical bar") << "Tex|Zagor"
                                  << "Tex|Zagor.fum" << creata;
    QTest::newRow("empty") << ""
                           << "" << vuoto;
    // A name of blanks only trims to empty and gets the same warning as an empty box.
    QTest::newRow("blanks only") << "   "
                                 << "" << vuoto;
    QTest::newRow("existing") << "Esistente"
                              << "" << giaUsato;
    // The clash check ignores case: ESISTENTE is refused because creazione has already made
    // Esistente.fum.
    QTest::newRow("existing, other case") << "ESISTENTE"
                                          << "" << giaUsato;
    // A name that would climb out of the folder is refused for its slash before any path is built.
    QTest::newRow("slash") << "../fuori"
                           << "" << nonValido;
    QTest::newRow("backslash") << "a\\b"
                               << "" << nonValido;
    QTest::newRow("dot") << "."
                         << "" << nonValido;
    // " .. " is trimmed first and then counts as made only of dots.
    QTest::newRow("dot dot") << " .. "
                             << "" << nonValido;
    QTest::newRow("dots only") << "....."
                               << "" << nonValido;
    // Dots are refused only when the whole name is dots; "...Tex..." keeps them and gets ".fum"
    // appended, so four dots stand before "fum".
    QTest::newRow("dots and letters") << "...Tex..."
                                      << "...Tex....fum" << creata;
}

void TstRaccolte::creazione()
{
    QFETCH(QString, testo);
    QFETCH(QString, file);
    QFETCH(Messaggio, messaggio);
    // Every row starts with Esistente.fum holding one card; its bytes are read back afterwards to
    // prove no row overwrote it.
    m_ambiente->raccolta(QStringLiteral("Esistente"), {QStringLiteral("Tex")});
    const QByteArray esistente = LeggiFile(m_ambiente->percorso(QStringLiteral("Esistente.fum")));

    Clic(m_ambiente->finestre().frmAvvio(), "btnCrea");
    txtFile()->setText(testo);
    // Applying shows exactly one message, whose kind and text the row fixes.
    Clic(crea(), "btnApplica");

    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{messaggio});
    // Hidden files are included so that a stray dot-file made by a row would also show up.
    const QStringList dopo = QDir(m_ambiente->percorso(QString())).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(LeggiFile(m_ambiente->percorso(QStringLiteral("Esistente.fum"))), esistente);
    if (file.isEmpty()) {
        // On refusal the folder holds only the original file and the window stays open with the
        // name exactly as it was set, untrimmed.
        QCOMPARE(dopo, QStringList{"Esistente.fum"});
        QVERIFY(crea()->isVisible());
        QCOMPARE(txtFile()->text(), testo);
        // Guards the "../fuori" row: nothing may be written in the folder above.
        QVERIFY(!QFile::exists(m_ambiente->percorso(QStringLiteral("../fuori.fum"))));
    } else {
        QVERIFY(dopo.contains(file));
        // A new collection is an empty file, and the start window is shown again in place of the
        // create window.
        QCOMPARE(QFileInfo(m_ambiente->percorso(file)).size(), 0);
        QVERIFY(!crea()->isVisible());
        QVERIFY(m_ambiente->finestre().frmAvvio()->isVisible());
    }
}

void TstRaccolte::nomeConBarre()
{
    // The refusal says in plain words what a name may not be.
    Clic(m_ambiente->finestre().frmAvvio(), "btnCrea");
    txtFile()->setText(QStringLiteral("Tex/Zagor"));
    Clic(crea(), "btnApplica");
    // prendiMostrati yields the raw entries shown, so the type can be checked as Avviso next to
    // the exact text.
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(mostrati[0].tipo, Messaggi::Tipo::Avviso);
    QCOMPARE(
        mostrati[0].testo,
        QStringLiteral("Attenzione: il nome della raccolta di fumetti non è valido.\r\n\r\nIl nome non può "
                       "contenere le barre / o \\, né essere formato solo da punti."));
}

void TstRaccolte::creazioneRifiutataDalFileSystem()
{
    // A name the file system refuses (here: longer than a file name may be)
    // reaches the error handler with its reason; the window keeps the name.
    Clic(m_ambiente->finestre().frmAvvio(), "btnCrea");
    // 200 copies of a letter that takes two bytes in UTF-8 make a 400-byte file name, which the
    // file system refuses as too long.
    const QString lungo(200, QChar(u'è'));
    txtFile()->setText(lungo);
    Clic(crea(), "btnApplica");
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(mostrati[0].tipo, Messaggi::Tipo::Errore);
    QVERIFY2(mostrati[0].testo.contains(QStringLiteral("il nome è troppo lungo")),
             qPrintable(mostrati[0].testo));
    // The error text quotes the whole name, not a cut-down form.
    QVERIFY(mostrati[0].testo.contains(lungo));
    // The box the user would see shows the whole name, wrapped within it.
    const auto box =
        Messaggi::prepara(crea(), mostrati[0].tipo, mostrati[0].testo, QMessageBox::Ok | QMessageBox::Cancel);
    box->show();
    const auto* etichetta = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(etichetta);
    // The label may carry zero-width spaces in the name; they are removed before looking for the
    // full name in it.
    QVERIFY(etichetta->text().remove(QChar(0x200B)).contains(lungo));
    // The label's minimum width fits within its actual width, so the wrapped name is not clipped,
    // and the box stays under half the available screen width.
    QVERIFY2(
        etichetta->minimumSizeHint().width() <= etichetta->width(),
        qPrintable(
            QStringLiteral("%1 > %2").arg(etichetta->minimumSizeHint().width()).arg(etichetta->width())));
    QVERIFY(box->width() < crea()->screen()->availableGeometry().width() / 2);
    box->close();
    QVERIFY(crea()->isVisible());
    QCOMPARE(txtFile()->text(), lungo);
    // No file at all was created in the folder.
    QVERIFY(QDir(m_ambiente->percorso(QString())).entryList(QDir::Files).isEmpty());
}

void TstRaccolte::creazioneConFotoRimaste()
{
    // A deleted Akira left the cover of its card 1 and its thumbnail; a new
    // Akira does not take them, and the message says where they went.
    const QDir cartella(m_ambiente->percorso(QString()));
    // mkpath makes Raccolta_Fumetti and its hidden .miniature subfolder in one call.
    QVERIFY(cartella.mkpath(QStringLiteral("Raccolta_Fumetti/.miniature")));
    // Two leftovers belong to Akira; "Akira 2_Foto_1.jpg" belongs to another name sharing the
    // prefix and must stay where it is.
    for (const QString& file : {QStringLiteral("Raccolta_Fumetti/Akira_Foto_1.jpg"),
                                QStringLiteral("Raccolta_Fumetti/.miniature/Akira_Foto_1.min"),
                                QStringLiteral("Raccolta_Fumetti/Akira 2_Foto_1.jpg")})
        QVERIFY(ScriviFile(cartella.filePath(file), "vecchia"));

    Clic(m_ambiente->finestre().frmAvvio(), "btnCrea");
    txtFile()->setText(QStringLiteral("Akira"));
    Clic(crea(), "btnApplica");

    // The leftovers are moved into one new folder whose name starts with Foto_accantonate_; its
    // suffix is not fixed, so it is found by pattern.
    const QStringList accantonate = QDir(cartella.filePath(QStringLiteral("Raccolta_Fumetti")))
                                        .entryList({QStringLiteral("Foto_accantonate_*")}, QDir::Dirs);
    QCOMPARE(accantonate.size(), 1);
    const QString messe = cartella.filePath(QStringLiteral("Raccolta_Fumetti/") + accantonate.first());
    // The count of 2 in the message covers the Akira cover and its thumbnail, not the Akira 2
    // photo; the path is given with native separators.
    QCOMPARE(Ambiente::messaggi(),
             QList<Messaggio>{Messaggio::informazione(
                 RaccoltaCreata +
                 QStringLiteral("\r\n\r\nNella cartella Raccolta_Fumetti c'erano 2 file (foto di copertina e "
                                "miniature) rimasti da una raccolta eliminata con lo stesso nome: sono stati "
                                "spostati nella cartella \"%1\", perché non comparissero sulle schede della "
                                "nuova raccolta.")
                     .arg(QDir::toNativeSeparators(messe)))});
    QVERIFY(QFileInfo(cartella.filePath(QStringLiteral("Akira.fum"))).isFile());
    QCOMPARE(LeggiFile(messe + QStringLiteral("/Akira_Foto_1.jpg")), QByteArray("vecchia"));
    // Inside the new folder thumbnails go into a plain "miniature" subfolder, without the leading
    // dot.
    QCOMPARE(LeggiFile(messe + QStringLiteral("/miniature/Akira_Foto_1.min")), QByteArray("vecchia"));
    QVERIFY(!QFileInfo::exists(cartella.filePath(QStringLiteral("Raccolta_Fumetti/Akira_Foto_1.jpg"))));
    QVERIFY(QFileInfo::exists(cartella.filePath(QStringLiteral("Raccolta_Fumetti/Akira 2_Foto_1.jpg"))));
    QVERIFY(!crea()->isVisible());
}

void TstRaccolte::fotoRimasteNonSpostabili()
{
    // Thumbnails kept on another file system cannot be renamed beside the
    // photos, whoever runs the program: the collection is not made, the
    // window keeps the name and every file stays where it was.
    QTemporaryDir altrove(QStringLiteral("/dev/shm/albografo-XXXXXX"));
    struct stat qui;
    struct stat li;
    // Equal st_dev values mean the same file system; when /dev/shm is missing, cannot be read or
    // shares the device, the test is skipped rather than failed.
    if (!altrove.isValid() ||
        ::stat(QFile::encodeName(m_ambiente->percorso(QString())).constData(), &qui) != 0 ||
        ::stat(QFile::encodeName(altrove.path()).constData(), &li) != 0 || qui.st_dev == li.st_dev)
        QSKIP("No second file system at /dev/shm.");
    const QDir cartella(m_ambiente->percorso(QString()));
    QVERIFY(cartella.mkpath(QStringLiteral("Raccolta_Fumetti")));
    // .miniature becomes a symbolic link to the other file system, so moving its thumbnail beside
    // the photos has to cross devices.
    QVERIFY(QFile::link(altrove.path(), cartella.filePath(QStringLiteral("Raccolta_Fumetti/.miniature"))));
    QVERIFY(ScriviFile(cartella.filePath(QStringLiteral("Raccolta_Fumetti/Akira_Foto_1.jpg")), "vecchia"));
    QVERIFY(ScriviFile(altrove.filePath(QStringLiteral("Akira_Foto_1.min")), "vecchia"));

    Clic(m_ambiente->finestre().frmAvvio(), "btnCrea");
    txtFile()->setText(QStringLiteral("Akira"));
    Clic(crea(), "btnApplica");

    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(mostrati[0].tipo, Messaggi::Tipo::Errore);
    // The 2 counted are the photo here and the thumbnail behind the link, and the message names
    // the photo folder.
    QCOMPARE(mostrati[0].testo,
             QStringLiteral(
                 "Impossibile creare la raccolta di fumetti \"Akira\": non è stato possibile spostare "
                 "i 2 file (foto di copertina e miniature) rimasti nella cartella \"%1\" da una raccolta "
                 "eliminata con lo stesso nome, che comparirebbero sulle schede della nuova raccolta (la "
                 "cartella si trova su un altro disco).")
                 .arg(QDir::toNativeSeparators(cartella.filePath(QStringLiteral("Raccolta_Fumetti")))));
    QVERIFY(crea()->isVisible());
    QCOMPARE(txtFile()->text(), QStringLiteral("Akira"));
    QVERIFY(!QFileInfo::exists(cartella.filePath(QStringLiteral("Akira.fum"))));
    // Raccolta_Fumetti keeps exactly the link and the photo, with no Foto_accantonate_ folder, so
    // nothing was half moved.
    QCOMPARE(QDir(cartella.filePath(QStringLiteral("Raccolta_Fumetti")))
                 .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{".miniature", "Akira_Foto_1.jpg"}));
    QCOMPARE(QDir(altrove.path()).entryList(QDir::Files), QStringList{"Akira_Foto_1.min"});
}

void TstRaccolte::creazioneTornaAllAvvio()
{
    TfrmAvvio* avvio = m_ambiente->finestre().frmAvvio();
    Clic(avvio, "btnCrea");
    txtFile()->setText(QStringLiteral("Bozza"));
    // Annulla returns to the start window without creating anything.
    Clic(crea(), "btnAnnulla");
    QVERIFY(avvio->isVisible() && !crea()->isVisible());

    // imgCrea opens the create window too, and on reopening the name typed before is gone.
    Clic(avvio, "imgCrea");
    QVERIFY(txtFile()->text().isEmpty());
    txtFile()->setText(QStringLiteral("Bozza"));
    // Closing the window directly acts like Annulla: back to the start window, no file and no
    // message.
    crea()->close();
    QVERIFY(avvio->isVisible() && !crea()->isVisible());
    QVERIFY(!QFile::exists(m_ambiente->percorso(QStringLiteral("Bozza.fum"))));
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstRaccolte::creazioneDaTastiera()
{
    // Return in the name box applies, Esc leaves.
    TfrmAvvio* avvio = m_ambiente->finestre().frmAvvio();
    Clic(avvio, "btnCrea");
    Digita(txtFile(), QStringLiteral("Bozza"));
    // The key goes to the name box itself; Esc there leaves like Annulla.
    QTest::keyClick(txtFile(), Qt::Key_Escape);
    QVERIFY(avvio->isVisible() && !crea()->isVisible());
    QVERIFY(!QFile::exists(m_ambiente->percorso(QStringLiteral("Bozza.fum"))));

    Clic(avvio, "btnCrea");
    Digita(txtFile(), QStringLiteral("Albi"));
    // Return applies like btnApplica, with the same success message, after which the start window
    // is shown again.
    QTest::keyClick(txtFile(), Qt::Key_Return);
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Messaggio::informazione(RaccoltaCreata)});
    QVERIFY(QFile::exists(m_ambiente->percorso(QStringLiteral("Albi.fum"))));
    QVERIFY(avvio->isVisible() && !crea()->isVisible());
}

void TstRaccolte::elencoOrdinatoEConteggio()
{
    // Names mixing capitals, small letters and a leading underscore test the sort order.
    for (const char* nome : {"Zeta", "alfa", "Beta", "_sottolineato", "beta2"})
        m_ambiente->raccolta(QString::fromLatin1(nome), {});
    QDir(m_ambiente->percorso(QString())).mkdir(QStringLiteral("Sottocartella"));
    // The QFile temporaries create empty files and close them when destroyed at the end of each
    // statement.
    QFile(m_ambiente->percorso(QStringLiteral("Sottocartella/Dentro.fum"))).open(QIODevice::WriteOnly);
    QFile(m_ambiente->percorso(QStringLiteral("note.txt"))).open(QIODevice::WriteOnly);
    // Named like collections, but none: a FIFO, a dangling link, a link to a device, a folder.
    QCOMPARE(::mkfifo(QFile::encodeName(m_ambiente->percorso(QStringLiteral("Tubo.fum"))).constData(), 0600),
             0);
    QVERIFY(QFile::link(m_ambiente->percorso(QStringLiteral("altrove")),
                        m_ambiente->percorso(QStringLiteral("Rotto.fum"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), m_ambiente->percorso(QStringLiteral("Nulla.fum"))));
    QDir(m_ambiente->percorso(QString())).mkdir(QStringLiteral("Cartella.fum"));

    Clic(m_ambiente->finestre().frmAvvio(), "btnApri");
    QVERIFY(elenco()->isVisible());
    // The order ignores case (alfa, Beta, beta2, Zeta) and puts "_sottolineato" after the letters;
    // only the five collection files in the folder itself are listed, not the subfolder's file,
    // note.txt, the FIFO, either link or Cartella.fum.
    QCOMPARE(Voci(elenco()),
             (QStringList{"alfa.fum", "Beta.fum", "beta2.fum", "Zeta.fum", "_sottolineato.fum"}));
    auto* conteggio = elenco()->findChild<QLabel*>(QStringLiteral("lblCreati"));
    QCOMPARE(conteggio->text(), QStringLiteral("Sono state create 5 raccolte di fumetti."));
    auto* lista = elenco()->findChild<QListView*>(QStringLiteral("lstFiles"));
    // Nothing is selected when the list first appears.
    QVERIFY(lista->selectionModel()->selectedIndexes().isEmpty());

    // No collection left: the count reads 0 again on the next showing.
    elenco()->close();
    // Removes the .fum files matched as files, then makes one new collection; the same label
    // object is read after the next showing, so its text is refreshed each time the list is shown.
    for (const QString& voce : QDir(m_ambiente->percorso(QString())).entryList({"*.fum"}, QDir::Files))
        QFile::remove(m_ambiente->percorso(voce));
    m_ambiente->raccolta(QStringLiteral("Una"), {});
    Clic(m_ambiente->finestre().frmAvvio(), "btnApri");
    QCOMPARE(conteggio->text(), QStringLiteral("Sono state create 1 raccolte di fumetti."));
}

void TstRaccolte::aprireRichiedeUnaSelezione()
{
    Clic(m_ambiente->finestre().frmAvvio(), "btnApri");
    // With no collections, Apri and Elimina both give the same warning that the list is empty, one
    // each.
    Clic(elenco(), "btnApri");
    Clic(elenco(), "btnElimina");
    const Messaggio vuoto =
        Messaggio::avviso(QStringLiteral("Attenzione: l'elenco non contiene nessuna raccolta di fumetti."));
    QCOMPARE(Ambiente::messaggi(), (QList<Messaggio>{vuoto, vuoto}));

    elenco()->close();
    m_ambiente->raccolta(QStringLiteral("Albi rari"), {});
    Clic(m_ambiente->finestre().frmAvvio(), "btnApri");
    // With one collection but no row chosen, each button gives its own warning and the list stays
    // open.
    Clic(elenco(), "btnApri");
    Clic(elenco(), "btnElimina");
    QCOMPARE(Ambiente::messaggi(),
             (QList<Messaggio>{Messaggio::avviso("Attenzione: selezionare la raccolta di fumetti dall'elenco "
                                                 "prima di premere il pulsante Apri archivio."),
                               Messaggio::avviso("Attenzione: selezionare dall'elenco la raccolta di fumetti "
                                                 "da eliminare prima di premere il pulsante del cestino.")}));
    QVERIFY(elenco()->isVisible());
}

void TstRaccolte::aprireRaccolta()
{
    m_ambiente->raccolta(QStringLiteral("Albi rari"), {QStringLiteral("Tex")});
    Clic(m_ambiente->finestre().frmAvvio(), "btnApri");
    Seleziona(elenco(), QStringLiteral("Albi rari.fum"));
    // Opening a chosen collection hides the list and shows the editor.
    Clic(elenco(), "btnApri");

    TfrmFumetti* editor = m_ambiente->finestre().frmFumetti();
    QVERIFY(editor->isVisible());
    QVERIFY(!elenco()->isVisible());
    // The collection name drops the .fum suffix, while PercorsoArchivio is the full path in the
    // folder.
    QCOMPARE(editor->NomeRaccolta(), QStringLiteral("Albi rari"));
    QCOMPARE(editor->PercorsoArchivio(), m_ambiente->percorso(QStringLiteral("Albi rari.fum")));
    QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("lblNome"))->text(), QStringLiteral("Albi rari"));
    // The editor starts with no current card and an empty title box, although the collection has
    // one card.
    QVERIFY(editor->PosizioneCorrente().isEmpty());
    QVERIFY(editor->casella(Campo::Titolo)->text().isEmpty());
}

void TstRaccolte::eliminazione()
{
    m_ambiente->raccolta(QStringLiteral("Albi rari"), {QStringLiteral("Tex")});
    m_ambiente->raccolta(QStringLiteral("Altra"), {});
    // A cover photo of Albi rari; deleting the collection must leave it in place.
    QDir(m_ambiente->percorso(QString())).mkpath(QStringLiteral("Raccolta_Fumetti"));
    QFile(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti/Albi rari_Foto_1.jpg")))
        .open(QIODevice::WriteOnly);

    Clic(m_ambiente->finestre().frmAvvio(), "btnApri");
    Seleziona(elenco(), QStringLiteral("Albi rari.fum"));
    const Messaggio domanda = Messaggio::conferma(
        "Si sta per eliminare la raccolta di fumetti selezionata. Si ricorda che il file "
        "eliminato non potrà essere recuperato.\r\n\r\nSi conferma l'eliminazione dell'archivio?");
    // The next question is answered No, so this press deletes nothing and the row stays current.
    Messaggi::impostaRispostaSuccessiva(QMessageBox::No);
    Clic(elenco(), "btnElimina");
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{domanda});
    QVERIFY(QFile::exists(m_ambiente->percorso(QStringLiteral("Albi rari.fum"))));
    // Both collections are still listed after the refusal.
    QCOMPARE(Voci(elenco()).size(), 2);
    auto* lista = elenco()->findChild<QListView*>(QStringLiteral("lstFiles"));
    QCOMPARE(lista->currentIndex().data().toString(), QStringLiteral("Albi rari.fum"));

    // On this second press the file is deleted; the question is checked again together with its
    // default button.
    Clic(elenco(), "btnElimina");
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 2);
    QCOMPARE(Messaggio::da(mostrati[0]), domanda);
    // What cannot be undone is not done by a bare Enter.
    QCOMPARE(mostrati[0].predefinito, QMessageBox::No);
    QCOMPARE(Messaggio::da(mostrati[1]),
             Messaggio::informazione("La raccolta di fumetti è stata eliminata con successo."));
    QVERIFY(!QFile::exists(m_ambiente->percorso(QStringLiteral("Albi rari.fum"))));
    // Deletion removes only the .fum file; its photos stay in Raccolta_Fumetti.
    QVERIFY(QFile::exists(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti/Albi rari_Foto_1.jpg"))));
    QCOMPARE(Voci(elenco()), QStringList{"Altra.fum"});
    // The count label is updated at once, without reopening the list.
    QCOMPARE(elenco()->findChild<QLabel*>(QStringLiteral("lblCreati"))->text(),
             QStringLiteral("Sono state create 1 raccolte di fumetti."));
}

void TstRaccolte::eliminazioneNonRiuscita()
{
    // The file turned into a folder behind the list's back: it cannot be
    // deleted, and the user is told why.
    m_ambiente->raccolta(QStringLiteral("Bloccata"), {});
    Clic(m_ambiente->finestre().frmAvvio(), "btnApri");
    Seleziona(elenco(), QStringLiteral("Bloccata.fum"));
    // The chosen file is replaced by a non-empty folder after the list was filled, so removing it
    // fails.
    QFile::remove(m_ambiente->percorso(QStringLiteral("Bloccata.fum")));
    QDir(m_ambiente->percorso(QString())).mkpath(QStringLiteral("Bloccata.fum/dentro"));

    Clic(elenco(), "btnElimina");
    const QList<Messaggio> mostrati = Ambiente::messaggi();
    QCOMPARE(mostrati.size(), 2);
    QCOMPARE(mostrati[0].tipo, Messaggi::Tipo::Conferma);
    QCOMPARE(mostrati[1].tipo, Messaggi::Tipo::Avviso);
    // The failure warning comes with Ok and Annulla buttons, and its text names the file.
    QCOMPARE(mostrati[1].pulsanti, Messaggio::OkAnnulla);
    QVERIFY2(mostrati[1].testo.startsWith(
                 QStringLiteral("Attenzione: la raccolta di fumetti non è stata eliminata.")),
             qPrintable(mostrati[1].testo));
    QVERIFY2(mostrati[1].testo.contains(QStringLiteral("Bloccata.fum")), qPrintable(mostrati[1].testo));
    QVERIFY(QFileInfo(m_ambiente->percorso(QStringLiteral("Bloccata.fum"))).isDir());
}

void TstRaccolte::chiusuraSenzaAprire()
{
    m_ambiente->raccolta(QStringLiteral("Albi rari"), {});
    TfrmAvvio* avvio = m_ambiente->finestre().frmAvvio();
    Clic(avvio, "btnApri");
    Seleziona(elenco(), QStringLiteral("Albi rari.fum"));
    // Closing the list with a row chosen opens nothing and brings back the start window.
    elenco()->close();
    QVERIFY(avvio->isVisible());
    QVERIFY(!m_ambiente->finestre().frmFumetti()->isVisible());

    // imgApri opens the list too, and Annulla leaves it the same way.
    Clic(avvio, "imgApri");
    Clic(elenco(), "btnAnnulla");
    QVERIFY(avvio->isVisible());
    QVERIFY(!m_ambiente->finestre().frmFumetti()->isVisible());
}

void TstRaccolte::cliElencaECrea()
{
    const QString cartella = m_ambiente->percorso(QString());
    // Runs the command-line program on this test's folder and waits for it; returns the exit code
    // and standard output, and puts standard error in the optional string.
    auto cli = [&](const QStringList& argomenti, QString* errori = nullptr) {
        QProcess processo;
        processo.start(QStringLiteral(ALBOGRAFO_CLI), QStringList{"--cartella", cartella} + argomenti);
        // waitForFinished uses Qt's default timeout of 30 seconds.
        processo.waitForFinished();
        if (errori)
            *errori = QString::fromUtf8(processo.readAllStandardError());
        return qMakePair(processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()));
    };
    // "  Zeta " is trimmed as in the window, and success gives exit code 0.
    QCOMPARE(cli({"crea", "  Zeta "}).first, 0);
    QCOMPARE(cli({"crea", "alfa"}).first, 0);
    QString errori;
    // "zeta" clashes with Zeta despite the case; failure gives exit code 1 with the reason on
    // standard error.
    QCOMPARE(cli({"crea", "zeta"}, &errori).first, 1);
    QVERIFY(errori.contains(QStringLiteral("già stato utilizzato")));
    QCOMPARE(cli({"crea", "a/b"}, &errori).first, 1);
    QVERIFY(errori.contains(QStringLiteral("non può contenere")));
    // elenca prints the names without .fum, one per line, in the same order as the window, which
    // ignores case.
    QCOMPARE(cli({"elenca"}), qMakePair(0, QStringLiteral("alfa\nZeta\n")));
}

ALBOGRAFO_GUI_TEST_MAIN(TstRaccolte)
#include "tst_raccolte.moc"
