/*
 * Tests the comic-card editor window by driving it through clicks, keys and direct calls, then
 * checking its boxes, labels and hint text, the messages Ambiente records, and what reaches the
 * collection file and the photo folder. Before every test, init builds a fresh Ambiente and takes
 * the editor from it, and cleanup drops it, so no window state or recorded message carries from
 * one test to the next. Most tests call apri first, which writes a collection of fixed-size card
 * records and stores its path in m_file for later byte checks. Modal windows are handled by
 * callbacks registered with FinestreModali before the action that opens them, and yes/no answers
 * are queued through Messaggi before the key that asks.
 */
#include "core/search/ModelloRiepilogo.h"
#include "core/storage/ArchivioSchede.h"
#include "gui/app/Applicazione.h"
#include "gui/app/Avvio.h"
#include "gui/collections/ApriFumetti.h"
#include "gui/collections/CreaFumetti.h"
#include "gui/editor/Fumetti.h"
#include "gui/search/PaginaRiepilogo.h"
#include "gui/search/RiepFumettiMancanti.h"
#include "gui/search/TrovaFumetti.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/VistaFoto.h"
#include "support/Ambiente.h"
#include "support/FileProva.h"
#include "support/SchedeProva.h"

#include <QCheckBox>
#include <QDir>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>

namespace {

// "Albo 1" … "Albo quanti".
QStringList Albi(int quanti)
{
    // With quanti 0 or less the loop does not run and the list is empty, which apri turns into a
    // collection with no cards; Albi(3) gives "Albo 1", "Albo 2", "Albo 3", so card n has title
    // "Albo n".
    QStringList titoli;
    for (int i = 1; i <= quanti; ++i)
        titoli << QStringLiteral("Albo %1").arg(i);
    return titoli;
}

// Used both inside Messaggio::informazione and as a bare string, because vaiAScheda_data compares
// against it to pick the expected kind of message.
const QString Vuoto = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Expected after saving a card that had no position yet, which appends it; Salvata is expected
// when the card shown already has a position and is overwritten.
const Messaggio Inserita = Messaggio::informazione("La scheda corrente è stata inserita in archivio.");
const Messaggio Salvata =
    Messaggio::informazione("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// Its two line breaks are each a line feed then a carriage return.
const Messaggio Duplicata = Messaggio::informazione(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl termine "
    "premere Salva per inserire la scheda in archivio.");

} // namespace

// One instance runs every slot below in order; the private helpers act on whichever editor the
// current Ambiente holds, so they are only meaningful between init and cleanup.
class TstEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Each name_data slot fills the table that QFETCH reads in the slot of the same name, which
    // then runs once per row.
    void caselle_data();
    void caselle();
    void invioETabulazione();
    void navigazione_data();
    void navigazione();
    void navigazioneSenzaAccesso();
    void mostraScheda();
    void campiLunghiDalPrincipio_data();
    void campiLunghiDalPrincipio();
    void salvataggioRichiedeCampi();
    void salvataggioNuovaEModificata();
    void salvataggioSenzaAccesso();
    void fotoNonScrivibileDopoIlSalvataggio_data();
    void fotoNonScrivibileDopoIlSalvataggio();
    void duplicazione();
    void posizioneEConteggio();
    void segnoModifiche_data();
    void segnoModifiche();
    void vaiAScheda_data();
    void vaiAScheda();
    void eliminazione_data();
    void eliminazione();
    void listeApronoLaScheda();
    void schedaSceltaIlleggibile();
    void suggerimenti();
    void comandi_data();
    void comandi();
    void scorciatoie();
    void scorciatoieApronoLeFinestre_data();
    void scorciatoieApronoLeFinestre();
    void invioSuUnPulsanteImmagine();
    void escChiudeLeFinestre_data();
    void escChiudeLeFinestre();
    void chiusuraERiapertura();
    void flussoCompleto();

private:
    // Needs m_ambiente, so it can only run inside a test; it leaves the editor showing a new,
    // empty card.
    void apri(const QString& nome, const QStringList& titoli);
    // Looks the picture button up by object name and gives a named failure when no such child
    // exists.
    void clic(const char* nome);
    QString titolo() { return m_editor->casella(Campo::Titolo)->text(); }
    QString etichetta(const char* nome) { return m_editor->findChild<QLabel*>(QLatin1String(nome))->text(); }
    // The unsaved-changes mark is judged only by whether lblModificata is visible, not by
    // modificata().
    bool segnato() { return m_editor->findChild<QLabel*>(QStringLiteral("lblModificata"))->isVisible(); }

    // Replaced for every test by init and destroyed by cleanup, so each test starts with new
    // windows and an empty message record.
    std::unique_ptr<Ambiente> m_ambiente;
    // Not owned here; it is read from m_ambiente in init, so it points into the current test's
    // windows only.
    TfrmFumetti* m_editor = nullptr;
    // Set by apri to the collection file written for the test; the LeggiFile, LeggiScheda and
    // ContaSchede checks read this path.
    QString m_file;
};

// Runs once before the first test, so the loaded translations hold for every test and every row.
void TstEditor::initTestCase()
{
    // As in the program: key names in the tooltips are those of an Italian keyboard.
    Applicazione::caricaTraduzioni();
}

void TstEditor::init()
{
    m_ambiente = std::make_unique<Ambiente>();
    m_editor = m_ambiente->finestre().frmFumetti();
}

void TstEditor::cleanup()
{
    m_ambiente.reset();
}

void TstEditor::apri(const QString& nome, const QStringList& titoli)
{
    // Ambiente::raccolta writes one card per title and returns the file's path; the editor is then
    // pointed at that file under the given name, which also names its photo files.
    m_file = m_ambiente->raccolta(nome, titoli);
    m_editor->apriRaccolta(nome, m_file);
    // The window is shown only after the collection is set, so it never appears without one.
    Collocazione::mostra(m_editor);
}

void TstEditor::clic(const char* nome)
{
    auto* pulsante = m_editor->findChild<Immagine*>(QString::fromLatin1(nome));
    QVERIFY2(pulsante, nome);
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

void TstEditor::caselle_data()
{
    // Each row pairs a box's object name with its field index, its place in panContainer and its
    // maximum length.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QRect>("posto");
    QTest::addColumn<int>("lunghezza");
    const struct
    {
        const char* nome;
        int x, y, l, max;
    } righe[] = {
        {"txtTitolo", 364, 164, 420, 120},     {"txtNumero", 794, 164, 170, 20},
        {"txtAutore", 364, 212, 220, 50},      {"txtNazione", 594, 212, 190, 50},
        {"txtData", 794, 212, 170, 20},        {"txtEditore", 364, 260, 220, 50},
        {"txtCitta", 594, 260, 190, 50},       {"txtDirettore", 794, 260, 170, 50},
        {"txtGenere", 364, 308, 220, 50},      {"txtDisegnatore", 594, 308, 190, 50},
        {"txtLingua", 794, 308, 170, 50},      {"txtStoria", 364, 356, 600, 250},
        {"txtPersonaggi", 364, 404, 340, 250}, {"txtContenuti", 714, 404, 250, 250},
        {"txtPosizione", 364, 452, 340, 120},  {"txtEtichetta", 714, 452, 250, 50},
        {"txtFormato", 364, 500, 180, 50},     {"txtStato", 554, 500, 150, 50},
        {"txtPagine", 714, 500, 120, 20},      {"txtPrezzo", 844, 500, 120, 20},
        {"txtGiudizio", 364, 548, 600, 250},   {"txtNote", 86, 596, 674, 250},
    };
    // The field index is simply the row's position, so row order must follow the order of
    // TSchedaFumetto::campo: txtTitolo is 0, txtNumero 1 and txtNote 21; inserting a row shifts
    // every index after it.
    int campo = 0;
    for (const auto& r : righe)
        QTest::newRow(r.nome) << r.nome << campo++ << QRect(r.x, r.y, r.l, 22) << r.max;
}

void TstEditor::caselle()
{
    QFETCH(QString, nome);
    QFETCH(int, campo);
    QFETCH(QRect, posto);
    QFETCH(int, lunghezza);
    auto* casella = m_editor->findChild<CampoTesto*>(nome);
    QVERIFY(casella);
    // The box found by name must be the very object the editor hands out for that field, not just
    // a box with the same name.
    QCOMPARE(casella, m_editor->casella(TSchedaFumetto::campo(campo)));
    QCOMPARE(casella->geometry(), posto);
    QCOMPARE(casella->maxLength(), lunghezza);
    // Geometry is relative to the parent, so the rectangles hold only while the boxes sit directly
    // in panContainer.
    QCOMPARE(casella->parentWidget()->objectName(), QStringLiteral("panContainer"));
}

void TstEditor::invioETabulazione()
{
    // An empty collection is enough; only focus movement is checked.
    apri(QStringLiteral("Albi"), {});
    for (int i = 0; i < TSchedaFumetto::CampiTesto; ++i) {
        CampoTesto* casella = m_editor->casella(TSchedaFumetto::campo(i));
        casella->setFocus();
        QTest::keyClick(casella, Qt::Key_Return);
        // Return moves focus one field on, and from the last field wraps to the first: for i = 21
        // the expected box is campo(22 % 22), the title.
        QCOMPARE(m_editor->focusWidget(), m_editor->casella(TSchedaFumetto::campo((i + 1) % 22)));
    }
    // Tab goes through the boxes in field order, then to the check box.
    auto prossimo = [](QWidget* widget) {
        // Widgets that Tab would skip, because they take no tab focus or are hidden, are stepped
        // over here too, so the lambda mirrors what Tab does.
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible());
        return widget;
    };
    QWidget* attuale = m_editor->casella(Campo::Titolo);
    // Starts from the title and expects campo(1) after one step, campo(2) after two, up to the
    // last field.
    for (int i = 1; i < TSchedaFumetto::CampiTesto; ++i) {
        attuale = prossimo(attuale);
        QCOMPARE(attuale, m_editor->casella(TSchedaFumetto::campo(i)));
    }
    // After the last box the next stop is the missing flag, not the first box again.
    QCOMPARE(prossimo(attuale), m_editor->findChild<QCheckBox*>(QStringLiteral("chkMancante")));
}

