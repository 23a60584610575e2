/*
 * Tests DialoghiFile, which builds the program's open and save dialogs, and FinestreModali, which
 * runs modal windows. In these tests neither waits for a user. impostaSceltaSuccessiva queues, in
 * order, the answers of the next file dialogs, and prendiRichieste returns the requests recorded
 * since and empties them. impostaPilotaSuccessivo hands a function that drives the next modal
 * window, and prendiAperte returns the names of the windows run and empties them. prepara builds
 * the real QFileDialog from a Richiesta, so the test can inspect its widgets.
 */
#include "support/Ambiente.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// Two filters, the first with two patterns, used to check that the description the user reads and
// the patterns the dialog applies are kept apart.
const QList<DialoghiFile::Filtro> FiltriFoto = {
    {QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)"), {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}},
    {QStringLiteral("Immagine Bitmap (*.bmp)"), {QStringLiteral("*.bmp")}},
};

// The texts of the combo's items in order, to compare against the filter descriptions.
QStringList Voci(const QComboBox* combo)
{
    QStringList voci;
    for (int i = 0; i < combo->count(); ++i)
        voci << combo->itemText(i);
    return voci;
}

} // namespace

// The file-dialog service and the runner of modal windows.
class TstDialoghi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void estensione_data();
    void estensione();
    void provaRegistraERisponde();
    void dialogoApri();
    void dialogoSalva();
    void filtroTuttiIFile();
    void estensioneDelFiltro_data();
    void estensioneDelFiltro();
    void cartellaIniziale_data();
    void cartellaIniziale();
    void cartellaRicordata();
    void messaggioDivisibile_data();
    void messaggioDivisibile();
    void modaleConPilota();
    void modaleSenzaPilota();

private:
    std::unique_ptr<Ambiente> m_ambiente;
};

void TstDialoghi::initTestCase()
{
    // Loaded once for the whole run, so the dialog buttons read in Italian, as dialogoApri and
    // dialogoSalva expect.
    Applicazione::caricaTraduzioni();
}

void TstDialoghi::init()
{
    // A fresh Ambiente for each test, destroyed again in cleanup.
    m_ambiente = std::make_unique<Ambiente>();
}

void TstDialoghi::cleanup()
{
    m_ambiente.reset();
}

// conEstensione adds the rule's extension only when the file name has none. A dot in a folder name
// does not count, a different extension already present is kept, the rule's case is kept, and an
// empty rule leaves the name as it is.
void TstDialoghi::estensione_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("estensione");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("no extension") << "/tmp/Copertina"
                                  << "jpg"
                                  << "/tmp/Copertina.jpg";
    QTest::newRow("upper case rule") << "foto"
                                     << "JPG"
                                     << "foto.JPG";
    QTest::newRow("has one") << "/tmp/Copertina.jpeg"
                             << "jpg"
                             << "/tmp/Copertina.jpeg";
    QTest::newRow("another one") << "/tmp/Copertina.bmp"
                                 << "jpg"
                                 << "/tmp/Copertina.bmp";
    QTest::newRow("dot in the folder only") << "/tmp/foto.2024/Copertina"
                                            << "jpg"
                                            << "/tmp/foto.2024/Copertina.jpg";
    QTest::newRow("no rule") << "/tmp/Copertina"
                             << ""
                             << "/tmp/Copertina";
}

void TstDialoghi::estensione()
{
    QFETCH(QString, nome);
    QFETCH(QString, estensione);
    QFETCH(QString, atteso);
    QCOMPARE(DialoghiFile::conEstensione(nome, estensione), atteso);
}

