/*
 * Drives the comic import window the way a user reaches it, from the list of collections, and
 * checks what each outcome leaves behind. Each test gets a fresh Ambiente from init, writes a
 * source spreadsheet into a temporary folder, and then sets two things before clicking btnImporta:
 * the file the next file dialog should return and a pilot lambda for the next modal window. The
 * pilot steers TfrmImportaFumetti while it is open. After the click, the test reads what was
 * recorded: file requests, modal windows opened and messages shown. It then checks the list in
 * TfrmApriFumetti and, where cards should exist, opens the .fum archive on disk to count or read
 * them.
 */
#include "core/collections/Importazione.h"
#include "core/collections/Raccolte.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/TSchedaFumetto.h"
#include "gui/app/Avvio.h"
#include "gui/collections/ApriFumetti.h"
#include "gui/collections/ImportaFumetti.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Immagine.h"
#include "support/Ambiente.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>

namespace {

// Finds a button by object name and clicks it with the mouse, so a hidden or missing button fails
// rather than being clicked anyway. A failed check here returns from this helper only; the caller
// goes on, with the test already marked failed.
void Clic(QWidget* finestra, const char* nome)
{
    auto* pulsante = finestra->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    QVERIFY2(pulsante, nome);
    QVERIFY2(pulsante->isVisible(), nome);
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

void Digita(QWidget* casella, const QString& testo)
{
    for (QChar c : testo)
        QTest::sendKeyEvent(QTest::Click, casella, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Collects the display text of every row of lstFiles, column 0, in model order, so that
// comparisons also check the order of the list.
QStringList Voci(TfrmApriFumetti* elenco)
{
    QStringList voci;
    auto* lista = elenco->findChild<QListView*>(QStringLiteral("lstFiles"));
    for (int i = 0; i < lista->model()->rowCount(); ++i)
        voci << lista->model()->index(i, 0).data().toString();
    return voci;
}

// Gives the text of the first selected row of lstFiles, or an empty string when nothing is
// selected.
QString Selezionata(TfrmApriFumetti* elenco)
{
    const QModelIndexList scelte =
        elenco->findChild<QListView*>(QStringLiteral("lstFiles"))->selectionModel()->selectedIndexes();
    return scelte.isEmpty() ? QString() : scelte.first().data().toString();
}

} // namespace

// Each private slot is one QtTest case; init and cleanup run around every one of them, so no test
// sees another's collections.
class TstImportaFumetti : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pulsanteImporta();
    void importazione();
    void nessunFileScelto();
    void estensioneSconosciuta();
    void nomeRifiutato_data();
    void nomeRifiutato();
    void importazioneFallita();
    void importazioneConFotoRimaste();
    void importazioneAnnullata();
    void aggiunta();
    void aggiuntaRifiutata_data();
    void aggiuntaRifiutata();
    void aggiuntaFallita();
    void aggiuntaAnnullata();

private:
    // While the window stays visible, later calls in the same test return it directly, without
    // clicking btnApri again.
    TfrmApriFumetti* elenco()
    {
        TfrmApriFumetti* elenco = m_ambiente->finestre().frmApriFumetti();
        if (!elenco->isVisible()) {
            // Reached as the user reaches it, from the start window.
            TfrmAvvio* avvio = m_ambiente->finestre().frmAvvio();
            avvio->show();
            Clic(avvio, "btnApri");
        }
        return elenco;
    }
    // Writes the bytes under the given file name and returns the full path. That name is what the
    // dialog shows in lblSorgente and what the result messages quote.
    QString sorgente(const QString& nome, const QByteArray& byte)
    {
        const QString percorso = m_sorgenti.filePath(nome);
        ScriviFile(percorso, byte);
        return percorso;
    }

    // Rebuilt in init and destroyed in cleanup, so collections made by one test never reach the
    // next.
    std::unique_ptr<Ambiente> m_ambiente;
    // Lives as long as the test object, so sources written by earlier tests remain and files
    // reusing a name such as tex.csv are written again. It is kept apart from the collection
    // folder, whose emptiness some tests check.
    QTemporaryDir m_sorgenti;
};
void TstImportaFumetti::init()
{
    // A new environment for each test, created before any window is reached through elenco().
    m_ambiente = std::make_unique<Ambiente>();
}

void TstImportaFumetti::cleanup()
{
    // Releasing it here ends the test's environment before the next init makes a new one.
    m_ambiente.reset();
}

// Checks that the import button has its place and that the plate shpPiastraImporta behind it fits
// between the window's existing controls.
void TstImportaFumetti::pulsanteImporta()
{
    TfrmApriFumetti* finestra = elenco();
    auto* importa = finestra->findChild<Immagine*>(QStringLiteral("btnImporta"));
    QVERIFY(importa);
    QVERIFY(importa->isVisible());
    // The same row and size as btnAnnulla and btnApri listed below, placed between them.
    QCOMPARE(importa->geometry(), QRect(401, 594, 193, 58));
    // It covers none of the window's own controls, which keep their places.
    const QList<std::pair<QString, QRect>> posti = {
        {"btnElimina", {24, 156, 46, 45}},      {"imgGuida", {946, 156, 29, 28}},
        {"lstFiles", {34, 224, 926, 298}},      {"btnAnnulla", {44, 594, 193, 58}},
        {"btnApri", {758, 594, 193, 58}},       {"icoMano", {490, 148, 30, 58}},
        {"icoIstruzioni", {168, 20, 594, 108}}, {"shpPiastraAnnulla", {30, 582, 220, 81}},
        {"shpPiastraApri", {745, 582, 220, 81}}};
    const QRect piastra = finestra->findChild<QWidget*>(QStringLiteral("shpPiastraImporta"))->geometry();
    for (const auto& [nome, posto] : posti) {
        auto* controllo = finestra->findChild<QWidget*>(nome);
        QVERIFY2(controllo, qPrintable(nome));
        QCOMPARE(controllo->geometry(), posto);
        // Each existing control must keep its exact rectangle and must not overlap the import
        // plate.
        QVERIFY2(!posto.intersects(piastra), qPrintable(nome));
    }
    // The button must lie entirely inside its plate.
    QVERIFY(piastra.contains(importa->geometry()));
}

// Full creation path: a name is typed, the import runs, and the new collection is listed, selected
// and holds the imported cards.
void TstImportaFumetti::importazione()
{
    // An existing collection, so that the list afterwards holds two entries and lblCreati counts
    // 2.
    m_ambiente->raccolta(QStringLiteral("Alfa"), {});
    // Three data rows, the last with a 130-character title. The expected message below counts 3
    // cards, 1 shortened text and Colore as the one ignored column; the source has no author
    // column, so every row counts as lacking title, number or author.
    const QString csv = sorgente(QStringLiteral("Catalogo Tex.csv"),
                                 "Titolo;Numero albo;Colore;Albo mancante\nTex;1;rosso;S\xC3\xAC\nTex;3;;\n" +
                                     QByteArray(130, 'T') + ";2;;\n");
    TfrmApriFumetti* finestra = elenco();
    // Must be set before the click, because the click opens the file dialog and then the import
    // window.
    DialoghiFile::impostaSceltaSuccessiva(csv);
    // Proves the pilot ran. Without this flag, a window that never opened would skip every check
    // in the lambda and still pass.
    bool pilotato = false;
    // Runs while the import dialog is open. Checks failing inside it return from the lambda only.
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& dialogo) {
        pilotato = true;
        auto* importa = qobject_cast<TfrmImportaFumetti*>(&dialogo);
        QVERIFY(importa);
        QVERIFY(importa->isVisible());
        QCOMPARE(importa->windowTitle(), QStringLiteral(" Importa un foglio di calcolo"));
        QCOMPARE(importa->findChild<QLabel*>(QStringLiteral("lblSorgente"))->text(),
                 QStringLiteral("Catalogo Tex.csv"));
        auto* nome = importa->findChild<CampoTesto*>(QStringLiteral("txtFile"));
        // The source's name, selected, so that typing replaces it; the
        // creation window's filter applies.
        QCOMPARE(nome->text(), QStringLiteral("Catalogo Tex"));
        QCOMPARE(nome->selectedText(), QStringLiteral("Catalogo Tex"));
        QCOMPARE(importa->focusWidget(), nome);
        // Typing into the selected text replaces it; ':', '*', '<' and '>' are dropped as each key
        // arrives.
        Digita(nome, QStringLiteral("Tex: *serie* <regolare>"));
        QCOMPARE(nome->text(), QStringLiteral("Tex serie regolare"));
        Clic(importa, "btnImporta");
        // Waits for the import started by the click to finish, because the checks after it need
        // the dialog closed and its result set.
        importa->attendiLavoro();
        QVERIFY(!importa->isVisible());
        QCOMPARE(importa->result(), int(QDialog::Accepted));
    });
    Clic(finestra, "btnImporta");
    QVERIFY(pilotato);