void TstEditor::navigazione_data()
{
    // partenza places a card on screen before the command; arrivo is the position label expected
    // afterwards, empty for no card.
    QTest::addColumn<int>("schede");
    QTest::addColumn<int>("partenza"); // 0: new card
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("arrivo");
    QTest::addColumn<bool>("messaggio");

    // Where each command leads is the open collection's rule; here, what the
    // window shows of it.
    QTest::newRow("first, empty") << 0 << 0 << "cmdPrimo"
                                  << "" << true;
    // The editor is told it shows card 3 of an empty collection; the next command then finds
    // nothing, shows the empty-collection message and clears the position.
    QTest::newRow("next, empty, empties the label") << 0 << 3 << "cmdAvanti"
                                                    << "" << true;
    QTest::newRow("first") << 3 << 2 << "cmdPrimo"
                           << "1" << false;
    QTest::newRow("last") << 3 << 1 << "cmdUltimo"
                          << "3" << false;
    // At the last card the next command stays on card 3, so the position and the typed notes are
    // unchanged.
    QTest::newRow("next at the last") << 3 << 3 << "cmdAvanti"
                                      << "3" << false;
    QTest::newRow("previous from 2") << 3 << 2 << "cmdIndietro"
                                     << "1" << false;
    QTest::newRow("next from 5 of 9") << 9 << 5 << "cmdAvanti"
                                      << "6" << false;
}

void TstEditor::navigazione()
{
    QFETCH(int, schede);
    QFETCH(int, partenza);
    QFETCH(QString, comando);
    QFETCH(QString, arrivo);
    QFETCH(bool, messaggio);

    apri(QStringLiteral("Albi"), Albi(schede));
    // The card is built here, titled as the generated collection would title it, and placed at
    // that position without reading the file.
    if (partenza > 0) {
        TSchedaFumetto scheda;
        scheda.impostaTesto(Campo::Titolo, QStringLiteral("Albo %1").arg(partenza));
        m_editor->subMostraScheda(scheda, partenza);
    }
    // Typed text that is never saved, used below to see whether showing a card overwrote it.
    m_editor->casella(Campo::Note)->setText(QStringLiteral("non salvato"));

    clic(qPrintable(comando));
    QCOMPARE(m_editor->PosizioneCorrente(), arrivo);
    QCOMPARE(m_editor->findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(), arrivo);
    QCOMPARE(Ambiente::messaggi(),
             messaggio ? QList<Messaggio>{Messaggio::informazione(Vuoto)} : QList<Messaggio>{});
    // The title is checked only when a card was actually reached in a non-empty collection.
    if (!arrivo.isEmpty() && schede > 0)
        QCOMPARE(titolo(), QStringLiteral("Albo %1").arg(arrivo));
    // A card that was read replaces unsaved typing without a question;
    // otherwise the typing stays.
    QCOMPARE(m_editor->casella(Campo::Note)->text(),
             arrivo.toInt() != partenza && schede > 0 ? QString() : QStringLiteral("non salvato"));
}

void TstEditor::navigazioneSenzaAccesso()
{
    // A readable collection is opened first so the screen holds real content before the switch.
    apri(QStringLiteral("Albi"), {QStringLiteral("Tex")});
    m_editor->casella(Campo::Titolo)->setText(QStringLiteral("sullo schermo"));
    // percorso with an empty name gives the folder itself, where a directory named like a
    // collection file is made.
    QDir(m_ambiente->percorso(QString())).mkdir(QStringLiteral("Cartella.fum"));
    // Pointing the editor at a directory makes every read of the collection fail.
    m_editor->apriRaccolta(QStringLiteral("Cartella"), m_ambiente->percorso(QStringLiteral("Cartella.fum")));
    for (const char* comando : {"cmdPrimo", "cmdUltimo", "cmdAvanti", "cmdIndietro"}) {
        clic(comando);
        // Each pass expects exactly one error, so the test relies on Ambiente::messaggi()
        // returning only what was recorded since its previous call.
        QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Messaggio::errore(AccessoNegato)});
        QCOMPARE(titolo(), QStringLiteral("sullo schermo"));
        // A failed read does not assign a position, so the window still shows no card number.
        QVERIFY(m_editor->PosizioneCorrente().isEmpty());
    }
}