void TstDialoghi::provaRegistraERisponde()
{
    // Two answers queued in order: the save dialog gets "/tmp/Copertina", and the open dialog gets
    // an empty string, which reads as a cancel.
    DialoghiFile::impostaSceltaSuccessiva(QStringLiteral("/tmp/Copertina"));
    DialoghiFile::impostaSceltaSuccessiva(QString());
    // The answer has no extension, so the rule jpg is added and the result is /tmp/Copertina.jpg.
    QCOMPARE(DialoghiFile::salva(nullptr, QStringLiteral("dlgSalva"), QStringLiteral("Salva"), FiltriFoto,
                                 QStringLiteral("jpg"), QStringLiteral("Foto.jpg")),
             QStringLiteral("/tmp/Copertina.jpg"));
    QCOMPARE(DialoghiFile::apri(nullptr, QStringLiteral("dlgApri"), QStringLiteral("Apri"), FiltriFoto,
                                QStringLiteral("JPG")),
             QString());
    // Nothing set in advance is a cancel too.
    QCOMPARE(DialoghiFile::apri(nullptr, QStringLiteral("dlgAncora"), QStringLiteral("Ancora"), {}),
             QString());

    // Every call is recorded, cancelled or not, in the order made, with its kind, name, title,
    // filters, proposed name and extension.
    const QList<DialoghiFile::Richiesta> richieste = DialoghiFile::prendiRichieste();
    QCOMPARE(richieste.size(), 3);
    QCOMPARE(richieste[0].tipo, DialoghiFile::Tipo::Salva);
    QCOMPARE(richieste[0].nome, QStringLiteral("dlgSalva"));
    QCOMPARE(richieste[0].titolo, QStringLiteral("Salva"));
    QCOMPARE(richieste[0].filtri.size(), 2);
    QCOMPARE(richieste[0].filtri[1].descrizione, QStringLiteral("Immagine Bitmap (*.bmp)"));
    QCOMPARE(richieste[0].nomeProposto, QStringLiteral("Foto.jpg"));
    QCOMPARE(richieste[1].tipo, DialoghiFile::Tipo::Apri);
    QCOMPARE(richieste[1].estensione, QStringLiteral("JPG"));
    QCOMPARE(richieste[2].titolo, QStringLiteral("Ancora"));
    // Taking the requests empties them, so a second call finds nothing.
    QVERIFY(DialoghiFile::prendiRichieste().isEmpty());
}

void TstDialoghi::dialogoApri()
{
    // The fields of Richiesta, in order: kind, object name, title, filters, default extension,
    // proposed name and starting folder.
    const auto dialogo = DialoghiFile::prepara(nullptr, {DialoghiFile::Tipo::Apri, QStringLiteral("dlgFile"),
                                                         QStringLiteral("Scegliere una foto"), FiltriFoto,
                                                         QStringLiteral("JPG"), QString(), QString()});
    QCOMPARE(dialogo->objectName(), QStringLiteral("dlgFile"));
    QCOMPARE(dialogo->windowTitle(), QStringLiteral("Scegliere una foto"));
    QCOMPARE(dialogo->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialogo->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(dialogo->defaultSuffix(), QStringLiteral("JPG"));
    // The dialog Qt draws itself, not the platform's, which is what lets its child widgets be
    // found by name below.
    QVERIFY(dialogo->testOption(QFileDialog::DontUseNativeDialog));

    // The user reads the descriptions as they are written; the dialog lets
    // through the patterns, the first filter being selected.
    auto* tipi = dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(tipi);
    QCOMPARE(Voci(tipi), (QStringList{"Immagine JPEG (*.jpg; *.jpeg)", "Immagine Bitmap (*.bmp)"}));
    QCOMPARE(tipi->currentIndex(), 0);
    auto* modello = dialogo->findChild<QFileSystemModel*>();
    QVERIFY(modello);
    // Only the selected filter's patterns reach the file model. Selecting the second filter
    // replaces *.jpg and *.jpeg with *.bmp.
    QCOMPARE(modello->nameFilters(), (QStringList{"*.jpg", "*.jpeg"}));
    dialogo->selectNameFilter(dialogo->nameFilters().at(1));
    QCOMPARE(modello->nameFilters(), QStringList{"*.bmp"});

    // In Italian.
    auto* pulsanti = dialogo->findChild<QDialogButtonBox*>();
    QVERIFY(pulsanti);
    QCOMPARE(pulsanti->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
}

void TstDialoghi::dialogoSalva()
{
    const auto dialogo =
        DialoghiFile::prepara(nullptr, {DialoghiFile::Tipo::Salva,
                                        QStringLiteral("dlgSalvaFile"),
                                        QStringLiteral("Salvare la foto"),
                                        {{QStringLiteral("File Jpeg (*.jpg)"), {QStringLiteral("*.jpg")}}},
                                        QStringLiteral("jpg"),
                                        QStringLiteral("Foto.jpg"),
                                        QString()});
    QCOMPARE(dialogo->objectName(), QStringLiteral("dlgSalvaFile"));
    QCOMPARE(dialogo->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialogo->fileMode(), QFileDialog::AnyFile);
    QCOMPARE(dialogo->defaultSuffix(), QStringLiteral("jpg"));
    // Saving over an existing file is left to be confirmed by the user.
    QVERIFY(!dialogo->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
             QStringLiteral("Foto.jpg"));
    QVERIFY(dialogo->minimumSize() != dialogo->maximumSize()); // it can be resized
    QCOMPARE(Voci(dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))),
             QStringList{"File Jpeg (*.jpg)"});
    QCOMPARE(dialogo->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->text(),
             QStringLiteral("&Salva"));
}