    // Exactly one file request, an open dialog named dlgImporta, whose first filter lists the
    // three accepted extensions in this order.
    const QList<DialoghiFile::Richiesta> richieste = DialoghiFile::prendiRichieste();
    QCOMPARE(richieste.size(), 1);
    QCOMPARE(int(richieste[0].tipo), int(DialoghiFile::Tipo::Apri));
    QCOMPARE(richieste[0].nome, QStringLiteral("dlgImporta"));
    QCOMPARE(richieste[0].titolo, QStringLiteral("Importa un foglio di calcolo"));
    QCOMPARE(richieste[0].filtri.first().schemi, (QStringList{"*.csv", "*.xlsx", "*.xls"}));
    // Exactly one modal window was opened, identified by its object name.
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{"frmImportaFumetti"});

    // One information message summarising the import, with the source's file name and the counts
    // from the CSV above.
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(int(mostrati[0].tipo), int(Messaggi::Tipo::Informazione));
    QCOMPARE(
        mostrati[0].testo,
        QStringLiteral("La raccolta di fumetti \"Tex serie regolare\" è stata creata con successo dal file "
                       "\"Catalogo Tex.csv\".\r\n\r\n3 schede importate; 1 testo accorciato; 3 schede "
                       "senza titolo, numero o autore; 1 colonna ignorata: Colore"));
    // Listed, counted and selected, ready to be opened.
    QCOMPARE(Voci(finestra), (QStringList{"Alfa.fum", "Tex serie regolare.fum"}));
    QCOMPARE(finestra->findChild<QLabel*>(QStringLiteral("lblCreati"))->text(),
             QStringLiteral("Sono state create 2 raccolte di fumetti."));
    QCOMPARE(Selezionata(finestra), QStringLiteral("Tex serie regolare.fum"));
    QVERIFY(finestra->isVisible());
    // The archive on disk holds the 3 cards the message reports.
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_ambiente->percorso(QStringLiteral("Tex serie regolare.fum")));
    QCOMPARE(archivio.ContaSchede(), 3);
}