void TstEditor::mostraScheda()
{
    apri(QStringLiteral("Albi rari"), {});
    // Before any card is shown the photo folder does not exist; the check at the end of the first
    // display shows that showing a card creates it.
    QVERIFY(!QDir(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti"))).exists());
    auto* mancante = m_editor->findChild<QCheckBox*>(QStringLiteral("chkMancante"));
    auto* foto = m_editor->findChild<VistaFoto*>(QStringLiteral("imgFoto"));

    TSchedaFumetto scheda;
    // The raw title carries leading spaces and a trailing tab and appears in the box as plain
    // "Tex", so shown text is trimmed.
    scheda.impostaByte(Campo::Titolo, QByteArray("  Tex\t "));
    scheda.impostaTesto(Campo::Note, QStringLiteral("Città"));
    scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::Si);
    scheda.impostaTesto(Campo::File02, QStringLiteral("manuale.pdf"));
    scheda.impostaTesto(Campo::Desc03, QStringLiteral("Retro"));
    // Shows the card as card 7; no photo file exists for position 7, which is why the placeholder
    // is expected.
    m_editor->subMostraScheda(scheda, 7);
    QCOMPARE(titolo(), QStringLiteral("Tex"));
    QCOMPARE(m_editor->casella(Campo::Note)->text(), QStringLiteral("Città"));
    QVERIFY(mancante->isChecked());
    QCOMPARE(m_editor->File(2), QStringLiteral("manuale.pdf"));
    QCOMPARE(m_editor->Desc(3), QStringLiteral("Retro"));
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("7"));
    QVERIFY(QDir(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti"))).exists());
    QCOMPARE(foto->immagine(), m_editor->segnaposto());

    // Neither "Sì" nor "No" leaves the check box as it was.
    scheda.impostaTesto(Campo::Mancante, QStringLiteral("si"));
    // The lower-case value is neither the yes nor the no constant, so the check box keeps the tick
    // left by the previous card.
    m_editor->subMostraScheda(scheda, 8);
    QVERIFY(mancante->isChecked());
    scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    m_editor->subMostraScheda(scheda, 8);
    QVERIFY(!mancante->isChecked());

    // The photo file of the position, drawn by the photo rule.
    QImage copertina(614, 409, QImage::Format_RGB32);
    copertina.fill(Qt::red);
    // The photo file name is the collection's name, "_Foto_" and the card position, inside
    // Raccolta_Fumetti.
    QVERIFY(copertina.save(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti/Albi rari_Foto_9.jpg"))));
    m_editor->subMostraScheda(scheda, 9);
    QCOMPARE(foto->immagine().size(), QSize(614, 409));
    // The 614 by 409 picture is halved to 307 by 205 (409 / 2 = 204.5 rounded up) and drawn 102
    // pixels down.
    QCOMPARE(foto->rettangoloDisegnato(), QRect(0, 102, 307, 205));

    // A photo file that is not a picture shows the placeholder.
    QFile rotta(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti/Albi rari_Foto_10.jpg")));
    QVERIFY(rotta.open(QIODevice::WriteOnly));
    // Any bytes that no image reader accepts will do here.
    rotta.write("non una foto");
    rotta.close();
    m_editor->subMostraScheda(scheda, 10);
    QCOMPARE(foto->immagine(), m_editor->segnaposto());
    // An unreadable photo is not reported to the user; only the placeholder shows it.
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstEditor::campiLunghiDalPrincipio_data()
{
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("testo");
    // Each text is wider than its box in the box's font, which the test checks before relying on
    // it.
    QTest::newRow("synopsis") << int(Campo::Storia)
                              << QStringLiteral(
                                     "Tex Willer, ranger del Texas, indaga su una banda di fuorilegge "
                                     "che terrorizza la valle e mette in pericolo l'intera comunità "
                                     "di coloni appena arrivati dal nord con le loro mandrie.");
    QTest::newRow("long title") << int(Campo::Titolo)
                                << QStringLiteral(
                                       "Le straordinarie avventure di Tex Willer nel selvaggio West, "
                                       "edizione speciale a colori");
    QTest::newRow("20-digit number") << int(Campo::Numero) << QStringLiteral("12345678901234567890");
}

void TstEditor::campiLunghiDalPrincipio()
{
    // Whenever a card is shown, a text longer than its box is seen from its
    // first character, not from its tail.
    QFETCH(int, campo);
    QFETCH(QString, testo);
    apri(QStringLiteral("Albi"), {QStringLiteral("Tex"), QStringLiteral("Zagor")});
    // Card 2 is read back, changed in memory and written over its own record, so the file keeps
    // two cards.
    TSchedaFumetto scheda = LeggiScheda(m_file, 2);
    scheda.impostaTesto(Campo(campo), testo);
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Records are TSchedaFumetto::Dimensione bytes each, so card n starts at (n - 1) × Dimensione;
    // card 2 starts at one record's length.
    QVERIFY(file.seek(TSchedaFumetto::Dimensione));
    QCOMPARE(file.write(reinterpret_cast<const char*>(scheda.dati()), TSchedaFumetto::Dimensione),
             qint64(TSchedaFumetto::Dimensione));
    file.close();
    CampoTesto* casella = m_editor->casella(Campo(campo));
    // Without text wider than the box, a cursor at 0 would prove nothing about where the text is
    // scrolled.
    QVERIFY(QFontMetrics(casella->font()).horizontalAdvance(testo) > casella->width());

    // Shown by navigation, and again over a card that was shown before.
    for (const char* comando : {"cmdUltimo", "cmdPrimo", "cmdUltimo"}) {
        clic(comando);
        QCOMPARE(casella->cursorPosition(), 0);
    }
    QCOMPARE(casella->text(), testo);
    // Picked in a list.
    m_editor->mostraSchedaScelta(1);
    m_editor->mostraSchedaScelta(2);
    QCOMPARE(casella->cursorPosition(), 0);
}

void TstEditor::salvataggioRichiedeCampi()
{
    apri(QStringLiteral("Albi"), {});
    // The save checks title, number and author in that order and stops at the first one missing.
    const QList<Messaggio> titoloManca{
        Messaggio::avviso("Attenzione: per salvare la scheda è necessario indicare il titolo del fumetto.")};
    // On a new empty card the title fails first, and the focus goes to the box that needs filling.
    clic("cmdSalva");
    QCOMPARE(Ambiente::messaggi(), titoloManca);
    QCOMPARE(m_editor->focusWidget(), m_editor->casella(Campo::Titolo));

    // A title of spaces counts as missing even when a later field is filled.
    m_editor->casella(Campo::Titolo)->setText(QStringLiteral("   "));
    m_editor->casella(Campo::Autore)->setText(QStringLiteral("Bonelli"));
    clic("cmdSalva");
    QCOMPARE(Ambiente::messaggi(), titoloManca);

    m_editor->casella(Campo::Titolo)->setText(QStringLiteral("Tex"));
    clic("cmdSalva");
    QCOMPARE(Ambiente::messaggi(),
             QList<Messaggio>{Messaggio::avviso(
                 "Attenzione: per salvare la scheda è necessario indicare il numero dell'albo.")});
    QCOMPARE(m_editor->focusWidget(), m_editor->casella(Campo::Numero));

    // Number filled and author cleared, so the third check is the one that fails.
    m_editor->casella(Campo::Numero)->setText(QStringLiteral("1"));
    m_editor->casella(Campo::Autore)->clear();
    clic("cmdSalva");
    QCOMPARE(Ambiente::messaggi(),
             QList<Messaggio>{Messaggio::avviso(
                 "Attenzione: per salvare la scheda è necessario indicare l'autore del fumetto.")});
    QCOMPARE(m_editor->focusWidget(), m_editor->casella(Campo::Autore));
    // None of the refused saves wrote a card.
    QCOMPARE(ContaSchede(m_file), 0);
}

void TstEditor::salvataggioNuovaEModificata()
{
    apri(QStringLiteral("Albi rari"), {QStringLiteral("Uno"), QStringLiteral("Due")});
    // Fills every box with "c" and its index, so each field's place in the record can be found in
    // the bytes below.
    for (int i = 0; i < TSchedaFumetto::CampiTesto; ++i)
        m_editor->casella(TSchedaFumetto::campo(i))->setText(QStringLiteral("c%1").arg(i));
    // The leading and trailing spaces show that the stored title is trimmed while the box keeps
    // them.
    m_editor->casella(Campo::Titolo)->setText(QStringLiteral("  Tex  "));
    m_editor->findChild<QCheckBox*>(QStringLiteral("chkMancante"))->setChecked(true);
    // Attachment 1 gets a name padded with spaces and a 300-character description, longer than
    // what the record keeps.
    m_editor->impostaAllegato(1, QStringLiteral(" copertina.pdf "), QString(300, QLatin1Char('d')));

    clic("cmdSalva");
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Inserita});
    // Saving a new card appends it after the two already in the file, so it becomes card 3.
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("3"));
    QCOMPARE(titolo(), QStringLiteral("  Tex  ")); // the boxes are not rewritten
    const QByteArray byte = LeggiFile(m_file);
    QCOMPARE(byte.size(), 3 * TSchedaFumetto::Dimensione);
    // The third record starts at 2 × Dimensione.
    const QByteArray terza = byte.mid(2 * TSchedaFumetto::Dimensione);
    // Each text field is stored as a count byte followed by that many bytes: the trimmed title
    // gives count 3 and "Tex".
    QCOMPARE(terza.mid(0, 4), QByteArray("\x03Tex"));
    // Field 1 starts at 121, that is 1 count byte plus the title's maximum length of 120.
    QCOMPARE(terza.mid(121, 3), QByteArray("\x02"
                                           "c1"));
    // The notes field starts at 1891; its 1 count byte plus maximum of 250 ends it at 2142, where
    // the missing flag begins.
    QCOMPARE(terza.mid(1891, 4), QByteArray("\x03"
                                            "c21"));
    // The missing flag takes 3 bytes, 2142 to 2144, so the next field begins at 2145.
    QCOMPARE(terza.mid(2142, 3), QByteArray("\x02S\xec"));
    // The attachment name is stored trimmed: 13 characters after its count.
    QCOMPARE(terza.mid(2145, 14), QByteArray("\x0d"
                                             "copertina.pdf"));
    // The count stored at 2898 is 250 although 300 characters were set.
    QCOMPARE(quint8(terza[2898]), quint8(250));

    // The photo of the new card is named after position 3 and the collection's name "Albi rari".
    const QString foto = m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti/Albi rari_Foto_3.jpg"));
    QImageReader lettore(foto);
    QCOMPARE(lettore.format(), QByteArray("jpeg"));
    QCOMPARE(lettore.size(), QSize(307, 409));

    // Saving again overwrites card 3 in place.
    m_editor->casella(Campo::Numero)->setText(QStringLiteral("42"));
    m_editor->findChild<QCheckBox*>(QStringLiteral("chkMancante"))->setChecked(false);
    clic("cmdSalva");
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Salvata});
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("3"));
    // Still three records: card 3 was overwritten in place, not appended again.
    QCOMPARE(ContaSchede(m_file), 3);
    const TSchedaFumetto riletta = LeggiScheda(m_file, 3);
    QCOMPARE(riletta.testo(Campo::Numero), QStringLiteral("42"));
    QCOMPARE(riletta.testo(Campo::Mancante), TSchedaFumetto::No);
    // The neighbouring record is untouched by the rewrite.
    QCOMPARE(LeggiScheda(m_file, 2).testo(Campo::Titolo), QStringLiteral("Due"));
}