void TstDialoghi::filtroTuttiIFile()
{
    // "*.*" in the description, but files without a dot are shown as well.
    const auto dialogo =
        DialoghiFile::prepara(nullptr, {DialoghiFile::Tipo::Apri,
                                        QStringLiteral("dlgFile"),
                                        QStringLiteral("Allegare"),
                                        {{QStringLiteral("Tutti i file (*.*)"), {QStringLiteral("*")}}},
                                        QString(),
                                        QString(),
                                        QString()});
    QCOMPARE(Voci(dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))),
             QStringList{"Tutti i file (*.*)"});
    // The description says *.* but the pattern is *, so names without a dot stay visible; with no
    // extension given, no default suffix is set.
    QCOMPARE(dialogo->findChild<QFileSystemModel*>()->nameFilters(), QStringList{"*"});
    QVERIFY(dialogo->defaultSuffix().isEmpty());
}

// Each row pairs the filter the user picks with the default suffix expected after the pick. A
// filter's first pattern gives the suffix, so *.jpg and *.jpeg give jpg, while the catch-all *
// leaves the request's own xlsx in place.
void TstDialoghi::estensioneDelFiltro_data()
{
    QTest::addColumn<int>("filtro"); // the one the user picks
    QTest::addColumn<QString>("estensione");
    QTest::newRow("cartella di lavoro") << 0 << "xlsx";
    QTest::newRow("CSV") << 1 << "csv";
    QTest::newRow("JPEG, più schemi") << 2 << "jpg";
    QTest::newRow("tutti i file") << 3 << "xlsx";
}

void TstDialoghi::estensioneDelFiltro()
{
    QFETCH(int, filtro);
    QFETCH(QString, estensione);
    const auto dialogo = DialoghiFile::prepara(
        nullptr, {DialoghiFile::Tipo::Salva,
                  QStringLiteral("dlgSalvaFile"),
                  QStringLiteral("Salvare"),
                  {{QStringLiteral("Cartella di lavoro Excel (*.xlsx)"), {QStringLiteral("*.xlsx")}},
                   {QStringLiteral("CSV UTF-8 (*.csv)"), {QStringLiteral("*.csv")}},
                   FiltriFoto.first(),
                   {QStringLiteral("Tutti i file (*.*)"), {QStringLiteral("*")}}},
                  QStringLiteral("xlsx"),
                  QStringLiteral("Elenco.xlsx"),
                  QString()});
    // As the user picks a filter from the list.
    auto* tipi = dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // setCurrentIndex alone emits neither activated signal, since these follow only a user's
    // choice; both are emitted by hand so the dialog reacts as it would to a real pick.
    tipi->setCurrentIndex(filtro);
    emit tipi->activated(filtro);
    emit tipi->textActivated(tipi->currentText());
    QCOMPARE(dialogo->defaultSuffix(), estensione);
}