// No choice is set, so the file dialog returns nothing. The test expects one request, no import
// window, no message and an empty list.
void TstImportaFumetti::nessunFileScelto()
{
    Clic(elenco(), "btnImporta");
    QCOMPARE(DialoghiFile::prendiRichieste().size(), 1);
    QVERIFY(FinestreModali::prendiAperte().isEmpty());
    QVERIFY(Ambiente::messaggi().isEmpty());
    QCOMPARE(Voci(elenco()), QStringList());
}

// A source with an unaccepted extension gets a warning and no import window.
void TstImportaFumetti::estensioneSconosciuta()
{
    DialoghiFile::impostaSceltaSuccessiva(sorgente(QStringLiteral("catalogo.ods"), "x"));
    Clic(elenco(), "btnImporta");
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(int(mostrati[0].tipo), int(Messaggi::Tipo::Avviso));
    QCOMPARE(mostrati[0].testo,
             QStringLiteral("Attenzione: si possono importare soltanto file .csv, .xlsx e .xls."));
    QVERIFY(FinestreModali::prendiAperte().isEmpty());
}

// Each row pairs a name with the outcome the creation window gives it. "ALFA" clashes with the
// existing Alfa despite the different letter case.
void TstImportaFumetti::nomeRifiutato_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("esito");
    QTest::newRow("blank") << "   " << int(Raccolte::EsitoNome::Vuoto);
    QTest::newRow("used, in another case") << "ALFA" << int(Raccolte::EsitoNome::GiaUsato);
    QTest::newRow("a slash, pasted") << "a/b" << int(Raccolte::EsitoNome::NonValido);
}