void TstEditor::salvataggioSenzaAccesso()
{
    // No apri here: the editor opens a directory named like a collection, so the save's write is
    // refused.
    QDir(m_ambiente->percorso(QString())).mkdir(QStringLiteral("Cartella.fum"));
    m_editor->apriRaccolta(QStringLiteral("Cartella"), m_ambiente->percorso(QStringLiteral("Cartella.fum")));
    Collocazione::mostra(m_editor);
    m_editor->casella(Campo::Titolo)->setText(QStringLiteral("Tex"));
    m_editor->casella(Campo::Numero)->setText(QStringLiteral("1"));
    // The three required fields are filled so the save reaches the write instead of stopping at a
    // warning.
    m_editor->casella(Campo::Autore)->setText(QStringLiteral("Bonelli"));
    clic("cmdSalva");
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Messaggio::errore(AccessoNegato)});
    QVERIFY(m_editor->PosizioneCorrente().isEmpty());
    // A failed write creates no photo folder either.
    QVERIFY(!QDir(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti"))).exists());
}

void TstEditor::fotoNonScrivibileDopoIlSalvataggio_data()
{
    // Position 0 is a new card, which the save appends as card 2 after the one generated card;
    // position 1 overwrites card 1.
    QTest::addColumn<qint64>("posizione"); // of the card on screen; 0: a new card
    QTest::addColumn<qint64>("scritta");   // the card saved
    QTest::addColumn<QString>("avviso");   // %1: the photo file

    // The %1 in each text is filled below with the photo path in native separators.
    QTest::newRow("new card") << 0LL << 2LL
                              << QStringLiteral(
                                     "Attenzione: la scheda corrente è stata inserita in archivio, "
                                     "ma non è stato possibile salvarne la foto nel file \"%1\".");
    QTest::newRow("stored card") << 1LL << 1LL
                                 << QStringLiteral(
                                        "Attenzione: le modifiche apportate alla scheda corrente sono "
                                        "state salvate in archivio, ma non è stato possibile "
                                        "salvarne la foto nel file \"%1\".");
}

void TstEditor::fotoNonScrivibileDopoIlSalvataggio()
{
    // The card is on disk, its photo is not: the user is told so.
    QFETCH(qint64, posizione);
    QFETCH(qint64, scritta);
    QFETCH(QString, avviso);
    apri(QStringLiteral("Albi"), {QStringLiteral("Uno")});
    // For the stored-card row card 1 is shown first, so the save takes the overwrite path.
    if (posizione > 0)
        m_editor->mostraSchedaScelta(posizione);
    // A file where the photo folder should be.
    QVERIFY(QDir(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti"))).removeRecursively());
    QFile(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti"))).open(QIODevice::WriteOnly);
    QImage rossa(50, 50, QImage::Format_RGB32);
    rossa.fill(Qt::red);
    // A photo is set so the save has one to write.
    m_editor->impostaFoto(rossa);
    m_editor->casella(Campo::Titolo)->setText(QStringLiteral("Tex"));
    m_editor->casella(Campo::Numero)->setText(QStringLiteral("1"));
    m_editor->casella(Campo::Autore)->setText(QStringLiteral("Bonelli"));
    clic("cmdSalva");
    const QString foto =
        m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti/Albi_Foto_%1.jpg").arg(scritta));
    QCOMPARE(Ambiente::messaggi(),
             QList<Messaggio>{Messaggio::avviso(avviso.arg(QDir::toNativeSeparators(foto)))});
    // For a new card the file grows to 2 records; for a stored one it stays at 1.
    QCOMPARE(ContaSchede(m_file), 1 + (posizione == 0));
    // The card itself reaches the file even though its photo could not.
    QCOMPARE(LeggiScheda(m_file, scritta).testo(Campo::Titolo), QStringLiteral("Tex"));
    // After the failed photo write the editor shows the placeholder instead of the photo it held.
    QCOMPARE(m_editor->foto(), m_editor->segnaposto());
}

void TstEditor::duplicazione()
{
    apri(QStringLiteral("Albi"), {QStringLiteral("Uno"), QStringLiteral("Due")});
    // A new card has no position, so duplicating it is refused with a warning.
    clic("cmdDuplica");
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Messaggio::avviso(
                                       "Attenzione: la duplicazione di una scheda può avvenire soltanto "
                                       "dopo che questa è stata inserita in archivio.")});

    // Card 2 is read from the file, given an author, the missing flag and an attachment, and shown
    // as card 2.
    TSchedaFumetto scheda = LeggiScheda(m_file, 2);
    scheda.impostaTesto(Campo::Autore, QStringLiteral("Bonelli"));
    scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::Si);
    scheda.impostaTesto(Campo::File01, QStringLiteral("a.pdf"));
    m_editor->subMostraScheda(scheda, 2);
    QImage rossa(20, 20, QImage::Format_RGB32);
    rossa.fill(Qt::red);
    m_editor->impostaFoto(rossa);
    // Unsaved typing before duplicating, to show that it is carried into the copy.
    m_editor->casella(Campo::Note)->setText(QStringLiteral("modificato"));

    clic("cmdDuplica");
    // Duplicating keeps the texts and the missing flag but drops the position, the attachments and
    // the photo, and puts the focus on the title.
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Duplicata});
    QVERIFY(m_editor->PosizioneCorrente().isEmpty());
    QVERIFY(m_editor->File(1).isEmpty());
    QCOMPARE(m_editor->foto(), m_editor->segnaposto());
    QCOMPARE(titolo(), QStringLiteral("Due"));
    QCOMPARE(m_editor->casella(Campo::Note)->text(), QStringLiteral("modificato"));
    QCOMPARE(m_editor->focusWidget(), m_editor->casella(Campo::Titolo));

    // Record 2 as it is before the copy is saved, compared afterwards to show the copy does not
    // touch it.
    const QByteArray seconda = LeggiFile(m_file).mid(TSchedaFumetto::Dimensione);
    clic("cmdSalva");
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Inserita});
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("3"));
    // The copy becomes card 3, with the copied texts, the typed notes and no attachment.
    const TSchedaFumetto copia = LeggiScheda(m_file, 3);
    QCOMPARE(copia.testo(Campo::Titolo), QStringLiteral("Due"));
    QCOMPARE(copia.testo(Campo::Autore), QStringLiteral("Bonelli"));
    QCOMPARE(copia.testo(Campo::Mancante), TSchedaFumetto::Si);
    QCOMPARE(copia.testo(Campo::Note), QStringLiteral("modificato"));
    QVERIFY(copia.testo(Campo::File01).isEmpty());
    QCOMPARE(LeggiFile(m_file).mid(TSchedaFumetto::Dimensione, TSchedaFumetto::Dimensione), seconda);
}