void TstDialoghi::cartellaIniziale_data()
{
    // With the named folders present and with them absent; when they are absent the request must
    // fall back to the home folder.
    QTest::addColumn<bool>("esistono"); // the user's own folders
    QTest::newRow("the user's folders") << true;
    QTest::newRow("named but missing: home") << false;
}

void TstDialoghi::cartellaIniziale()
{
    QFETCH(bool, esistono);
    // The desktop names the user's folders in its own file, read afresh on
    // every request.
    QTemporaryDir casa;
    const QString immagini = casa.filePath(QStringLiteral("Le mie immagini"));
    const QString documenti = casa.filePath(QStringLiteral("I miei documenti"));
    QVERIFY(QDir().mkpath(casa.filePath(QStringLiteral("config"))));
    QFile cartelle(casa.filePath(QStringLiteral("config/user-dirs.dirs")));
    QVERIFY(cartelle.open(QIODevice::WriteOnly));
    // A user-dirs.dirs file in a temporary config folder names the pictures and documents folders.
    cartelle.write(QStringLiteral("XDG_PICTURES_DIR=\"%1\"\nXDG_DOCUMENTS_DIR=\"%2\"\n")
                       .arg(immagini, documenti)
                       .toUtf8());
    cartelle.close();
    if (esistono) {
        QVERIFY(QDir().mkpath(immagini));
        QVERIFY(QDir().mkpath(documenti));
    }
    const QByteArray prima = qgetenv("XDG_CONFIG_HOME");
    // Points at the temporary config only while the four requests are made, then restores the
    // earlier value, since the folders are read anew on every request.
    qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toLocal8Bit());
    DialoghiFile::apri(nullptr, QStringLiteral("dlgFoto"), QString(), FiltriFoto, QString(),
                       DialoghiFile::Cartella::Immagini);
    DialoghiFile::salva(nullptr, QStringLiteral("dlgFoto"), QString(), FiltriFoto, QString(),
                        QStringLiteral("Foto.jpg"), DialoghiFile::Cartella::Immagini);
    DialoghiFile::apri(nullptr, QStringLiteral("dlgAllegato"), QString(), {}, QString(),
                       DialoghiFile::Cartella::Documenti);
    // No Cartella is given, so the request's folder stays empty and the dialog's start is left to
    // Qt.
    DialoghiFile::apri(nullptr, QStringLiteral("dlgAltro"), QString(), {});
    qputenv("XDG_CONFIG_HOME", prima);

    const QList<DialoghiFile::Richiesta> richieste = DialoghiFile::prendiRichieste();
    QCOMPARE(richieste.size(), 4);
    // An Immagini request starts in the pictures folder whether it opens or saves, and a Documenti
    // request starts in the documents folder; a folder named but not present gives the home
    // folder.
    QCOMPARE(richieste[0].cartella, esistono ? immagini : QDir::homePath());
    QCOMPARE(richieste[1].cartella, esistono ? immagini : QDir::homePath());
    QCOMPARE(richieste[2].cartella, esistono ? documenti : QDir::homePath());
    QVERIFY(richieste[3].cartella.isEmpty()); // a dialog of no kind: Qt's choice
}

