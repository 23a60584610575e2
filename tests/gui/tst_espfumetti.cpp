/*
 * A Qt Test suite for the comics export window, TfrmExpFumetti, run against collection files that
 * an Ambiente builds in its own folder. Each test opens the window with apri, which shows it and
 * waits for its background reading. It then clicks, types or hovers, and checks the grid model,
 * the files on disk, the messages Ambiente recorded and the URLs Desktop collected. Answers to
 * message boxes and file dialogs are queued before the click that raises them. Slots connected to
 * the avanzamento signal inspect or stop the window in the middle of a job. Expected files are
 * rebuilt with Esportazione's writers from the same model, through Atteso, and compared byte for
 * byte.
 */
#include "core/output/Esportazione.h"
#include "core/output/ModelloEsportazione.h"
#include "gui/editor/Fumetti.h"
#include "gui/output/ExpFumetti.h"
#include "gui/output/GrigliaEsportazione.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Pulsante.h"
#include "support/Ambiente.h"
#include "support/Desktop.h"
#include "support/FileProva.h"
#include "support/SenzaPrivilegi.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QThreadPool>
#include <QTimer>

#include <functional>

namespace {

using Risposte = QList<QMessageBox::StandardButton>;

// Expected description of one grid column: its object name, header text, pixel width, and whether
// typing into it leaves the cell as it was.
struct Colonna
{
    const char* nome;
    const char* intestazione;
    int larghezza;
    bool solaLettura;
};

// Each entry's position is the model column it describes. More entries than
// ModelloEsportazione::Colonne would not compile, and colonne checks that the model's column count
// equals this size.
constexpr Colonna Colonne[ModelloEsportazione::Colonne] = {
    {"colNum", "N.", 60, true},
    {"colTitolo", "Titolo fumetto", 300, true},
    {"colNumero", "Numero albo", 160, false},
    {"colAutore", "Autore", 250, true},
    {"colNazione", "Nazione", 250, true},
    {"colData", "Data pubblicazione", 180, true},
    {"colEditore", "Casa editrice", 250, true},
    {"colCitta", "Città pubblicazione", 250, true},
    {"colDirettore", "Direttore", 250, false},
    {"colGenere", "Genere", 250, true},
    {"colDisegnatore", "Disegnatore", 250, true},
    {"colLingua", "Lingua", 250, true},
    {"colStoria", "Storia narrata", 350, false},
    {"colPersonaggi", "Personaggi", 350, false},
    {"colContenuti", "Contenuti extra", 300, false},
    {"colPosizione", "Posizione su scaffale", 250, false},
    {"colEtichetta", "Codice su etichetta", 180, false},
    {"colFormato", "Formato", 200, false},
    {"colStato", "Stato conservazione", 200, false},
    {"colPagine", "Pagine", 150, false},
    {"colPrezzo", "Prezzo", 150, false},
    {"colGiudizio", "Giudizio", 300, false},
    {"colNote", "Note", 300, false},
    {"colMancante", "Albo mancante", 120, false},
};

// Indices into the model used directly by the tests; they must match the table above, where 1 is
// colTitolo, 2 colNumero, 22 colNote and 23 colMancante.
constexpr int ColTitolo = 1, ColNumero = 2, ColNote = 22, ColMancante = 23;

// Expected messages, compared by value with the list Ambiente::messaggi() returns. Conferma comes
// before every export started from cmdEsporta, and Apertura after a successful one.
const Messaggio Conferma = Messaggio::conferma(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
    "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const Messaggio Apertura = Messaggio::conferma(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
// Built directly so that it carries three buttons. In chiusura, Yes exports and then closes, No
// closes without exporting, and Cancel keeps the window open.
const Messaggio Chiusura{Messaggi::Tipo::Conferma,
                         "Le modifiche apportate alla griglia non sono state esportate.\r\n\r\nSi vuole "
                         "esportarle prima di chiudere?",
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel};
// Its two breaks are each a line feed then a carriage return.
const Messaggio Fallita = Messaggio::semplice(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di Excel non sia "
    "già aperto.");

// What the export writes for the grid as it stands, in Xls or Csv.
QByteArray Atteso(const ModelloEsportazione& modello, Esportazione::Formato formato)
{
    // Writes into memory, so no file is touched. Tests call it after the export, on the same
    // model, so the two byte arrays agree only if the window wrote exactly what Esportazione
    // writes for that grid.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (formato == Esportazione::Formato::Xls)
        Esportazione::scriviXls(modello, buffer);
    else
        Esportazione::scriviCsv(modello, buffer);
    return buffer.data();
}

// The exact HTML cell the Xls output is expected to contain for a text value. Callers pass text
// already trimmed and escaped, such as "&lt;", and search the written file for it.
QString Cella(const QString& testo)
{
    return QStringLiteral("<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">") +
           testo + QStringLiteral("</td>");
}

} // namespace

// QtTest runs the private slots in declaration order, calling init before each one and cleanup
// after it; each _data slot supplies the rows of the slot of the same name.
class TstEspFumetti : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void disposizione_data();
    void disposizione();
    void finestra();
    void colonne_data();
    void colonne();
    void riempimento_data();
    void riempimento();
    void letturaInterrotta();
    void chiusuraDuranteLaLettura();
    void risposte_data();
    void risposte();
    void modificheEsportate_data();
    void modificheEsportate();
    void fallimento_data();
    void fallimento();
    void annullamento_data();
    void annullamento();
    void salvaCome_data();
    void salvaCome();
    void chiusura_data();
    void chiusura();
    void suggerimenti();
    void dallEditor();

private:
    // The export window on a collection file, shown as the program shows it,
    // its grid filled.
    std::unique_ptr<TfrmExpFumetti> apri(const QString& file);
    // Builds a collection named "Molti" with titles "Albo 1" to "Albo n". It is used where the job
    // must report progress before it ends, for example at 1000 of 2500 cards.
    QString albi(int quante) const;
    template <class T> static T* controllo(QWidget& finestra, const char* nome)
    {
        // Returns null when no child has that name or type. Callers dereference the result, so
        // every name used must exist in the window.
        return finestra.findChild<T*>(QString::fromLatin1(nome));
    }
    static void clic(QWidget& finestra, const char* nome)
    {
        // The window's commands are Immagine widgets, so the click goes to the named picture.
        QTest::mouseClick(controllo<Immagine>(finestra, nome), Qt::LeftButton);
    }
    // Types text into a cell and confirms it with Return, as the user does.
    static void scrivi(TfrmExpFumetti& finestra, int riga, int colonna, const QString& testo,
                       bool invio = true);

    // A fresh environment for each test, created in init and dropped in cleanup. m_file is the
    // path of its three-card collection.
    std::unique_ptr<Ambiente> m_ambiente;
    QString m_file;
};

void TstEspFumetti::init()
{
    m_ambiente = std::make_unique<Ambiente>();
    // The middle title carries <, & and > and an accented letter, so the escaping and the encoding
    // of both export formats are exercised.
    m_file =
        m_ambiente->raccolta(QStringLiteral("Albi"), {QStringLiteral("Tex"), QStringLiteral("Città <&> sì"),
                                                      QStringLiteral("Zagor")});
}

void TstEspFumetti::cleanup()
{
    m_ambiente.reset();
}

std::unique_ptr<TfrmExpFumetti> TstEspFumetti::apri(const QString& file)
{
    auto finestra = std::make_unique<TfrmExpFumetti>(nullptr, file);
    Collocazione::mostra(finestra.get());
    // Without this wait the grid could still be empty and cmdEsporta and cmdSalvaCome still
    // disabled when the caller acts, as riempimento shows during reading.
    finestra->attendiLavoro();
    return finestra;
}

QString TstEspFumetti::albi(int quante) const
{
    QStringList titoli;
    // The bounds are inclusive, so albi(1300) yields "Albo 1" to "Albo 1300" and row r holds "Albo
    // r+1", which letturaInterrotta relies on.
    for (int i = 1; i <= quante; ++i)
        titoli << QStringLiteral("Albo %1").arg(i);
    return m_ambiente->raccolta(QStringLiteral("Molti"), titoli);
}

void TstEspFumetti::scrivi(TfrmExpFumetti& finestra, int riga, int colonna, const QString& testo, bool invio)
{
    GrigliaEsportazione* griglia = finestra.griglia();
    const QModelIndex indice = griglia->model()->index(riga, colonna);
    // Making the cell current sends the key below to that cell.
    griglia->setCurrentIndex(indice);
    // Any key opens the cell's editor and goes into it.
    QTest::keyClick(griglia, Qt::Key_Space);
    // For a read-only column no editor opens. The helper then returns without typing, so the cell
    // keeps its value, as colonne expects.
    QWidget* editor = griglia->indexWidget(indice);
    if (!editor)
        return;
    auto* casella = qobject_cast<QLineEdit*>(editor);
    // A failed check here ends only this helper; the calling test goes on.
    QVERIFY(casella);
    casella->setText(testo);
    if (invio) {
        // The editor hands its text over once the key has reached it.
        QTest::keyClick(casella, Qt::Key_Return);
        // Lets the commit and the closing of the editor complete before the check below.
        QCoreApplication::processEvents();
        // With invio false the editor stays open and its text is not yet committed, which
        // modificheEsportate uses to export an edit still in progress.
        QVERIFY(!griglia->indexWidget(indice));
    }
}

void TstEspFumetti::disposizione_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRect>("posto"); // zero size: not fixed by the layout
    QTest::addColumn<bool>("comando");
    QTest::newRow("shpSfondo") << "shpSfondo" << QRect(8, 8, 821, 65) << false;
    // Positions are relative to the panel, not to the window.
    QTest::newRow("imgLogo") << "imgLogo" << QRect(13, 13, 505, 55) << false;
    QTest::newRow("icoHand") << "icoHand" << QRect(528, 32, 31, 25) << false;
    QTest::newRow("cmdEsporta") << "cmdEsporta" << QRect(566, 15, 49, 50) << true;
    QTest::newRow("cmdSalvaCome") << "cmdSalvaCome" << QRect(623, 15, 40, 50) << true;
    QTest::newRow("cmdGuida") << "cmdGuida" << QRect(670, 13, 50, 55) << true;
    QTest::newRow("cmdEsci") << "cmdEsci" << QRect(766, 15, 40, 50) << true;
    QTest::newRow("grdRecords") << "grdRecords" << QRect(8, 80, 821, 409) << false;
    QTest::newRow("shpInfo") << "shpInfo" << QRect(8, 493, 821, 32) << false;
    // The size is left zero, so only panInfo's top-left corner is checked.
    QTest::newRow("panInfo") << "panInfo" << QRect(14, 499, 0, 0) << false;
}