// The name is put in with setText, as pasted text, rather than through Digita, so that "a/b"
// reaches the name check.
void TstImportaFumetti::nomeRifiutato()
{
    QFETCH(QString, nome);
    QFETCH(int, esito);
    m_ambiente->raccolta(QStringLiteral("Alfa"), {});
    DialoghiFile::impostaSceltaSuccessiva(sorgente(QStringLiteral("tex.csv"), "Titolo\nTex\n"));
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& dialogo) {
        auto* casella = dialogo.findChild<CampoTesto*>(QStringLiteral("txtFile"));
        casella->setText(nome);
        Clic(&dialogo, "btnImporta");
        // Refused as the creation window refuses it; the window stays, the name too.
        const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
        QCOMPARE(mostrati.size(), 1);
        QCOMPARE(int(mostrati[0].tipo), int(Messaggi::Tipo::Avviso));
        // The warning is the one Raccolte::avviso gives for the same outcome, so both windows word
        // it alike.
        QCOMPARE(mostrati[0].testo, Raccolte::avviso(Raccolte::EsitoNome(esito)));
        QVERIFY(dialogo.isVisible());
        // After a refusal the dialog stays open, the rejected name is kept and focus returns to
        // the box for correction.
        QCOMPARE(casella->text(), nome);
        QCOMPARE(dialogo.focusWidget(), casella);
        Clic(&dialogo, "btnAnnulla");
        QVERIFY(!dialogo.isVisible());
    });
    Clic(elenco(), "btnImporta");
    // The import window was opened once; only Alfa exists afterwards.
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{"frmImportaFumetti"});
    QVERIFY(Ambiente::messaggi().isEmpty());
    QCOMPARE(Voci(elenco()), QStringList{"Alfa.fum"});
}

// A source whose headers name no card field fails, and the message quotes the full source path.
void TstImportaFumetti::importazioneFallita()
{
    const QString csv = sorgente(QStringLiteral("colori.csv"), "Colore;Voto\nrosso;8\n");
    DialoghiFile::impostaSceltaSuccessiva(csv);
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& dialogo) {
        auto* importa = static_cast<TfrmImportaFumetti*>(&dialogo);
        Clic(importa, "btnImporta");
        importa->attendiLavoro();
    });
    Clic(elenco(), "btnImporta");
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(int(mostrati[0].tipo), int(Messaggi::Tipo::Avviso));
    QCOMPARE(mostrati[0].testo,
             Importazione::messaggioFallita(
                 QStringLiteral(
                     "Impossibile leggere il file \"%1\": nelle prime dieci righe nessuna colonna ha per "
                     "titolo un campo della scheda, come \"Titolo fumetto\" o \"Titolo\".")
                     .arg(csv)));
    QVERIFY(mostrati[0].testo.startsWith(
        QStringLiteral("Attenzione: l'importazione non è riuscita e nessuna raccolta di fumetti è stata "
                       "creata.\r\n\r\nImpossibile leggere")));
    // No file, hidden ones included, is left in the collection folder after the failure.
    QCOMPARE(QDir(m_ambiente->percorso(QString())).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(Voci(elenco()), QStringList());
}