void TstDialoghi::cartellaRicordata()
{
    QTemporaryDir altrove;
    const QString foto = altrove.filePath(QStringLiteral("Scansioni"));
    const QString carte = altrove.filePath(QStringLiteral("Manuali"));
    // Queues one answer, opens a dialog of the given kind and returns the folder that dialog was
    // given to start in.
    const auto chiedi = [](DialoghiFile::Cartella cartella, const QString& risposta) {
        DialoghiFile::impostaSceltaSuccessiva(risposta);
        DialoghiFile::apri(nullptr, QStringLiteral("dlgFile"), QString(), {}, QString(), cartella);
        return DialoghiFile::prendiRichieste().value(0).cartella;
    };
    // The answer is a file under foto, so later Immagini dialogs must start in foto, the file's
    // folder, and not at the file itself.
    const QString inizialeFoto = chiedi(DialoghiFile::Cartella::Immagini, foto + QStringLiteral("/a.jpg"));
    const QString inizialeCarte = chiedi(DialoghiFile::Cartella::Documenti, QString()); // cancelled
    QVERIFY(!inizialeFoto.isEmpty());
    // Before any choice, the start folder is some folder other than foto.
    QVERIFY(inizialeFoto != foto);
    // Each kind opens where its last file was chosen; a cancel moves nothing.
    QCOMPARE(chiedi(DialoghiFile::Cartella::Immagini, QString()), foto);
    // Still the earlier start, because the previous Documenti dialog was cancelled; only the next
    // Documenti dialog moves to carte.
    QCOMPARE(chiedi(DialoghiFile::Cartella::Documenti, carte + QStringLiteral("/b.pdf")), inizialeCarte);
    QCOMPARE(chiedi(DialoghiFile::Cartella::Immagini, QString()), foto);
    QCOMPARE(chiedi(DialoghiFile::Cartella::Documenti, QString()), carte);
    // A file saved counts as much as one opened.
    DialoghiFile::impostaSceltaSuccessiva(carte + QStringLiteral("/Foto"));
    // The save answer is a file in carte, so the next Immagini dialog starts in carte even though
    // the file was saved, not opened.
    DialoghiFile::salva(nullptr, QStringLiteral("dlgSalvaFile"), QString(), FiltriFoto, QStringLiteral("jpg"),
                        QStringLiteral("Foto.jpg"), DialoghiFile::Cartella::Immagini);
    // Discards the save request, so that chiedi reads its own request at index 0.
    DialoghiFile::prendiRichieste();
    QCOMPARE(chiedi(DialoghiFile::Cartella::Immagini, QString()), carte);
    // A dialog of no kind neither uses nor moves them.
    QVERIFY(chiedi(DialoghiFile::Cartella::Nessuna, foto + QStringLiteral("/c.txt")).isEmpty());
    // Still carte, after a Nessuna choice under foto.
    QCOMPARE(chiedi(DialoghiFile::Cartella::Immagini, QString()), carte);

    // The dialog the user sees opens in that folder.
    QVERIFY(QDir().mkpath(foto));
    DialoghiFile::Richiesta richiesta{DialoghiFile::Tipo::Apri,
                                      QStringLiteral("dlgFile"),
                                      QString(),
                                      FiltriFoto,
                                      QString(),
                                      QString(),
                                      foto};
    // prepara opens both kinds in the request's folder, and a save dialog also fills its name box
    // with the proposed name.
    QCOMPARE(DialoghiFile::prepara(nullptr, richiesta)->directory().absolutePath(), foto);
    richiesta.tipo = DialoghiFile::Tipo::Salva;
    richiesta.nomeProposto = QStringLiteral("Foto.jpg");
    const auto salva = DialoghiFile::prepara(nullptr, richiesta);
    QCOMPARE(salva->directory().absolutePath(), foto);
    QCOMPARE(salva->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
             QStringLiteral("Foto.jpg"));
}