void TstEditor::posizioneEConteggio()
{
    apri(QStringLiteral("Albi"), {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")});
    // Before any card is shown there is no position and the total reads as a count of cards.
    QCOMPARE(etichetta("lblPosizione"), QString());
    QCOMPARE(etichetta("lblTotale"), QStringLiteral("3 schede"));
    clic("cmdUltimo");
    QCOMPARE(etichetta("lblPosizione"), QStringLiteral("3"));
    // With a card shown the total changes form to "of N" next to the position.
    QCOMPARE(etichetta("lblTotale"), QStringLiteral("di 3"));
    clic("cmdDuplica");
    // A duplicate has no position, so the total returns to the count form.
    QCOMPARE(etichetta("lblTotale"), QStringLiteral("3 schede"));
    // The copy is saved only after a change of author, and the messages show it goes through the
    // ordinary insert.
    m_editor->casella(Campo::Autore)->setText(QStringLiteral("Bonelli"));
    clic("cmdSalva");
    QCOMPARE(etichetta("lblPosizione"), QStringLiteral("4"));
    QCOMPARE(etichetta("lblTotale"), QStringLiteral("di 4"));
    // Both messages come out of this test's one Ambiente in the order they were shown.
    QCOMPARE(Ambiente::messaggi(), (QList<Messaggio>{Duplicata, Inserita}));
    // The count sits under the number, inside the navigation group, and the
    // number's label keeps its place.
    QCOMPARE(m_editor->findChild<QLabel*>(QStringLiteral("lblPosizione"))->geometry(),
             QRect(541, 26, 101, 39));
    QCOMPARE(m_editor->findChild<QLabel*>(QStringLiteral("lblTotale"))->geometry(), QRect(541, 56, 101, 16));
}

void TstEditor::segnoModifiche_data()
{
    // Each row pairs one kind of change with the command expected to clear the mark it sets.
    QTest::addColumn<QString>("modifica");
    QTest::addColumn<QString>("comando"); // what takes the mark away

    QTest::newRow("typing, saved") << "testo"
                                   << "cmdSalva";
    QTest::newRow("missing flag, next card") << "mancante"
                                             << "cmdAvanti";
    QTest::newRow("photo removed, new card") << "foto"
                                             << "cmdNuovo";
    QTest::newRow("attachment, the same card again") << "allegato"
                                                     << "cmdIndietro";
}

void TstEditor::segnoModifiche()
{
    QFETCH(QString, modifica);
    QFETCH(QString, comando);
    apri(QStringLiteral("Albi"), {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")});
    // First then next puts card 2 on screen, so both previous and next have a card to move to.
    clic("cmdPrimo");
    clic("cmdAvanti");
    QVERIFY(!segnato());

    // Typing marks the card; typing it back as it was takes the mark away.
    CampoTesto* note = m_editor->casella(Campo::Note);
    // The mark follows a comparison with the card as shown: one typed character sets it and
    // deleting it clears it again.
    QTest::keyClicks(note, QStringLiteral("x"));
    QVERIFY(segnato());
    QTest::keyClick(note, Qt::Key_Backspace);
    QVERIFY(!segnato());

    if (modifica == QLatin1String("testo"))
        QTest::keyClicks(m_editor->casella(Campo::Autore), QStringLiteral(" e Galep"));
    else if (modifica == QLatin1String("mancante"))
        QTest::mouseClick(m_editor->findChild<QCheckBox*>(QStringLiteral("chkMancante")), Qt::LeftButton, {},
                          QPoint(6, 12));
    else if (modifica == QLatin1String("foto"))
        clic("btnCancFoto");
    else
        m_editor->impostaAllegato(2, QStringLiteral("copertina.pdf"), QStringLiteral("Retro"));
    QVERIFY(segnato());
    // The mark and modificata() must agree while the change is pending.
    QVERIFY(m_editor->modificata());
    // The specified texts stay as they are.
    QCOMPARE(m_editor->windowTitle(), QStringLiteral(" Albografo - Gestione raccolta fumetti"));

    // For the save row a refused save is tried first: the title is cleared so the save stops at
    // its warning, and the mark must survive it.
    if (comando == QLatin1String("cmdSalva")) {
        // A save that writes nothing leaves the mark.
        const QString scritto = titolo();
        m_editor->casella(Campo::Titolo)->clear();
        clic("cmdSalva");
        QVERIFY(segnato());
        QCOMPARE(Ambiente::messaggi(),
                 QList<Messaggio>{Messaggio::avviso(QStringLiteral(
                     "Attenzione: per salvare la scheda è necessario indicare il titolo del fumetto."))});
        // The title is put back so the real save below can succeed.
        m_editor->casella(Campo::Titolo)->setText(scritto);
    }
    clic(qPrintable(comando));
    QVERIFY(!segnato());
    QVERIFY(!m_editor->modificata());
    // Only the save produces a message; moving to another card or a new one clears the mark
    // silently.
    QCOMPARE(Ambiente::messaggi(),
             comando == QLatin1String("cmdSalva") ? QList<Messaggio>{Salvata} : QList<Messaggio>{});
}

void TstEditor::vaiAScheda_data()
{
    QTest::addColumn<int>("schede");
    // Ctrl+L and a click on the position label must open the same window as the command button.
    QTest::addColumn<QString>("via");    // how the user asks
    // A null value means the test cancels the window; an empty but non-null value would be typed
    // as text.
    QTest::addColumn<QString>("numero"); // typed; empty: the window is cancelled
    QTest::addColumn<QString>("arrivo");
    QTest::addColumn<QString>("messaggio"); // a warning, or the empty collection's box

    const QString fuori =
        QStringLiteral("Attenzione: l'archivio contiene 5 schede: indicare un numero da 1 a 5.");
    QTest::newRow("card 4 of 5") << 5 << "cmdVaiA"
                                 << "4"
                                 << "4" << QString();
    QTest::newRow("with blanks, by the keys") << 5 << "Ctrl+L"
                                              << " 5 "
                                              << "5" << QString();
    QTest::newRow("a click on the position") << 5 << "lblPosizione"
                                             << "1"
                                             << "1" << QString();
    // Every refused number leaves the editor on card 2, where the test starts it.
    QTest::newRow("past the last") << 5 << "cmdVaiA"
                                   << "6"
                                   << "2" << fuori;
    QTest::newRow("zero") << 5 << "cmdVaiA"
                          << "0"
                          << "2" << fuori;
    QTest::newRow("not a number") << 5 << "cmdVaiA"
                                  << "tre"
                                  << "2" << fuori;
    // With one card the test does not navigate, so the position stays empty; asking for 2 gives
    // the single-card warning.
    QTest::newRow("one card only") << 1 << "cmdVaiA"
                                   << "2"
                                   << ""
                                   << "Attenzione: l'archivio contiene una sola scheda, la numero 1.";
    QTest::newRow("cancelled") << 5 << "cmdVaiA" << QString() << "2" << QString();
    // With no cards no window opens and the empty-collection message is shown instead.
    QTest::newRow("empty collection") << 0 << "cmdVaiA" << QString() << "" << Vuoto;
}

void TstEditor::vaiAScheda()
{
    QFETCH(int, schede);
    QFETCH(QString, via);
    QFETCH(QString, numero);
    QFETCH(QString, arrivo);
    QFETCH(QString, messaggio);
    apri(QStringLiteral("Albi"), Albi(schede));
    // First then next puts card 2 on screen, the position each refused or cancelled row expects to
    // keep.
    if (schede >= 2) {
        clic("cmdPrimo");
        clic("cmdAvanti");
    }
    // The keyboard shortcut row needs the window active for Ctrl+L to reach the editor.
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor));

    QString domanda;
    // The callback is registered before the action and runs on the next modal window, so the input
    // dialog is answered without a user.
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        auto* dialogo = qobject_cast<QInputDialog*>(&finestra);
        QVERIFY(dialogo);
        domanda = dialogo->labelText();
        // isNull, not isEmpty, separates the cancel rows from an answer that would be typed.
        if (numero.isNull())
            return dialogo->reject();
        dialogo->setTextValue(numero);
        dialogo->accept();
    });
    if (via == QLatin1String("Ctrl+L"))
        QTest::keyClick(m_editor->casella(Campo::Titolo), Qt::Key_L, Qt::ControlModifier);
    else if (via == QLatin1String("lblPosizione"))
        QTest::mouseClick(m_editor->findChild<QLabel*>(via), Qt::LeftButton);
    else
        clic(qPrintable(via));

    // The window is recorded as opened only when the collection has cards.
    QCOMPARE(FinestreModali::prendiAperte(),
             schede > 0 ? QStringList{QStringLiteral("dlgVaiAScheda")} : QStringList{});
    if (schede > 0)
        QCOMPARE(domanda, QStringLiteral("Numero della scheda da visualizzare (da 1 a %1):").arg(schede));
    QCOMPARE(m_editor->PosizioneCorrente(), arrivo);
    if (!arrivo.isEmpty())
        QCOMPARE(titolo(), QStringLiteral("Albo %1").arg(arrivo));
    // An empty text means no message, the empty-collection text means an information message, and
    // anything else is a warning.
    const QList<Messaggio> attesi = messaggio.isEmpty()  ? QList<Messaggio>{}
                                    : messaggio == Vuoto ? QList<Messaggio>{Messaggio::informazione(Vuoto)}
                                                         : QList<Messaggio>{Messaggio::avviso(messaggio)};
    QCOMPARE(Ambiente::messaggi(), attesi);
}

void TstEditor::eliminazione_data()
{
    QTest::addColumn<int>("schede");
    QTest::addColumn<int>("partenza"); // 0: a new card
    QTest::addColumn<bool>("conferma");
    // The card expected on screen after the command is known by its title; an empty title means a
    // new card.
    QTest::addColumn<QString>("arrivo"); // the card shown afterwards, by title; empty: a new card
    QTest::addColumn<QString>("totale");

    QTest::newRow("a middle card: the next one takes its place") << 3 << 2 << true << "Albo 3"
                                                                 << "di 2";
    QTest::newRow("the last card: the one before") << 3 << 3 << true << "Albo 2"
                                                   << "di 2";
    QTest::newRow("the only card: a new card") << 1 << 1 << true << ""
                                               << "0 schede";
    QTest::newRow("answered No") << 3 << 2 << false << "Albo 2"
                                 << "di 3";
    QTest::newRow("a new card") << 3 << 0 << false << ""
                                << "3 schede";
}