void TstEspFumetti::disposizione()
{
    QFETCH(QString, nome);
    QFETCH(QRect, posto);
    QFETCH(bool, comando);
    TfrmExpFumetti finestra(nullptr, m_file);
    auto* widget = finestra.findChild<QWidget*>(nome);
    QVERIFY(widget);
    // Positions are on the centred panel.
    QWidget* pannello = widget->parentWidget();
    // The panel is fixed at 837 by 533 inside a window that finestra checks is fixed at 862 by
    // 560.
    QCOMPARE(pannello->size(), QSize(837, 533));
    QCOMPARE(pannello->parentWidget(), &finestra);
    QCOMPARE(widget->pos(), posto.topLeft());
    // A zero-sized rectangle in the data means the widget's size is not compared.
    if (!posto.size().isNull())
        QCOMPARE(widget->size(), posto.size());
    QVERIFY(widget->isVisibleTo(&finestra));
    // Command pictures take clicks and show a pointing hand. The others let mouse events through
    // and keep the arrow. Each picture must render its resource at its own size.
    if (auto* immagine = qobject_cast<Immagine*>(widget)) {
        QCOMPARE(immagine->testAttribute(Qt::WA_TransparentForMouseEvents), !comando);
        QCOMPARE(immagine->cursor().shape(), comando ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QVERIFY(!Aspetto::disegnaRisorsa(immagine->risorsa(), immagine->size()).isNull());
    } else {
        // In this table, widgets that are not Immagine are never commands.
        QVERIFY(!comando);
    }
}

void TstEspFumetti::finestra()
{
    TfrmExpFumetti finestra(nullptr, m_file);
    QCOMPARE(finestra.objectName(), QStringLiteral("frmExpFumetti"));
    QCOMPARE(finestra.windowTitle(), QStringLiteral(" Esporta archivio fumetti in Microsoft Excel"));
    QCOMPARE(finestra.minimumSize(), QSize(862, 560));
    QCOMPARE(finestra.maximumSize(), QSize(862, 560));
    // Neither flag may be set, so the title bar offers no close, minimise or maximise button.
    QVERIFY(!(finestra.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    Collocazione::mostra(&finestra);
    finestra.attendiLavoro();
    // Compared after showing: Collocazione::mostra is expected to centre the window on its
    // screen's available area.
    QCOMPARE(finestra.geometry().center(), finestra.screen()->availableGeometry().center());

    auto* info = controllo<QLabel>(finestra, "panInfo");
    QCOMPARE(info->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
    QCOMPARE(info->font().family(), QStringLiteral("Tahoma"));
    // The look as drawn: the solid background, the slate-blue hint bar with
    // white text.
    const QImage immagine = finestra.grab().toImage();
    // Both samples lie in the window's margin, at the top-left and bottom-left corners, outside
    // the panel's shapes.
    QCOMPARE(immagine.pixelColor(2, 2), QColor(0xEE, 0xED, 0xED));
    QCOMPARE(immagine.pixelColor(2, immagine.height() - 3), QColor(0xEE, 0xED, 0xED));
    // The point 2,2 inside the hint bar, mapped to window coordinates so that it can be read from
    // the grabbed image.
    const QPoint barra = controllo<QWidget>(finestra, "shpInfo")->mapTo(&finestra, QPoint(2, 2));
    QCOMPARE(immagine.pixelColor(barra), QColor(0x6A, 0x5A, 0xCD));
    const QRect testo(info->mapTo(&finestra, QPoint(0, 0)), info->size());
    bool bianco = false;
    // Scans only the first 40 pixel columns of the label for any white pixel, since exact glyph
    // positions depend on font rendering.
    for (int x = testo.left(); x < testo.left() + 40 && !bianco; ++x)
        for (int y = testo.top(); y <= testo.bottom() && !bianco; ++y)
            bianco = immagine.pixelColor(x, y) == Qt::white;
    QVERIFY(bianco);
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstEspFumetti::colonne_data()
{
    QTest::addColumn<int>("colonna");
    // One row for each model column, named after the column's object name.
    for (int c = 0; c < ModelloEsportazione::Colonne; ++c)
        QTest::newRow(Colonne[c].nome) << c;
}

void TstEspFumetti::colonne()
{
    QFETCH(int, colonna);
    const Colonna& attesa = Colonne[colonna];
    const auto finestra = apri(m_file);
    GrigliaEsportazione* griglia = finestra->griglia();
    QAbstractItemModel* modello = griglia->model();
    QCOMPARE(modello->columnCount(), ModelloEsportazione::Colonne);
    QCOMPARE(modello->headerData(colonna, Qt::Horizontal).toString(), QString::fromUtf8(attesa.intestazione));
    QCOMPARE(modello->headerData(colonna, Qt::Horizontal, ModelloEsportazione::RuoloNome).toString(),
             QString::fromLatin1(attesa.nome));
    QVERIFY(!griglia->horizontalHeader()->isHidden());
    QCOMPARE(griglia->columnWidth(colonna), attesa.larghezza);

    // Typing in a cell changes that cell only, and only where the column is
    // editable.
    const QString prima = modello->index(1, colonna).data().toString();
    const QString accanto = modello->index(0, colonna).data().toString();
    scrivi(*finestra, 1, colonna, QStringLiteral("nuovo"));
    QCOMPARE(modello->index(1, colonna).data().toString(),
             attesa.solaLettura ? prima : QStringLiteral("nuovo"));
    // Whether or not the column is editable, no editor may remain open on the cell.
    QVERIFY(!griglia->indexWidget(modello->index(1, colonna)));
    QCOMPARE(modello->index(0, colonna).data().toString(), accanto);
}

void TstEspFumetti::riempimento_data()
{
    QTest::addColumn<QStringList>("titoli");
    QTest::addColumn<bool>("cartella"); // a folder where the collection file should be
    QTest::newRow("vuota") << QStringList() << false;
    // The spaces around "Zagor" are expected to be trimmed in the grid.
    QTest::newRow("tre schede") << QStringList{"Tex", "Città <&> sì", "  Zagor  "} << false;
    // A folder replaces the collection file, so reading fails. The grid is expected to stay empty,
    // with no progress report and no message.
    QTest::newRow("illeggibile") << QStringList() << true;
}

void TstEspFumetti::riempimento()
{
    QFETCH(QStringList, titoli);
    QFETCH(bool, cartella);
    QString file = m_ambiente->raccolta(QStringLiteral("Prova"), titoli);
    if (cartella) {
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
    }
    // Read first so the end can prove that filling the grid never writes to the collection.
    const QByteArray contenuto = LeggiFile(file);
    QList<std::pair<qint64, qint64>> passi;
    auto finestra = std::make_unique<TfrmExpFumetti>(nullptr, file);
    // Connected before the window is shown, so every progress report of the reading passes through
    // these checks.
    connect(finestra.get(), &TfrmExpFumetti::avanzamento, this, [&](qint64 fatte, qint64 totale) {
        passi.append({fatte, totale});
        // While the cards are read, nothing can be exported yet.
        QCOMPARE(controllo<QLabel>(*finestra, "lblAvanzamento")->text(),
                 QStringLiteral("Lettura delle schede in corso..."));
        // Closing the window stops the reading: no cancel button.
        auto* annulla = controllo<Pulsante>(*finestra, "btnAnnulla");
        QVERIFY(!annulla->isVisibleTo(annulla->parentWidget()));
        QVERIFY(!controllo<Immagine>(*finestra, "cmdEsporta")->isEnabled());
        QVERIFY(!controllo<Immagine>(*finestra, "cmdSalvaCome")->isEnabled());
        QVERIFY(controllo<Immagine>(*finestra, "cmdEsci")->isEnabled());
    });
    Collocazione::mostra(finestra.get());
    finestra->attendiLavoro();

    ModelloEsportazione* modello = finestra->modello();
    QCOMPARE(modello->rowCount(), titoli.size());
    for (int r = 0; r < titoli.size(); ++r) {
        // Column 0 numbers rows from 1. For these collections the expected album number equals the
        // row number too, and each album is marked not missing.
        QCOMPARE(modello->index(r, 0).data().toString(), QString::number(r + 1));
        QCOMPARE(modello->index(r, ColTitolo).data().toString(), titoli[r].trimmed());
        QCOMPARE(modello->index(r, ColNumero).data().toString(), QString::number(r + 1));
        QCOMPARE(modello->index(r, ColMancante).data().toString(), QStringLiteral("No"));
    }
    // Reports arrive only when the file could be read. A readable empty collection still reports,
    // ending at (0, 0).
    QCOMPARE(passi.isEmpty(), cartella);
    if (!cartella)
        QCOMPARE(passi.last(), std::make_pair(qint64(titoli.size()), qint64(titoli.size())));
    QVERIFY(controllo<Immagine>(*finestra, "cmdEsporta")->isEnabled());
    QVERIFY(controllo<Immagine>(*finestra, "cmdSalvaCome")->isEnabled());
    QVERIFY(!controllo<QWidget>(*finestra, "panAvanzamento")->isVisible());
    // Rows are 21 pixels high, so y 10 falls in row 0 (pixels 0 to 20) and y 31 in row 1 (21 to
    // 41). x 320 lies inside the title column, which spans 60 to 360.
    if (titoli.size() > 1) {
        // Rows 21 high, every other one shaded.
        GrigliaEsportazione* griglia = finestra->griglia();
        QCOMPARE(griglia->rowHeight(0), 21);
        QCOMPARE(griglia->rowHeight(titoli.size() - 1), 21);
        const QImage celle = griglia->viewport()->grab().toImage();
        QCOMPARE(celle.pixelColor(320, 10), QColor(Qt::white));
        QCOMPARE(celle.pixelColor(320, 31), QColor(0xEE, 0xF3, 0xF8));
    }
    QCOMPARE(LeggiFile(file), contenuto);
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstEspFumetti::letturaInterrotta()
{
    // The file is cut short while the window reads it: the reading fails
    // there, silently, and the grid keeps what it read.
    const QString file = albi(1300);
    auto finestra = std::make_unique<TfrmExpFumetti>(nullptr, file);
    bool tagliato = false;
    connect(finestra.get(), &TfrmExpFumetti::avanzamento, this, [&](qint64 fatte, qint64) {
        if (fatte == 1000)
            tagliato = QFile::resize(file, 1010 * qint64(TSchedaFumetto::Dimensione));
    });
    Collocazione::mostra(finestra.get());
    finestra->attendiLavoro();
    QVERIFY(tagliato);
    const int righe = finestra->modello()->rowCount();
    // Any count from 1000 up to but not including 1300 is accepted. In each case the last row must
    // be card n, titled "Albo n".
    QVERIFY2(righe >= 1000 && righe < 1300, qPrintable(QString::number(righe)));
    QCOMPARE(finestra->modello()->index(righe - 1, ColTitolo).data().toString(),
             QStringLiteral("Albo %1").arg(righe));
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstEspFumetti::chiusuraDuranteLaLettura()
{
    const QString file = albi(2500);
    auto finestra = std::make_unique<TfrmExpFumetti>(nullptr, file);
    int passi = 0;
    // The slot ignores the signal's arguments. It clicks cmdEsci from inside the first report,
    // while the reading is still running.
    connect(finestra.get(), &TfrmExpFumetti::avanzamento, this, [&] {
        ++passi;
        clic(*finestra, "cmdEsci");
    });
    Collocazione::mostra(finestra.get());
    finestra->attendiLavoro();
    // The reading stopped at its first report, and the window closed.
    QCOMPARE(passi, 1);
    QVERIFY(!finestra->isVisible());
    // Unlike an interrupted read, closing leaves the grid with no rows.
    QCOMPARE(finestra->modello()->rowCount(), 0);
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstEspFumetti::risposte_data()
{
    QTest::addColumn<Risposte>("risposte");
    QTest::addColumn<bool>("precedente"); // an earlier export is there
    QTest::addColumn<bool>("scritto");
    QTest::addColumn<bool>("aperto");
    // Answers are used in order: the first for Conferma, the second for Apertura, which appears
    // only after a successful write.
    QTest::newRow("no alla conferma") << Risposte{QMessageBox::No} << false << false << false;
    QTest::newRow("no alla conferma, file precedente") << Risposte{QMessageBox::No} << true << false << false;
    QTest::newRow("sì e apri") << Risposte{QMessageBox::Yes, QMessageBox::Yes} << false << true << true;
    QTest::newRow("sì e apri, file precedente")
        << Risposte{QMessageBox::Yes, QMessageBox::Yes} << true << true << true;
    QTest::newRow("sì senza aprire") << Risposte{QMessageBox::Yes, QMessageBox::No} << false << true << false;
}

void TstEspFumetti::risposte()
{
    QFETCH(Risposte, risposte);
    QFETCH(bool, precedente);
    QFETCH(bool, scritto);
    QFETCH(bool, aperto);
    const QString uscita = Esportazione::percorsoPredefinito();
    // The default output is Raccolta_Fumetti.xls in the environment's folder, beside the
    // collection.
    QCOMPARE(uscita, m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti.xls")));
    if (precedente)
        QVERIFY(ScriviFile(uscita, "precedente"));
    const auto finestra = apri(m_file);
    // Collects in aperti the file URLs the window asks to open, so the test can check them.
    Desktop desktop({QStringLiteral("file")});
    for (QMessageBox::StandardButton risposta : risposte)
        Messaggi::impostaRispostaSuccessiva(risposta);
    clic(*finestra, "cmdEsporta");
    finestra->attendiLavoro();

    QList<Messaggio> attesi{Conferma};
    if (scritto)
        attesi.append(Apertura);
    QCOMPARE(Ambiente::messaggi(), attesi);
    if (scritto)
        QCOMPARE(LeggiFile(uscita), Atteso(*finestra->modello(), Esportazione::Formato::Xls));
    else if (precedente)
        QCOMPARE(LeggiFile(uscita), QByteArray("precedente"));
    else
        QVERIFY(!QFile::exists(uscita));
    QCOMPARE(desktop.aperti, aperto ? QList<QUrl>{QUrl::fromLocalFile(uscita)} : QList<QUrl>());
    QVERIFY(finestra->isVisible());
    // The folder holds the collection plus at most the export file: 2 files when an export was
    // written or an earlier one was there, else 1. Any leftover file would break this count.
    QCOMPARE(QDir(m_ambiente->percorso(QString())).entryList(QDir::Files).size(),
             scritto || precedente ? 2 : 1);
}

void TstEspFumetti::modificheEsportate_data()
{
    QTest::addColumn<bool>("invio"); // the edit is still open when the export starts
    QTest::newRow("confermata") << true;
    QTest::newRow("in corso") << false;
}

void TstEspFumetti::modificheEsportate()
{
    QFETCH(bool, invio);
    const QByteArray raccolta = LeggiFile(m_file);
    const auto finestra = apri(m_file);
    // The spaces, angle brackets and ampersand are expected to appear trimmed and escaped in the
    // output.
    scrivi(*finestra, 0, ColNote, QStringLiteral(" Rilegato <dorso> & co. "));
    // Row 2 is Zagor. With invio false the editor is still open when the export starts, and the
    // typed text must still reach both the file and the model.
    scrivi(*finestra, 2, ColNumero, QStringLiteral("99 bis"), invio);
    Messaggi::impostaRispostaSuccessiva(QMessageBox::Yes);
    // Yes to Conferma, No to Apertura, so the written file is not opened.
    Messaggi::impostaRispostaSuccessiva(QMessageBox::No);
    clic(*finestra, "cmdEsporta");
    finestra->attendiLavoro();

    const QByteArray scritto = LeggiFile(Esportazione::percorsoPredefinito());
    QVERIFY(scritto.contains(Cella(QStringLiteral("Rilegato &lt;dorso&gt; &amp; co.")).toLatin1()));
    // The written row starts with the title, so the N. column is not among those exported, as the
    // CSV header expected in salvaCome also shows.
    QVERIFY(scritto.contains(
        ("<tr>" + Cella(QStringLiteral("Zagor")) + Cella(QStringLiteral("99 bis"))).toLatin1()));
    QCOMPARE(finestra->modello()->index(2, ColNumero).data().toString(), QStringLiteral("99 bis"));
    // Edits reach only the export, never the collection file.
    QCOMPARE(LeggiFile(m_file), raccolta);
}

void TstEspFumetti::fallimento_data()
{
    QTest::addColumn<bool>("senzaPrivilegi");
    QTest::newRow("cartella del programma non scrivibile") << true;
    QTest::newRow("una cartella al posto del file") << false;
}

void TstEspFumetti::fallimento()
{
    QFETCH(bool, senzaPrivilegi);
    const QString uscita = Esportazione::percorsoPredefinito();
    const QString dentro = uscita + QStringLiteral("/dentro.txt");
    Desktop desktop({QStringLiteral("file")});
    // Returns a single bool rather than using checks, so it can be passed to SenzaPrivilegi. True
    // means the grid filled with 3 rows, the window stayed open, and exactly Conferma then Fallita
    // were shown.
    const auto esporta = [&] {
        const auto finestra = apri(m_file);
        Messaggi::impostaRispostaSuccessiva(QMessageBox::Yes);
        clic(*finestra, "cmdEsporta");
        finestra->attendiLavoro();
        return finestra->modello()->rowCount() == 3 && finestra->isVisible() &&
               Ambiente::messaggi() == QList<Messaggio>{Conferma, Fallita};
    };
    if (senzaPrivilegi) {
        QVERIFY(ScriviFile(uscita, "precedente"));
        // Anyone may read the folder and its files, only their owner write.
        const QString cartella = m_ambiente->percorso(QString());
        QVERIFY(QFile::setPermissions(cartella, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(uscita, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        // The collection itself stays open to all, so that the grid fills.
        QVERIFY(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                  QFile::WriteOther));
        // The child has only the thread that forks: Qt's pool, which draws
        // large pictures, must start its threads anew there.
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(SenzaPrivilegi(esporta));
        // The export fails and leaves both the earlier file and the folder's file count as they
        // were.
        QCOMPARE(LeggiFile(uscita), QByteArray("precedente"));
        QCOMPARE(QDir(cartella).entryList(QDir::Files).size(), 2);
    } else {
        // A folder stands at the output path, so the export cannot write there; the file inside
        // must be left untouched.
        QVERIFY(QDir().mkdir(uscita));
        QVERIFY(ScriviFile(dentro, "precedente"));
        QVERIFY(esporta());
        QCOMPARE(LeggiFile(dentro), QByteArray("precedente"));
    }
    QVERIFY(desktop.aperti.isEmpty());
}

void TstEspFumetti::annullamento_data()
{
    QTest::addColumn<QString>("uscita"); // empty: the spreadsheet file, through cmdEsporta
    QTest::addColumn<bool>("chiudi");    // the window is closed instead
    QTest::newRow("xls") << QString() << false;
    QTest::newRow("xlsx") << QStringLiteral("Elenco.xlsx") << false;
    QTest::newRow("csv") << QStringLiteral("Elenco.csv") << false;
    QTest::newRow("xls, chiusura") << QString() << true;
    QTest::newRow("csv, chiusura") << QStringLiteral("Elenco.csv") << true;
}

void TstEspFumetti::annullamento()
{
    QFETCH(QString, uscita);
    QFETCH(bool, chiudi);
    const bool predefinita = uscita.isEmpty();
    const QString percorso = predefinita ? Esportazione::percorsoPredefinito() : m_ambiente->percorso(uscita);
    // An earlier file sits where the export goes, to prove that cancelling leaves it as it was.
    QVERIFY(ScriviFile(percorso, "precedente"));
    const auto finestra = apri(albi(2500));
    // Listed after opening, so any temporary file the cancelled export leaves behind shows up at
    // the end.
    const QStringList prima = QDir(m_ambiente->percorso(QString())).entryList(QDir::Files);
    Desktop desktop({QStringLiteral("file")});
    QList<qint64> passi;
    connect(finestra.get(), &TfrmExpFumetti::avanzamento, this, [&](qint64 fatte, qint64 totale) {
        passi.append(fatte);
        QCOMPARE(totale, 2500);
        // The bar runs from 0 to 1000: at 1000 of 2500 cards, 1000 * 1000 / 2500 gives 400.
        QCOMPARE(controllo<QProgressBar>(*finestra, "barAvanzamento")->value(), fatte * 1000 / totale);
        QCOMPARE(controllo<QLabel>(*finestra, "lblAvanzamento")->text(),
                 QStringLiteral("Esportazione delle schede in corso..."));
        QVERIFY(!controllo<Immagine>(*finestra, "cmdEsporta")->isEnabled());
        QVERIFY(!controllo<Immagine>(*finestra, "cmdSalvaCome")->isEnabled());
        // The grid cannot be edited while the export runs; 603 expects editing back once it stops.
        QCOMPARE(finestra->griglia()->editTriggers(), QAbstractItemView::NoEditTriggers);
        auto* annulla = controllo<Pulsante>(*finestra, "btnAnnulla");
        QVERIFY(annulla->isVisibleTo(annulla->parentWidget()));
        // The progress shows once the job has lasted long enough to be
        // noticed. Whether that moment has come by now depends on the
        // machine's load, so the test does not wait for it: it checks the
        // timer that brings it, then makes it come.
        auto* pannello = controllo<QWidget>(*finestra, "panAvanzamento");
        auto* attesa = controllo<QTimer>(*finestra, "tmrAvanzamento");
        QCOMPARE(attesa->interval(), 300);
        QVERIFY(attesa->isSingleShot());
        QCOMPARE(attesa->isActive(), !pannello->isVisible());
        if (attesa->isActive())
            QVERIFY(QMetaObject::invokeMethod(attesa, "timeout"));
        QVERIFY(pannello->isVisible());
        // Either way, the job is stopped from inside its first report.
        if (chiudi)
            clic(*finestra, "cmdEsci");
        else
            annulla->click();
    });
    if (predefinita) {
        Messaggi::impostaRispostaSuccessiva(QMessageBox::Yes);
        clic(*finestra, "cmdEsporta");
    } else {
        // Through cmdSalvaCome the file dialog's answer is queued and no Conferma is shown, hence
        // the empty message list expected below.
        DialoghiFile::impostaSceltaSuccessiva(percorso);
        clic(*finestra, "cmdSalvaCome");
    }
    finestra->attendiLavoro();

    // Stopped at the first report, the earlier file as it was, nothing left
    // beside it, nothing asked.
    QCOMPARE(passi, QList<qint64>{1000});
    QCOMPARE(LeggiFile(percorso), QByteArray("precedente"));
    QCOMPARE(QDir(m_ambiente->percorso(QString())).entryList(QDir::Files), prima);
    QCOMPARE(Ambiente::messaggi(), predefinita ? QList<Messaggio>{Conferma} : QList<Messaggio>());
    QVERIFY(desktop.aperti.isEmpty());
    QCOMPARE(finestra->isVisible(), !chiudi);
    QVERIFY(!controllo<QWidget>(*finestra, "panAvanzamento")->isVisible());
    // The pending delay for the progress panel must not outlive the job.
    QVERIFY(!controllo<QTimer>(*finestra, "tmrAvanzamento")->isActive());
    if (!chiudi) {
        QVERIFY(controllo<Immagine>(*finestra, "cmdEsporta")->isEnabled());
        QVERIFY(finestra->griglia()->editTriggers() != QAbstractItemView::NoEditTriggers);
    }
}

void TstEspFumetti::salvaCome_data()
{
    QTest::addColumn<QString>("scelta");    // the name the user gives; empty: cancel
    QTest::addColumn<QByteArray>("inizio"); // of the file written; empty: none
    QTest::addColumn<bool>("avviso");
    QTest::newRow("xlsx") << "Elenco.xlsx" << QByteArray("PK\x03\x04") << false;
    QTest::newRow("csv") << "Elenco.csv" << QByteArray("\xEF\xBB\xBFTitolo fumetto;Numero albo;") << false;
    // The upper-case extension is still written in the Xls form, so the extension is matched
    // regardless of case.
    QTest::newRow("xls") << "Elenco.XLS" << QByteArray("<html xmlns:o=") << false;
    // A name without an extension is written in the xlsx form, the dialog's default.
    QTest::newRow("senza estensione") << "Elenco" << QByteArray("PK\x03\x04") << false;
    // An unknown extension is refused with a warning, and nothing is written.
    QTest::newRow("estensione sconosciuta") << "Elenco.txt" << QByteArray() << true;
    // An empty choice means the dialog was cancelled: no file and no message.
    QTest::newRow("annullato") << "" << QByteArray() << false;
}

void TstEspFumetti::salvaCome()
{
    QFETCH(QString, scelta);
    QFETCH(QByteArray, inizio);
    QFETCH(bool, avviso);
    // A folder outside the environment, removed when the test ends.
    QTemporaryDir altrove;
    const QString percorso = scelta.isEmpty() ? QString() : altrove.filePath(scelta);
    // The name expected on disk; for "Elenco" the xlsx extension is added.
    const QString scritto = DialoghiFile::conEstensione(percorso, QStringLiteral("xlsx"));
    const auto finestra = apri(m_file);
    Desktop desktop({QStringLiteral("file")});
    DialoghiFile::impostaSceltaSuccessiva(percorso);
    clic(*finestra, "cmdSalvaCome");
    finestra->attendiLavoro();

    const QList<DialoghiFile::Richiesta> richieste = DialoghiFile::prendiRichieste();
    QCOMPARE(richieste.size(), 1);
    const DialoghiFile::Richiesta& richiesta = richieste.first();
    QCOMPARE(richiesta.tipo, DialoghiFile::Tipo::Salva);
    QCOMPARE(richiesta.nome, QStringLiteral("dlgSalvaFile"));
    QCOMPARE(richiesta.filtri.size(), 2);
    QCOMPARE(richiesta.filtri[0].descrizione, QStringLiteral("Cartella di lavoro Excel (*.xlsx)"));
    QCOMPARE(richiesta.filtri[0].schemi, QStringList{"*.xlsx"});
    QCOMPARE(richiesta.filtri[1].descrizione,
             QStringLiteral("CSV UTF-8, separato da punto e virgola (*.csv)"));
    QCOMPARE(richiesta.filtri[1].schemi, QStringList{"*.csv"});
    QCOMPARE(richiesta.estensione, QStringLiteral("xlsx"));
    // The proposed name comes from the collection's name, "Albi", with the xlsx extension, as an
    // absolute path.
    QCOMPARE(QFileInfo(richiesta.nomeProposto).fileName(), QStringLiteral("Albi.xlsx"));
    QVERIFY(QFileInfo(richiesta.nomeProposto).isAbsolute());

    const QList<Messaggio> mostrati = Ambiente::messaggi();
    QCOMPARE(QDir(altrove.path()).entryList(QDir::Files),
             inizio.isEmpty() ? QStringList() : QStringList{QFileInfo(scritto).fileName()});
    if (inizio.isEmpty()) {
        QCOMPARE(mostrati, avviso ? QList<Messaggio>{Messaggio::avviso(
                                        "Attenzione: il nome del file deve terminare con .xlsx (cartella di "
                                        "lavoro Excel) o con .csv (file CSV).")}
                                  : QList<Messaggio>());
        QVERIFY(desktop.aperti.isEmpty());
        return;
    }
    QVERIFY(LeggiFile(scritto).startsWith(inizio));
    // Only the CSV is compared in full with Atteso; the other formats are checked by their first
    // bytes.
    if (scelta.endsWith(QLatin1String(".csv")))
        QCOMPARE(LeggiFile(scritto), Atteso(*finestra->modello(), Esportazione::Formato::Csv));
    QCOMPARE(mostrati, QList<Messaggio>{Apertura});
    QCOMPARE(desktop.aperti, QList<QUrl>{QUrl::fromLocalFile(scritto)});
    // Saving elsewhere never writes the default export file.
    QVERIFY(!QFile::exists(Esportazione::percorsoPredefinito()));
}

void TstEspFumetti::suggerimenti()
{
    const auto finestra = apri(m_file);
    QVERIFY(QTest::qWaitForWindowExposed(finestra.get()));
    auto* info = controllo<QLabel>(*finestra, "panInfo");
    GrigliaEsportazione* griglia = finestra->griglia();
    // One hover step: the widget under the mouse, the point in its coordinates, and the hint
    // panInfo must show afterwards.
    struct Passo
    {
        QWidget* sopra;
        QPoint punto;
        QString atteso;
    };
    const QString esporta = QStringLiteral("Esporta l'archivio in formato Microsoft Excel.");
    const QString guida = QStringLiteral("Visualizza la pagina della guida sensibile al contesto.");
    const QString esci = QStringLiteral("Esci da questo ambiente di lavoro.");
    const QString salva = QStringLiteral(
        "Salva l'archivio come cartella di lavoro Excel (.xlsx) o come file CSV, dove si preferisce.");
    // Order matters, since each expectation follows from the step before. Moving onto background,
    // the grid or a header clears the hint, while hovering the hint bar's own text keeps the last
    // one, here salva.
    const Passo passi[] = {
        {controllo<QWidget>(*finestra, "cmdEsporta"), {4, 4}, esporta},
        {controllo<QWidget>(*finestra, "shpSfondo"), {2, 2}, QString()},
        {controllo<QWidget>(*finestra, "cmdGuida"), {4, 4}, guida},
        {griglia->viewport(), {40, 40}, QString()},
        {controllo<QWidget>(*finestra, "cmdEsci"), {4, 4}, esci},
        {controllo<QWidget>(*finestra, "shpInfo"), {2, 2}, QString()},
        {controllo<QWidget>(*finestra, "cmdSalvaCome"), {4, 4}, salva},
        {info, {4, 4}, salva}, // the hint bar's text keeps it
        {griglia->horizontalHeader()->viewport(), {40, 4}, QString()},
        {controllo<QWidget>(*finestra, "cmdEsci"), {4, 4}, esci},
        {controllo<QWidget>(*finestra, "shpSfondo")->parentWidget(), {2, 2}, QString()}, // the panel
        {controllo<QWidget>(*finestra, "cmdGuida"), {4, 4}, guida},
        {finestra.get(), {2, 2}, QString()},
    };
    for (const Passo& passo : passi) {
        QTest::mouseMove(passo.sopra, passo.punto);
        // Lets the enter and leave events reach the widgets before the hint is read.
        QCoreApplication::processEvents();
        QCOMPARE(info->text(), passo.atteso);
    }
}

void TstEspFumetti::dallEditor()
{
    TfrmFumetti* editor = m_ambiente->finestre().frmFumetti();
    // The path is padded with spaces, yet the export window must still list the three titles.
    editor->apriRaccolta(QStringLiteral("Albi"), QStringLiteral(" ") + m_file + QStringLiteral(" "));
    Collocazione::mostra(editor);
    QStringList titoli;
    QWidget* proprietario = nullptr;
    // The function given here receives the next modal dialog opened. It records the dialog's
    // parent and, once reading has finished, the titles in its grid.
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        auto* esporta = qobject_cast<TfrmExpFumetti*>(&finestra);
        QVERIFY(esporta);
        proprietario = esporta->parentWidget();
        esporta->attendiLavoro();
        for (int r = 0; r < esporta->modello()->rowCount(); ++r)
            titoli << esporta->modello()->index(r, ColTitolo).data().toString();
    });
    QTest::mouseClick(editor->findChild<Immagine*>(QStringLiteral("cmdEsporta")), Qt::LeftButton);
    // Exactly one modal dialog was opened, the export window.
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{"frmExpFumetti"});
    QCOMPARE(proprietario, editor);
    QCOMPARE(titoli, (QStringList{"Tex", "Città <&> sì", "Zagor"}));
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstEspFumetti::chiusura_data()
{
    QTest::addColumn<QString>("testo");     // typed into a cell; none: no edit
    QTest::addColumn<bool>("esportata");    // exported before closing
    QTest::addColumn<bool>("ostacolo");     // a folder stands where the export goes
    QTest::addColumn<Risposte>("risposte"); // to the question on closing
    QTest::addColumn<QList<Messaggio>>("attesi");
    QTest::addColumn<bool>("chiusa");
    QTest::addColumn<bool>("scritto"); // the edit is in the file the export writes

    const QString testo = QStringLiteral("99 bis");
    const QList<Messaggio> nessuno;
    QTest::newRow("senza modifiche") << QString() << false << false << Risposte{} << nessuno << true << false;
    // Row 0 already holds 1, so typing it again counts as no change, and the window closes without
    // asking.
    QTest::newRow("testo invariato") << QStringLiteral("1") << false << false << Risposte{} << nessuno << true
                                     << false;
    // The edit was already exported, so closing asks nothing.
    QTest::newRow("modifiche esportate") << testo << true << false << Risposte{} << nessuno << true << true;
    QTest::newRow("sì") << testo << false << false << Risposte{QMessageBox::Yes} << QList<Messaggio>{Chiusura}
                        << true << true;
    // Yes is chosen, but the folder in the way makes the export fail, so the window stays open and
    // no file is written.
    QTest::newRow("sì, esportazione fallita") << testo << false << true << Risposte{QMessageBox::Yes}
                                              << QList<Messaggio>{Chiusura, Fallita} << false << false;
    QTest::newRow("no") << testo << false << false << Risposte{QMessageBox::No} << QList<Messaggio>{Chiusura}
                        << true << false;
    QTest::newRow("annulla") << testo << false << false << Risposte{QMessageBox::Cancel}
                             << QList<Messaggio>{Chiusura} << false << false;
}

void TstEspFumetti::chiusura()
{
    QFETCH(QString, testo);
    QFETCH(bool, esportata);
    QFETCH(bool, ostacolo);
    QFETCH(Risposte, risposte);
    QFETCH(QList<Messaggio>, attesi);
    QFETCH(bool, chiusa);
    QFETCH(bool, scritto);
    const QString uscita = Esportazione::percorsoPredefinito();
    const auto finestra = apri(m_file);
    // QString() is null while a typed text never is, so a null text means no edit.
    if (!testo.isNull())
        scrivi(*finestra, 0, ColNumero, testo);
    if (esportata) {
        Messaggi::impostaRispostaSuccessiva(QMessageBox::Yes);
        Messaggi::impostaRispostaSuccessiva(QMessageBox::No);
        clic(*finestra, "cmdEsporta");
        finestra->attendiLavoro();
        // Ambiente::messaggi() returns only the messages shown since its previous call, so the
        // list checked after closing excludes these.
        QCOMPARE(Ambiente::messaggi(), (QList<Messaggio>{Conferma, Apertura}));
    }
    if (ostacolo)
        QVERIFY(QDir().mkdir(uscita));
    for (QMessageBox::StandardButton risposta : risposte)
        Messaggi::impostaRispostaSuccessiva(risposta);
    Desktop desktop({QStringLiteral("file")});
    clic(*finestra, "cmdEsci");
    finestra->attendiLavoro();

    QCOMPARE(Ambiente::messaggi(), attesi);
    QCOMPARE(finestra->isVisible(), !chiusa);
    // With the folder in the way isFile is false, so no export file counts as written.
    QCOMPARE(QFileInfo(uscita).isFile(), scritto);
    if (scritto)
        QVERIFY(
            LeggiFile(uscita).contains(("<tr>" + Cella(QStringLiteral("Tex")) + Cella(testo)).toLatin1()));
    // Exported on the way out, the file is not opened.
    QVERIFY(desktop.aperti.isEmpty());
    // The edit stays in the grid that stays open, and is still to be exported.
    if (!chiusa) {
        QCOMPARE(finestra->modello()->index(0, ColNumero).data().toString(), testo);
        // A second close with No must close without exporting, proving the edit was still counted
        // as pending.
        Messaggi::impostaRispostaSuccessiva(QMessageBox::No);
        clic(*finestra, "cmdEsci");
        QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Chiusura});
        QVERIFY(!finestra->isVisible());
    }
}

ALBOGRAFO_GUI_TEST_MAIN(TstEspFumetti)
#include "tst_espfumetti.moc"