void TstImportaFumetti::importazioneConFotoRimaste()
{
    // A deleted Tex left the cover of its card 487; the imported Tex's card
    // 487 must not show it, and the message says where it went.
    const QDir cartella(m_ambiente->percorso(QString()));
    // A leftover cover in Raccolta_Fumetti, named after a collection called Tex.
    QVERIFY(cartella.mkdir(QStringLiteral("Raccolta_Fumetti")));
    QVERIFY(ScriviFile(cartella.filePath(QStringLiteral("Raccolta_Fumetti/Tex_Foto_487.jpg")), "vecchia"));
    DialoghiFile::impostaSceltaSuccessiva(
        sorgente(QStringLiteral("Tex.csv"), "Titolo;Numero;Autore\nAkira;1;Otomo\n"));
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& dialogo) {
        auto* importa = static_cast<TfrmImportaFumetti*>(&dialogo);
        Clic(importa, "btnImporta");
        importa->attendiLavoro();
        // Moving the leftover files does not change the outcome: the import still counts as done.
        QCOMPARE(int(importa->esito()), int(TfrmImportaFumetti::Esito::Importata));
    });
    Clic(elenco(), "btnImporta");

    // The set-aside folder is found by its name pattern, and exactly one must exist.
    const QStringList accantonate = QDir(cartella.filePath(QStringLiteral("Raccolta_Fumetti")))
                                        .entryList({QStringLiteral("Foto_accantonate_*")}, QDir::Dirs);
    QCOMPARE(accantonate.size(), 1);
    const QString messe = cartella.filePath(QStringLiteral("Raccolta_Fumetti/") + accantonate.first());
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(int(mostrati[0].tipo), int(Messaggi::Tipo::Informazione));
    QCOMPARE(mostrati[0].testo,
             QStringLiteral(
                 "La raccolta di fumetti \"Tex\" è stata creata con successo dal file \"Tex.csv\".\r\n\r\n"
                 "1 scheda importata\r\n\r\nNella cartella Raccolta_Fumetti c'era 1 file (foto di "
                 "copertina o miniatura) rimasto da una raccolta eliminata con lo stesso nome: è stato "
                 "spostato nella cartella \"%1\", perché non comparisse sulle schede della nuova "
                 "raccolta.")
                 .arg(QDir::toNativeSeparators(messe)));
    // The old cover keeps its content in the new folder, and no file is left directly in
    // Raccolta_Fumetti.
    QCOMPARE(LeggiFile(messe + QStringLiteral("/Tex_Foto_487.jpg")), QByteArray("vecchia"));
    QCOMPARE(QDir(cartella.filePath(QStringLiteral("Raccolta_Fumetti"))).entryList(QDir::Files),
             QStringList());
    QCOMPARE(Voci(elenco()), QStringList{"Tex.fum"});
}