void TstEditor::eliminazione()
{
    QFETCH(int, schede);
    QFETCH(int, partenza);
    QFETCH(bool, conferma);
    QFETCH(QString, arrivo);
    QFETCH(QString, totale);
    apri(QStringLiteral("Albi"), Albi(schede));
    // Each card but the first has a photo of its own colour.
    const QColor colori[] = {Qt::black, Qt::red, Qt::blue};
    for (int i = 2; i <= schede; ++i) {
        QImage foto(40, 60, QImage::Format_RGB32);
        foto.fill(colori[i - 1]);
        // The folder is made before the first save; calling it again on later passes does nothing
        // more.
        QVERIFY(QDir().mkpath(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti"))));
        QVERIFY(foto.save(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti/Albi_Foto_%1.jpg").arg(i))));
    }
    // For position 0 no card is picked, so the editor stays on the new card apri left.
    if (partenza > 0)
        m_editor->mostraSchedaScelta(partenza);
    // The whole file before the command, so the rows that do not delete can demand identical
    // bytes.
    const QByteArray prima = LeggiFile(m_file);
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor));

    // The answer is queued before the key, since the confirmation appears while the key is
    // handled.
    Messaggi::impostaRispostaSuccessiva(conferma ? QMessageBox::Yes : QMessageBox::No);
    // Ctrl+Shift+Del is sent to a text box, so the editor must take the keys before the box does.
    QTest::keyClick(m_editor->casella(Campo::Titolo), Qt::Key_Delete,
                    Qt::ControlModifier | Qt::ShiftModifier);

    const QList<Messaggi::Mostrato> mostrati = Messaggi::mostrati();
    // A new card has no record to delete: a warning is shown and no question is asked.
    if (partenza == 0) {
        QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Messaggio::avviso(QStringLiteral(
                                           "Attenzione: l'eliminazione di una scheda può avvenire soltanto "
                                           "dopo che questa è stata inserita in archivio."))});
    } else {
        // A hasty Enter answers No.
        QCOMPARE(mostrati.first().predefinito, QMessageBox::No);
        // The same position fills all three %1: for card 2 the question names "scheda 2 (Albo 2 n.
        // 2)".
        QList<Messaggio> attesi{Messaggio::conferma(
            QStringLiteral("Si vuole eliminare dall'archivio la scheda %1 (Albo %1 n. %1)?\n\nLe schede "
                           "successive saliranno di una posizione, ognuna con la sua foto. L'operazione non "
                           "può essere annullata.")
                .arg(partenza))};
        if (conferma)
            attesi << Messaggio::informazione(
                partenza == 1 ? QStringLiteral("La scheda è stata eliminata dall'archivio.")
                              : QStringLiteral("La scheda è stata eliminata dall'archivio.\n\nLa sua foto è "
                                               "stata messa da parte nella cartella \"%1\".")
                                    .arg(QDir::toNativeSeparators(
                                        QDir(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti")))
                                            .entryInfoList({QStringLiteral("Foto_accantonate_*")})
                                            .value(0)
                                            .absoluteFilePath())));
        QCOMPARE(Ambiente::messaggi(), attesi);
    }
    // After deleting card 2 of 3 the old card 3 shows; after deleting the last card the one before
    // it shows.
    QCOMPARE(titolo(), arrivo);
    QCOMPARE(etichetta("lblTotale"), totale);
    // The card shown after a deletion, or after a No, carries no unsaved mark.
    QVERIFY(!segnato());
    if (!conferma) {
        QCOMPARE(LeggiFile(m_file), prima);
        return;
    }
    // One record fewer after a confirmed deletion.
    QCOMPARE(ContaSchede(m_file), schede - 1);
    // The card shown has its own photo, which moved with it.
    if (!arrivo.isEmpty()) {
        // Worked case: "Albo 3".mid(5) is "3", so index 2, blue; card 3's blue photo must now be
        // shown at position 2.
        const int colore = arrivo.mid(5).toInt() - 1;
        // Masking with 0xF0F0F0 compares only the high bits of each channel, so small colour
        // shifts from JPEG saving still match.
        QCOMPARE(m_editor->foto().pixelColor(20, 30).rgb() & 0xF0F0F0,
                 QColor(colori[colore]).rgb() & 0xF0F0F0);
    }
}

void TstEditor::listeApronoLaScheda()
{
    apri(QStringLiteral("Albi"), {QStringLiteral("Tex"), QStringLiteral("Zagor")});
    TSchedaFumetto mancante = LeggiScheda(m_file, 2);
    mancante.impostaTesto(Campo::Mancante, TSchedaFumetto::Si);
    {
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file);
        archivio.ScriviScheda(2, mancante);
    }
    // Selects the row and emits activated directly, the signal the result lists answer by opening
    // the card.
    auto attiva = [](PaginaRiepilogo* pagina, int riga) {
        const QModelIndex indice = pagina->lista()->model()->index(riga, 0);
        pagina->lista()->setCurrentIndex(indice);
        emit pagina->lista()->activated(indice);
    };
    QList<QPointer<QDialog>> aperte;
    // The search window must be a modal child of the editor; the callback runs the search, waits
    // for it and activates the second result, Zagor.
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        aperte << &finestra;
        auto* trova = qobject_cast<TfrmTrovaFumetti*>(&finestra);
        QVERIFY(trova);
        QCOMPARE(trova->parent(), m_editor);
        QVERIFY(trova->isModal());
        QCOMPARE(trova->findChild<QLabel*>(QStringLiteral("lblMemory"))->text(), QStringLiteral("fumetti"));
        QTest::mouseClick(trova->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
        trova->attendiRicerca();
        attiva(trova->risultati(), 1);
    });
    clic("cmdTrova");
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("2"));
    QCOMPARE(titolo(), QStringLiteral("Zagor"));

    // Back to card 1, so opening card 2 from the missing-issues list is a visible move.
    clic("cmdPrimo");
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        aperte << &finestra;
        auto* mancanti = qobject_cast<TfrmRiepFumettiMancanti*>(&finestra);
        QVERIFY(mancanti);
        QCOMPARE(mancanti->parent(), m_editor);
        QVERIFY(mancanti->isModal());
        mancanti->attendiLettura();
        // Only card 2 carries the missing flag, so the list has a single row.
        QCOMPARE(mancanti->risultati()->modello()->rowCount(), 1);
        attiva(mancanti->risultati(), 0);
    });
    clic("cmdMancanti");
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("2"));
    QCOMPARE(m_editor->findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("2"));
    QVERIFY(m_editor->findChild<QCheckBox*>(QStringLiteral("chkMancante"))->isChecked());
    // The two windows are recorded in the order they opened.
    QCOMPARE(FinestreModali::prendiAperte(), (QStringList{"frmTrovaFumetti", "frmRiepFumettiMancanti"}));
    QCOMPARE(aperte.size(), 2);
    // QPointer turns null when its object is deleted, so both windows are gone once closed.
    QVERIFY(aperte[0].isNull() && aperte[1].isNull()); // destroyed once closed
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstEditor::schedaSceltaIlleggibile()
{
    // The collection shrank after the list was made: the card cannot be read,
    // and the editor stays as it was, without a word.
    apri(QStringLiteral("Albi"), {QStringLiteral("Tex")});
    clic("cmdPrimo");
    m_editor->casella(Campo::Note)->setText(QStringLiteral("non salvato"));
    // Only one card exists, so reading card 2 fails.
    m_editor->mostraSchedaScelta(2);
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("1"));
    QCOMPARE(titolo(), QStringLiteral("Tex"));
    QCOMPARE(m_editor->casella(Campo::Note)->text(), QStringLiteral("non salvato"));
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstEditor::suggerimenti()
{
    apri(QStringLiteral("Albi"), {});
    // The larger window keeps every hovered widget inside the shown area.
    m_editor->resize(1200, 900);
    // Hover moves only take effect once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
    auto* info = m_editor->findChild<QLabel*>(QStringLiteral("panInfo"));
    auto* pannello = m_editor->findChild<QWidget*>(QStringLiteral("panContainer"));
    // Moves the mouse over a named child and handles the pending events so the hint bar updates
    // before the check.
    auto sopra = [&](const QString& nome, QPoint punto = QPoint(4, 4)) {
        auto* widget = m_editor->findChild<QWidget*>(nome);
        QTest::mouseMove(widget, punto);
        QCoreApplication::processEvents();
    };
    sopra(QStringLiteral("cmdSalva"));
    QCOMPARE(info->text(), QStringLiteral("Salva la scheda in archivio."));
    sopra(QStringLiteral("txtTitolo"));
    // A text box shows no hint of its own, so the previous command's hint stays.
    QCOMPARE(info->text(), QStringLiteral("Salva la scheda in archivio."));
    sopra(QStringLiteral("chkMancante"));
    QCOMPARE(info->text(),
             QStringLiteral("Spunta questa casella per indicare che l'albo manca alla raccolta."));
    // At (4, 220) inside shpSezione01 the hint bar is emptied.
    sopra(QStringLiteral("shpSezione01"), QPoint(4, 220));
    QVERIFY(info->text().isEmpty());
    sopra(QStringLiteral("btnZoomFoto"));
    QCOMPARE(info->text(), QStringLiteral("Visualizza la foto nelle sue dimensioni reali."));
    // Moving onto the bare panel empties the bar again after a command's hint.
    QTest::mouseMove(pannello, QPoint(2, 2));
    QCoreApplication::processEvents();
    QVERIFY(info->text().isEmpty());
}

