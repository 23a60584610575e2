#include "support/Ambiente.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

const QList<DialoghiFile::Filtro> FiltriFoto = {
    {QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)"), {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}},
    {QStringLiteral("Immagine Bitmap (*.bmp)"), {QStringLiteral("*.bmp")}},
};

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
    void modaleConPilota();
    void modaleSenzaPilota();

private:
    std::unique_ptr<Ambiente> m_ambiente;
};

void TstDialoghi::initTestCase()
{
    Applicazione::caricaTraduzioni();
}

void TstDialoghi::init()
{
    m_ambiente = std::make_unique<Ambiente>();
}

void TstDialoghi::cleanup()
{
    m_ambiente.reset();
}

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
    DialoghiFile::impostaSceltaSuccessiva(QStringLiteral("/tmp/Copertina"));
    DialoghiFile::impostaSceltaSuccessiva(QString());
    QCOMPARE(DialoghiFile::salva(nullptr, QStringLiteral("dlgSalva"), QStringLiteral("Salva"), FiltriFoto,
                                 QStringLiteral("jpg"), QStringLiteral("Foto.jpg")),
             QStringLiteral("/tmp/Copertina.jpg"));
    QCOMPARE(DialoghiFile::apri(nullptr, QStringLiteral("dlgApri"), QStringLiteral("Apri"), FiltriFoto,
                                QStringLiteral("JPG")),
             QString());
    // Nothing set in advance is a cancel too.
    QCOMPARE(DialoghiFile::apri(nullptr, QStringLiteral("dlgAncora"), QStringLiteral("Ancora"), {}),
             QString());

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
    QVERIFY(DialoghiFile::prendiRichieste().isEmpty());
}

void TstDialoghi::dialogoApri()
{
    const auto dialogo = DialoghiFile::prepara(nullptr, {DialoghiFile::Tipo::Apri, QStringLiteral("dlgFile"),
                                                         QStringLiteral("Scegliere una foto"), FiltriFoto,
                                                         QStringLiteral("JPG"), QString()});
    QCOMPARE(dialogo->objectName(), QStringLiteral("dlgFile"));
    QCOMPARE(dialogo->windowTitle(), QStringLiteral("Scegliere una foto"));
    QCOMPARE(dialogo->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialogo->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(dialogo->defaultSuffix(), QStringLiteral("JPG"));
    QVERIFY(dialogo->testOption(QFileDialog::DontUseNativeDialog));

    // The user reads the descriptions as they are written; the dialog lets
    // through the patterns, the first filter being selected.
    auto* tipi = dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(tipi);
    QCOMPARE(Voci(tipi), (QStringList{"Immagine JPEG (*.jpg; *.jpeg)", "Immagine Bitmap (*.bmp)"}));
    QCOMPARE(tipi->currentIndex(), 0);
    auto* modello = dialogo->findChild<QFileSystemModel*>();
    QVERIFY(modello);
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
                                        QStringLiteral("Foto.jpg")});
    QCOMPARE(dialogo->objectName(), QStringLiteral("dlgSalvaFile"));
    QCOMPARE(dialogo->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialogo->fileMode(), QFileDialog::AnyFile);
    QCOMPARE(dialogo->defaultSuffix(), QStringLiteral("jpg"));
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
                                        QString()});
    QCOMPARE(Voci(dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))),
             QStringList{"Tutti i file (*.*)"});
    QCOMPARE(dialogo->findChild<QFileSystemModel*>()->nameFilters(), QStringList{"*"});
    QVERIFY(dialogo->defaultSuffix().isEmpty());
}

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
                  QStringLiteral("Elenco.xlsx")});
    // As the user picks a filter from the list.
    auto* tipi = dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    tipi->setCurrentIndex(filtro);
    emit tipi->activated(filtro);
    emit tipi->textActivated(tipi->currentText());
    QCOMPARE(dialogo->defaultSuffix(), estensione);
}

void TstDialoghi::modaleConPilota()
{
    QWidget proprietario;
    auto* finestra = new QDialog(&proprietario);
    finestra->setObjectName(QStringLiteral("frmProva"));
    finestra->setWindowState(Qt::WindowMaximized);
    bool pilotato = false;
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
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{"frmProva"});
}

void TstDialoghi::modaleSenzaPilota()
{
    // Without a pilot, or with one that leaves it open, the window is closed
    // as if the user had closed it.
    QDialog prima;
    prima.setObjectName(QStringLiteral("frmPrima"));
    QCOMPARE(FinestreModali::esegui(prima), int(QDialog::Rejected));
    QVERIFY(!prima.isVisible());
    QDialog seconda;
    seconda.setObjectName(QStringLiteral("frmSeconda"));
    FinestreModali::impostaPilotaSuccessivo([](QDialog&) {});
    QCOMPARE(FinestreModali::esegui(seconda), int(QDialog::Rejected));
    QVERIFY(!seconda.isVisible());
    QCOMPARE(FinestreModali::prendiAperte(), (QStringList{"frmPrima", "frmSeconda"}));
    QVERIFY(FinestreModali::prendiAperte().isEmpty());
}

ALBOGRAFO_GUI_TEST_MAIN(TstDialoghi)
#include "tst_dialoghi.moc"