// divisibile puts a zero-width space into each unbroken run longer than 40 characters, so a long
// message can wrap. A run of 41 becomes 40, the space, then 1. Spaces and line breaks end a run,
// while the quote counts as part of one. In the long-name row the quote plus 39 x's make 40, then
// come 40 x's, then the last 21 x's with the closing quote.
void TstDialoghi::messaggioDivisibile_data()
{
    // A name of 100 x's, and z, the zero-width space that divisibile inserts.
    const QString nome(100, QLatin1Char('x'));
    const QString z(QChar(0x200B));
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("words: as they are") << "Attenzione: il nome della raccolta non è valido."
                                        << "Attenzione: il nome della raccolta non è valido.";
    QTest::newRow("a run of a line: as it is")
        << QString(40, QLatin1Char('a')) << QString(40, QLatin1Char('a'));
    QTest::newRow("one more: broken once")
        << QString(41, QLatin1Char('a')) << QString(40, QLatin1Char('a')) + z + QStringLiteral("a");
    QTest::newRow("long name among words")
        << QStringLiteral("Raccolta \"") + nome + QStringLiteral("\" creata.")
        << QStringLiteral("Raccolta \"") + nome.left(39) + z + nome.mid(39, 40) + z + nome.mid(79) +
               QStringLiteral("\" creata.");
    QTest::newRow("line breaks end a run")
        << QString(30, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(30, QLatin1Char('b'))
        << QString(30, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(30, QLatin1Char('b'));
    // A character beyond the first plane counts once and is never split.
    QString emoji;
    // 41 characters take 82 UTF-16 units, so the space goes after the 40th character, at unit 80,
    // and no pair is split.
    for (int i = 0; i < 41; ++i)
        emoji += QStringLiteral("😀");
    QTest::newRow("pairs of halves") << emoji << emoji.left(80) + z + emoji.mid(80);
}

void TstDialoghi::messaggioDivisibile()
{
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QCOMPARE(Messaggi::divisibile(testo), atteso);
}

void TstDialoghi::modaleConPilota()
{
    QWidget proprietario;
    auto* finestra = new QDialog(&proprietario);
    finestra->setObjectName(QStringLiteral("frmProva"));
    finestra->setWindowState(Qt::WindowMaximized);
    bool pilotato = false;
    // The pilot runs once the window is visible, modal and maximized to the screen's available
    // area; accepting it ends esegui with Accepted.
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& aperta) {
        pilotato = true;
        QCOMPARE(&aperta, finestra);
        QVERIFY(aperta.isVisible());
        QVERIFY(aperta.isModal());
        QCOMPARE(aperta.geometry(), aperta.screen()->availableGeometry());
        aperta.accept();
    });
    QCOMPARE(FinestreModali::esegui(*finestra), int(QDialog::Accepted));
    QVERIFY(pilotato);
    QVERIFY(!finestra->isVisible());
    // The names of the windows run, which are emptied once read.
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{"frmProva"});
}

void TstDialoghi::modaleSenzaPilota()
{
    // Without a pilot, or with one that leaves it open, the window is closed
    // as if the user had closed it.
    QDialog prima;
    prima.setObjectName(QStringLiteral("frmPrima"));
    // With no pilot the window is rejected and ends hidden.
    QCOMPARE(FinestreModali::esegui(prima), int(QDialog::Rejected));
    QVERIFY(!prima.isVisible());
    QDialog seconda;
    seconda.setObjectName(QStringLiteral("frmSeconda"));
    // A pilot that leaves the window open still ends in Rejected.
    FinestreModali::impostaPilotaSuccessivo([](QDialog&) {});
    QCOMPARE(FinestreModali::esegui(seconda), int(QDialog::Rejected));
    QVERIFY(!seconda.isVisible());
    // Both windows are listed in the order run, and reading the list empties it.
    QCOMPARE(FinestreModali::prendiAperte(), (QStringList{"frmPrima", "frmSeconda"}));
    QVERIFY(FinestreModali::prendiAperte().isEmpty());
}

ALBOGRAFO_GUI_TEST_MAIN(TstDialoghi)
#include "tst_dialoghi.moc"