void TstEditor::comandi_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("suggerimento");
    // An empty value means the command has no key, so its tooltip must be empty.
    QTest::addColumn<QString>("tasti"); // the tooltip
    const struct
    {
        const char* nome;
        const char* suggerimento;
        const char* tasti;
    } righe[] = {
        {"cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda.", "Ctrl+N"},
        {"cmdDuplica",
         "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti.", "Ctrl+D"},
        {"cmdSalva", "Salva la scheda in archivio.", "Ctrl+S"},
        {"cmdTrova", "Trova una scheda in archivio.", "Ctrl+F"},
        {"cmdFile", "Allega file alla scheda.", ""},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa della scheda.", "Ctrl+Maiusc+P"},
        {"cmdStampa", "Stampa la scheda.", "Ctrl+P"},
        {"cmdPrimo", "Visualizza la prima scheda in archivio.", "Ctrl+Inizio"},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio.", "Pag su"},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio.", "Pag giù"},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio.", "Ctrl+Fine"},
        {"cmdMancanti", "Visualizza l'elenco degli albi che mancano alla raccolta.", "Ctrl+M"},
        {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel.", "Ctrl+E"},
        {"cmdSlideshow", "Esegui lo slide show della raccolta di fumetti.", ""},
        {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto.", "F1"},
        {"cmdEsci", "Esci da questa schermata di lavoro.", ""},
        {"cmdVaiA", "Visualizza la scheda di cui si indica il numero.", "Ctrl+L"},
        {"cmdElimina", "Elimina la scheda visualizzata dall'archivio.", "Ctrl+Maiusc+Canc"},
        {"btnCaricaFoto", "Carica una foto esistente.", ""},
        {"btnSalvaFoto", "Salva la foto su disco.", ""},
        {"btnCancFoto", "Cancella la foto.", ""},
        {"btnZoomFoto", "Visualizza la foto nelle sue dimensioni reali.", ""},
    };
    for (const auto& r : righe)
        QTest::newRow(r.nome) << r.nome << QString::fromUtf8(r.suggerimento) << QString::fromUtf8(r.tasti);
}

void TstEditor::comandi()
{
    // The hint bar shows each command's hint word for word; its key, where it
    // has one, is in its tooltip.
    QFETCH(QString, nome);
    QFETCH(QString, suggerimento);
    QFETCH(QString, tasti);
    apri(QStringLiteral("Albi"), {});
    // Hover events reach the command only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
    auto* comando = m_editor->findChild<Immagine*>(nome);
    QVERIFY(comando);
    QTest::mouseMove(comando, QPoint(4, 4));
    QCoreApplication::processEvents();
    // The hint bar gets the command's text on hover, not from a tooltip.
    QCOMPARE(m_editor->findChild<QLabel*>(QStringLiteral("panInfo"))->text(), suggerimento);
    QCOMPARE(comando->toolTip(), tasti);
}

void TstEditor::scorciatoie()
{
    apri(QStringLiteral("Albi"), {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")});
    // The shortcuts need the window active; all keys go to the title box, so the editor must
    // handle them ahead of the box.
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor));
    CampoTesto* casella = m_editor->casella(Campo::Titolo);
    casella->setFocus();
    // Ctrl+End goes to card 3, Page Up to 2, Ctrl+Home to 1 and Page Down back to 2.
    QTest::keyClick(casella, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("3"));
    QTest::keyClick(casella, Qt::Key_PageUp);
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("2"));
    QTest::keyClick(casella, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("1"));
    QTest::keyClick(casella, Qt::Key_PageDown);
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("2"));
    // Ctrl+D duplicates card 2, leaving a copy with no position.
    QTest::keyClick(casella, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(m_editor->PosizioneCorrente().isEmpty());
    m_editor->casella(Campo::Autore)->setText(QStringLiteral("Bonelli"));
    // Ctrl+S saves the copy, with its changed author, as card 4.
    QTest::keyClick(casella, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("4"));
    // Ctrl+N clears the boxes for a new card.
    QTest::keyClick(casella, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(titolo().isEmpty());
    QCOMPARE(Ambiente::messaggi(), (QList<Messaggio>{Duplicata, Inserita}));
}

void TstEditor::scorciatoieApronoLeFinestre_data()
{
    QTest::addColumn<QKeyCombination>("tasti");
    QTest::addColumn<QString>("finestra");
    // Each row pairs a key combination with the object name of the window it must open.
    QTest::newRow("Ctrl+F: search") << QKeyCombination(Qt::ControlModifier, Qt::Key_F) << "frmTrovaFumetti";
    QTest::newRow("Ctrl+M: missing issues")
        << QKeyCombination(Qt::ControlModifier, Qt::Key_M) << "frmRiepFumettiMancanti";
    QTest::newRow("Ctrl+P: print") << QKeyCombination(Qt::ControlModifier, Qt::Key_P) << "frmStampaFumetti";
    QTest::newRow("Ctrl+Shift+P: preview")
        << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_P) << "frmAnteprimaFumetti";
    QTest::newRow("Ctrl+E: export") << QKeyCombination(Qt::ControlModifier, Qt::Key_E) << "frmExpFumetti";
    QTest::newRow("F1: help") << QKeyCombination(Qt::Key_F1) << "frmGuida";
}

void TstEditor::scorciatoieApronoLeFinestre()
{
    // With the focus in a box, which would keep some of these keys for itself.
    QFETCH(QKeyCombination, tasti);
    QFETCH(QString, finestra);
    apri(QStringLiteral("Albi"), {QStringLiteral("Uno")});
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor));
    CampoTesto* casella = m_editor->casella(Campo::Titolo);
    casella->setFocus();
    // The callback copies the opened window's lblTitolo text, if it has one, while the window is
    // still open.
    QString titolo;
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& aperta) {
        if (auto* etichetta = aperta.findChild<QLabel*>(QStringLiteral("lblTitolo")))
            titolo = etichetta->text();
    });
    // The key goes to a focused text box, so the window must open from the editor's shortcut, not
    // from text editing.
    QTest::keyClick(casella, tasti.key(), tasti.keyboardModifiers());
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{finestra});
    if (finestra == QLatin1String("frmGuida"))
        QCOMPARE(titolo, QStringLiteral("Applicazione Zevodudu Ruviroz."));
    // The box stays empty: the key opened a window instead of typing.
    QVERIFY(casella->text().isEmpty());
}

void TstEditor::invioSuUnPulsanteImmagine()
{
    // Return on a picture button that has the focus presses it, as Space does.
    apri(QStringLiteral("Albi"), {QStringLiteral("Uno"), QStringLiteral("Due")});
    const struct
    {
        Qt::Key tasto;
        const char* comando;
        const char* posizione;
    } prove[] = {{Qt::Key_Return, "cmdUltimo", "2"}, {Qt::Key_Enter, "cmdPrimo", "1"}};
    for (const auto& prova : prove) {
        auto* comando = m_editor->findChild<Immagine*>(QString::fromLatin1(prova.comando));
        // Focus is given as if by Tab, the way a keyboard user reaches the button.
        comando->setFocus(Qt::TabFocusReason);
        QTest::keyClick(comando, prova.tasto);
        // QTRY_COMPARE keeps polling for a while, so the check passes even if the command runs
        // after keyClick returns.
        QTRY_COMPARE(m_editor->PosizioneCorrente(), QString::fromLatin1(prova.posizione));
    }
}