void TstImportaFumetti::importazioneAnnullata()
{
    // 5000 rows, so the import lasts long enough to emit avanzamento reports.
    QByteArray byte = "Titolo;Numero\n";
    for (int i = 1; i <= 5000; ++i)
        byte += "Tex;" + QByteArray::number(i) + '\n';
    DialoghiFile::impostaSceltaSuccessiva(sorgente(QStringLiteral("grande.csv"), byte));
    // Counts reports. The lambda cancels on the first one only, so a later report would show the
    // import did not stop.
    int rapporti = 0;
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& dialogo) {
        auto* importa = static_cast<TfrmImportaFumetti*>(&dialogo);
        // Annulla, pressed at the first report, stops the import there.
        connect(importa, &TfrmImportaFumetti::avanzamento, importa, [&] {
            if (++rapporti == 1)
                Clic(importa, "btnAnnulla");
        });
        Clic(importa, "btnImporta");
        // Checked right after the click, while the work runs: the import button is disabled and
        // the name cannot be edited.
        QVERIFY(!importa->findChild<QPushButton*>(QStringLiteral("btnImporta"))->isEnabled());
        QVERIFY(importa->findChild<CampoTesto*>(QStringLiteral("txtFile"))->isReadOnly());
        importa->attendiLavoro();
        QCOMPARE(int(importa->esito()), int(TfrmImportaFumetti::Esito::Annullata));
        QVERIFY(!importa->isVisible());
    });
    Clic(elenco(), "btnImporta");
    // Exactly one report, so cancelling stopped the import before a second one.
    QCOMPARE(rapporti, 1);
    QVERIFY(Ambiente::messaggi().isEmpty());
    // A cancelled import leaves no file, hidden or not, and no message.
    QCOMPARE(QDir(m_ambiente->percorso(QString())).entryList(QDir::Files | QDir::Hidden), QStringList());

    // Closed while importing: the same, nothing is left.
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& dialogo) {
        auto* importa = static_cast<TfrmImportaFumetti*>(&dialogo);
        Clic(importa, "btnImporta");
        importa->close();
        QCOMPARE(int(importa->esito()), int(TfrmImportaFumetti::Esito::Annullata));
    });
    Clic(elenco(), "btnImporta");
    QVERIFY(Ambiente::messaggi().isEmpty());
    QCOMPARE(QDir(m_ambiente->percorso(QString())).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Adding cards to an existing collection: Alfa starts with 2 cards, and Beta is there so the list
// and the selection are checked among several entries.
void TstImportaFumetti::aggiunta()
{
    m_ambiente->raccolta(QStringLiteral("Alfa"), {QStringLiteral("Dylan Dog"), QStringLiteral("Martin")});
    m_ambiente->raccolta(QStringLiteral("Beta"), {});
    // A title line and a blank line come before the header row, which is still found.
    const QString csv = sorgente(QStringLiteral("tex.csv"), "Catalogo di Mario\n\nTitolo;Numero;Autore\n"
                                                            "Tex;1;Bonelli\nZagor;2;Nolitta\n");
    DialoghiFile::impostaSceltaSuccessiva(csv);
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& dialogo) {
        auto* importa = static_cast<TfrmImportaFumetti*>(&dialogo);
        auto* aggiungi = importa->findChild<QCheckBox*>(QStringLiteral("chkAggiungi"));
        QVERIFY(aggiungi);
        QVERIFY(aggiungi->isVisible());
        QVERIFY(!aggiungi->isChecked());
        QCOMPARE(aggiungi->text(), QStringLiteral("Aggiungi le schede a una raccolta esistente"));
        // Under the name box, over none of the window's other controls, which keep their order.
        const QRect posto = aggiungi->geometry();
        QVERIFY(posto.top() >=
                importa->findChild<QWidget*>(QStringLiteral("shpCornice"))->geometry().bottom());
        for (const char* nome :
             {"shpCornice", "txtFile", "btnImporta", "btnAnnulla", "lblNome", "lblSorgente"})
            QVERIFY2(!importa->findChild<QWidget*>(QLatin1String(nome))->geometry().intersects(posto), nome);
        QVERIFY(posto.bottom() <
                importa->findChild<QWidget*>(QStringLiteral("btnImporta"))->geometry().top());
        auto* didascalia = importa->findChild<QLabel*>(QStringLiteral("lblNome"));
        QCOMPARE(didascalia->text(), QStringLiteral("Nome della nuova raccolta di fumetti:"));
        // Clicks near the left edge at half height, where the box itself is, rather than at the
        // widget's centre.
        QTest::mouseClick(aggiungi, Qt::LeftButton, {}, QPoint(8, aggiungi->height() / 2));
        QVERIFY(aggiungi->isChecked());
        QCOMPARE(didascalia->text(), QStringLiteral("Nome della raccolta di fumetti esistente:"));
        // Surrounding spaces are trimmed: the message below names "Alfa".
        importa->findChild<CampoTesto*>(QStringLiteral("txtFile"))->setText(QStringLiteral(" Alfa "));
        Clic(importa, "btnImporta");
        // The option cannot be changed while the work runs.
        QVERIFY(!aggiungi->isEnabled());
        importa->attendiLavoro();
        QCOMPARE(int(importa->esito()), int(TfrmImportaFumetti::Esito::Importata));
        QVERIFY(importa->aggiunta());
    });
    Clic(elenco(), "btnImporta");
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(int(mostrati[0].tipo), int(Messaggi::Tipo::Informazione));
    QCOMPARE(
        mostrati[0].testo,
        QStringLiteral("Alla raccolta di fumetti \"Alfa\" sono state aggiunte con successo le schede del "
                       "file \"tex.csv\": 2 schede, dalla posizione 3 alla 4.\r\n\r\n2 schede importate"));
    QCOMPARE(Voci(elenco()), (QStringList{"Alfa.fum", "Beta.fum"}));
    QCOMPARE(Selezionata(elenco()), QStringLiteral("Alfa.fum"));
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_ambiente->percorso(QStringLiteral("Alfa.fum")));
    QCOMPARE(archivio.ContaSchede(), 4);
    TSchedaFumetto scheda;
    // Positions here match those in the message: 1 and 2 are Dylan Dog and Martin, so 3 is the
    // first imported card, Tex, and 2 is still Martin.
    archivio.LeggiScheda(3, scheda);
    QCOMPARE(scheda.testo(Campo::Titolo), QStringLiteral("Tex"));
    archivio.LeggiScheda(2, scheda);
    QCOMPARE(scheda.testo(Campo::Titolo), QStringLiteral("Martin"));
}