void TstEditor::escChiudeLeFinestre_data()
{
    QTest::addColumn<QString>("comando");
    // One name means Esc is pressed in that window; two mean the first opens the second and Esc
    // goes to the second.
    QTest::addColumn<QStringList>("finestre"); // Esc is pressed in the last
    QTest::newRow("search") << "cmdTrova" << QStringList{"frmTrovaFumetti"};
    QTest::newRow("attached files") << "cmdFile" << QStringList{"frmAllegaCartella"};
    QTest::newRow("preview window") << "cmdAnteprima" << QStringList{"frmAnteprimaFumetti"};
    QTest::newRow("preview itself") << "cmdAnteprima" << QStringList{"frmAnteprimaFumetti", "dlgAnteprima"};
    QTest::newRow("print") << "cmdStampa" << QStringList{"frmStampaFumetti"};
    QTest::newRow("missing issues") << "cmdMancanti" << QStringList{"frmRiepFumettiMancanti"};
    QTest::newRow("export") << "cmdEsporta" << QStringList{"frmExpFumetti"};
    QTest::newRow("slideshow") << "cmdSlideshow" << QStringList{"frmSlideshow_Fumetti"};
    QTest::newRow("help") << "cmdGuida" << QStringList{"frmGuida"};
    QTest::newRow("zoom") << "btnZoomFoto" << QStringList{"frmZoom"};
    QTest::newRow("about") << "imgInfo" << QStringList{"frmInfo"};
    QTest::newRow("copyright") << "imgCopyright" << QStringList{"frmSplash"};
}

void TstEditor::escChiudeLeFinestre()
{
    // Every window opened for one use closes with Esc, wherever its focus is.
    QFETCH(QString, comando);
    QFETCH(QStringList, finestre);
    apri(QStringLiteral("Albi"), {QStringLiteral("Uno")});
    clic("cmdPrimo");
    // Commands named img live on the start window, which must be shown before they can be clicked.
    QWidget* proprietaria = m_editor;
    if (comando.startsWith(QLatin1String("img"))) {
        proprietaria = m_ambiente->finestre().frmAvvio();
        Collocazione::mostra(proprietaria);
    }
    bool chiusa = false;
    // Callbacks are taken in the order the windows open: the first clicks the preview window's
    // print button, which opens the inner preview that the second closes.
    if (finestre.size() == 2) {
        // The preview window's own button opens the preview.
        FinestreModali::impostaPilotaSuccessivo([](QDialog& finestra) {
            finestra.findChild<QPushButton*>(QStringLiteral("btnStampa"))->click();
        });
    }
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        QVERIFY(finestra.isVisible());
        // Esc is sent to the focused child, or to the window itself when nothing in it has focus.
        QWidget* fuoco = finestra.focusWidget() ? finestra.focusWidget() : &finestra;
        QTest::keyClick(fuoco, Qt::Key_Escape);
        // Read inside the callback, while the window still exists, since the check after the click
        // must see whether Esc hid it.
        chiusa = !finestra.isVisible();
    });
    QTest::mouseClick(proprietaria->findChild<Immagine*>(comando), Qt::LeftButton);
    // The list of opened windows must match the row exactly, in order.
    QCOMPARE(FinestreModali::prendiAperte(), finestre);
    QVERIFY(chiusa);
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstEditor::chiusuraERiapertura()
{
    apri(QStringLiteral("Albi"), {QStringLiteral("Uno")});
    clic("cmdPrimo");
    QCOMPARE(titolo(), QStringLiteral("Uno"));
    // Leaving the editor hides it and shows the start window.
    clic("cmdEsci");
    QVERIFY(!m_editor->isVisible());
    QVERIFY(m_ambiente->finestre().frmAvvio()->isVisible());

    // Showing the editor again brings up an empty new card, not the card left before exit.
    Collocazione::mostra(m_editor);
    QVERIFY(titolo().isEmpty());
    QVERIFY(m_editor->PosizioneCorrente().isEmpty());
    // Closing the window returns to the start window just as the exit command does.
    m_editor->close();
    QVERIFY(m_ambiente->finestre().frmAvvio()->isVisible());
}

void TstEditor::flussoCompleto()
{
    TfrmAvvio* avvio = m_ambiente->finestre().frmAvvio();
    // The whole path runs through the start window, with no apri.
    Collocazione::mostra(avvio);

    // Create a collection.
    QTest::mouseClick(avvio->findChild<Immagine*>(QStringLiteral("btnCrea")), Qt::LeftButton);
    TfrmCreaFumetti* crea = m_ambiente->finestre().frmCreaFumetti();
    // The name is typed without extension; the created file is listed as Collezione.fum.
    QTest::keyClicks(crea->findChild<CampoTesto*>(QStringLiteral("txtFile")), QStringLiteral("Collezione"));
    QTest::mouseClick(crea->findChild<Immagine*>(QStringLiteral("btnApplica")), Qt::LeftButton);
    // After creation the start window is showing again.
    QVERIFY(avvio->isVisible());

    // List and open it.
    QTest::mouseClick(avvio->findChild<Immagine*>(QStringLiteral("btnApri")), Qt::LeftButton);
    TfrmApriFumetti* elenco = m_ambiente->finestre().frmApriFumetti();
    auto* lista = elenco->findChild<QListView*>(QStringLiteral("lstFiles"));
    // The new collection is the only file, so it is row 0 of the list.
    QCOMPARE(lista->model()->index(0, 0).data().toString(), QStringLiteral("Collezione.fum"));
    lista->setCurrentIndex(lista->model()->index(0, 0));
    QTest::mouseClick(elenco->findChild<Immagine*>(QStringLiteral("btnApri")), Qt::LeftButton);
    QVERIFY(m_editor->isVisible());
    const QString file = m_ambiente->percorso(QStringLiteral("Collezione.fum"));

    // Type two cards and save them.
    for (const char* titolo : {"Tex", "Zagor"}) {
        // Each card starts from a new card; Return moves the focus from title to number and from
        // number to author, so the typing lands in those boxes.
        clic("cmdNuovo");
        QTest::keyClicks(m_editor->casella(Campo::Titolo), QString::fromLatin1(titolo));
        QTest::keyClick(m_editor->casella(Campo::Titolo), Qt::Key_Return);
        QTest::keyClicks(m_editor->focusWidget(), QStringLiteral("7"));
        QTest::keyClick(m_editor->focusWidget(), Qt::Key_Return);
        QTest::keyClicks(m_editor->focusWidget(), QStringLiteral("Bonelli"));
        clic("cmdSalva");
    }
    // The second saved card is shown as card 2.
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("2"));
    QCOMPARE(LeggiScheda(file, 1).byteCampo(Campo::Titolo), QByteArray("Tex"));
    QCOMPARE(LeggiScheda(file, 2).byteCampo(Campo::Autore), QByteArray("Bonelli"));

    // Navigate, duplicate and save again.
    clic("cmdPrimo");
    QCOMPARE(titolo(), QStringLiteral("Tex"));
    clic("cmdAvanti");
    QCOMPARE(titolo(), QStringLiteral("Zagor"));
    clic("cmdDuplica");
    m_editor->casella(Campo::Numero)->setText(QStringLiteral("8"));
    clic("cmdSalva");
    QCOMPARE(ContaSchede(file), 3);
    // The duplicate with a changed number is appended as card 3 while card 2 keeps "7".
    QCOMPARE(LeggiScheda(file, 3).byteCampo(Campo::Numero), QByteArray("8"));
    QCOMPARE(LeggiScheda(file, 2).byteCampo(Campo::Numero), QByteArray("7"));
    // The messages of this whole test in order: the creation, two inserts, the duplicate notice
    // and the insert of the copy.
    QCOMPARE(Ambiente::messaggi(), (QList<Messaggio>{Messaggio::informazione(RaccoltaCreata), Inserita,
                                                     Inserita, Duplicata, Inserita}));

    // Back to the start, and delete the collection.
    clic("cmdEsci");
    QTest::mouseClick(avvio->findChild<Immagine*>(QStringLiteral("btnApri")), Qt::LeftButton);
    lista->setCurrentIndex(lista->model()->index(0, 0));
    // Deleting the collection removes the file and its list entry.
    QTest::mouseClick(elenco->findChild<Immagine*>(QStringLiteral("btnElimina")), Qt::LeftButton);
    QVERIFY(!QFile::exists(file));
    QCOMPARE(lista->model()->rowCount(), 0);
    // The photo file of card 3 is still on disk after the collection file is deleted.
    QVERIFY(QFile::exists(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti/Collezione_Foto_3.jpg"))));
}

ALBOGRAFO_GUI_TEST_MAIN(TstEditor)
#include "tst_editor.moc"