// When adding, the name must match an existing collection exactly. " ALFA " is trimmed but does
// not match Alfa, unlike on creation where the case does not matter.
void TstImportaFumetti::aggiuntaRifiutata_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("aggiungi");
    QTest::addColumn<QString>("avviso");
    QTest::newRow("no such collection")
        << "Beta" << true << "Attenzione: la raccolta di fumetti \"Beta\" non esiste.";
    QTest::newRow("another letter case")
        << " ALFA " << true << "Attenzione: la raccolta di fumetti \"ALFA\" non esiste.";
    QTest::newRow("blank") << "  " << true
                           << "Attenzione: per aggiungere le schede è necessario indicare il nome della "
                              "raccolta di fumetti esistente.";
    // Unchecked, a taken name is refused as before.
    QTest::newRow("taken, not adding") << "Alfa" << false << Raccolte::avviso(Raccolte::EsitoNome::GiaUsato);
}

// Each refusal shows its warning and keeps the dialog open. Alfa must end with its single card.
void TstImportaFumetti::aggiuntaRifiutata()
{
    QFETCH(QString, nome);
    QFETCH(bool, aggiungi);
    QFETCH(QString, avviso);
    m_ambiente->raccolta(QStringLiteral("Alfa"), {QStringLiteral("Dylan Dog")});
    DialoghiFile::impostaSceltaSuccessiva(sorgente(QStringLiteral("tex.csv"), "Titolo\nTex\n"));
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& dialogo) {
        dialogo.findChild<QCheckBox*>(QStringLiteral("chkAggiungi"))->setChecked(aggiungi);
        auto* casella = dialogo.findChild<CampoTesto*>(QStringLiteral("txtFile"));
        casella->setText(nome);
        Clic(&dialogo, "btnImporta");
        const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
        QCOMPARE(mostrati.size(), 1);
        QCOMPARE(int(mostrati[0].tipo), int(Messaggi::Tipo::Avviso));
        QCOMPARE(mostrati[0].testo, avviso);
        QVERIFY(dialogo.isVisible());
        QCOMPARE(dialogo.focusWidget(), casella);
        Clic(&dialogo, "btnAnnulla");
    });
    Clic(elenco(), "btnImporta");
    QVERIFY(Ambiente::messaggi().isEmpty());
    QCOMPARE(Voci(elenco()), QStringList{"Alfa.fum"});
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_ambiente->percorso(QStringLiteral("Alfa.fum")));
    QCOMPARE(archivio.ContaSchede(), 1);
}

// When adding, the failure message omits the "no collection created" words and ends by saying that
// no card was added to Alfa.
void TstImportaFumetti::aggiuntaFallita()
{
    m_ambiente->raccolta(QStringLiteral("Alfa"), {QStringLiteral("Dylan Dog")});
    const QString csv = sorgente(QStringLiteral("colori.csv"), "Colore;Voto\nrosso;8\n");
    DialoghiFile::impostaSceltaSuccessiva(csv);
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& dialogo) {
        auto* importa = static_cast<TfrmImportaFumetti*>(&dialogo);
        importa->findChild<QCheckBox*>(QStringLiteral("chkAggiungi"))->setChecked(true);
        importa->findChild<CampoTesto*>(QStringLiteral("txtFile"))->setText(QStringLiteral("Alfa"));
        Clic(importa, "btnImporta");
        importa->attendiLavoro();
        QCOMPARE(int(importa->esito()), int(TfrmImportaFumetti::Esito::Fallita));
    });
    Clic(elenco(), "btnImporta");
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(int(mostrati[0].tipo), int(Messaggi::Tipo::Avviso));
    QCOMPARE(mostrati[0].testo,
             QStringLiteral("Attenzione: l'importazione non è riuscita.\r\n\r\nImpossibile leggere il file "
                            "\"%1\": nelle prime dieci righe nessuna colonna ha per titolo un campo della "
                            "scheda, come \"Titolo fumetto\" o \"Titolo\". Nessuna scheda è stata aggiunta "
                            "alla raccolta di fumetti \"Alfa\".")
                 .arg(csv));
    QCOMPARE(Voci(elenco()), QStringList{"Alfa.fum"});
}

// Cancelling an addition part-way must leave the existing archive unchanged byte for byte.
void TstImportaFumetti::aggiuntaAnnullata()
{
    m_ambiente->raccolta(QStringLiteral("Alfa"), {QStringLiteral("Dylan Dog"), QStringLiteral("Martin")});
    const QString file = m_ambiente->percorso(QStringLiteral("Alfa.fum"));
    const QByteArray prima = LeggiFile(file);
    QByteArray byte = "Titolo;Numero\n";
    for (int i = 1; i <= 5000; ++i)
        byte += "Tex;" + QByteArray::number(i) + '\n';
    DialoghiFile::impostaSceltaSuccessiva(sorgente(QStringLiteral("grande.csv"), byte));
    int rapporti = 0;
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& dialogo) {
        auto* importa = static_cast<TfrmImportaFumetti*>(&dialogo);
        importa->findChild<QCheckBox*>(QStringLiteral("chkAggiungi"))->setChecked(true);
        importa->findChild<CampoTesto*>(QStringLiteral("txtFile"))->setText(QStringLiteral("Alfa"));
        // Annulla, pressed at the first report, when 999 cards are read.
        connect(importa, &TfrmImportaFumetti::avanzamento, importa, [&] {
            if (++rapporti == 1)
                Clic(importa, "btnAnnulla");
        });
        Clic(importa, "btnImporta");
        importa->attendiLavoro();
        QCOMPARE(int(importa->esito()), int(TfrmImportaFumetti::Esito::Annullata));
    });
    Clic(elenco(), "btnImporta");
    QCOMPARE(rapporti, 1);
    // No card of the source is added: the collection is as it was.
    QVERIFY(Messaggi::prendiMostrati().isEmpty());
    QCOMPARE(LeggiFile(file), prima);
    QCOMPARE(Voci(elenco()), QStringList{"Alfa.fum"});
}

ALBOGRAFO_GUI_TEST_MAIN(TstImportaFumetti)
#include "tst_importafumetti.moc"
