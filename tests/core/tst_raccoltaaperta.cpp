/*
 * Tests the card editor's open collection on real files in a temporary folder, with no window.
 * `init` gives every test its own empty folder and points `CartellaProgramma` there, so the
 * collection file and photo paths are created inside it. `apri` seeds the collection through
 * `ArchivioSchede` so that card i is titled "Albo i", then opens it in a `RaccoltaAperta` held at
 * a chosen position. Each test calls one command (`naviga`, `vaiA`, `leggi`, `salva`, `elimina`,
 * and so on) and checks three things: the returned outcome, the position the collection holds
 * afterwards, and the file as read back through the support helpers. Failures are provoked by
 * opening a folder in place of the file and expecting `ErroreArchivio`.
 */
#include "core/editor/RaccoltaAperta.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "support/FileProva.h"
#include "support/SchedeProva.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using Comando = RaccoltaAperta::Comando;
using Esito = RaccoltaAperta::Passo::Esito;
using Salvataggio = RaccoltaAperta::Salvataggio::Esito;

// Registering these types lets `QTest::addColumn` and `QFETCH` carry the enums and `Campo` in data
// rows.
Q_DECLARE_METATYPE(Comando)
Q_DECLARE_METATYPE(Esito)
Q_DECLARE_METATYPE(Salvataggio)
Q_DECLARE_METATYPE(Campo)

namespace {

// The editor's boxes of a card that has everything a save asks for.
RaccoltaAperta::Testi Completa(const QString& titolo)
{
    // `Testi` is indexed by the integer value of a `Campo`, and the boxes left unset stay empty.
    // Only title, number and author are filled, which are the three fields `salvataggioIncompleto`
    // shows a save requires.
    RaccoltaAperta::Testi testi;
    testi[static_cast<int>(Campo::Titolo)] = titolo;
    testi[static_cast<int>(Campo::Numero)] = QStringLiteral("12");
    testi[static_cast<int>(Campo::Autore)] = QStringLiteral("G. L. Bonelli");
    return testi;
}

} // namespace

// The open collection of the card editor, without the window: navigation,
// save, new, duplicate and delete.
class TstRaccoltaAperta : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls `init` before every test function, so no test sees files or photos left by
    // another.
    void init();

    void navigazione_data();
    void navigazione();
    void navigazioneFallita_data();
    void navigazioneFallita();
    void raccoltaMancanteCreataVuota();
    void leggi();
    void vaiA_data();
    void vaiA();
    void conteggio();
    void mostraNuovaEDuplica();
    void salvataggio_data();
    void salvataggio();
    void salvataggioIncompleto_data();
    void salvataggioIncompleto();
    void salvataggioFallito_data();
    void salvataggioFallito();
    void salvataggioNellaRaccoltaRimossa();
    void percorsoFoto();
    void eliminazione_data();
    void eliminazione();
    void eliminazioneDiUnaNuovaScheda();
    void eliminazioneFallita_data();
    void eliminazioneFallita();

private:
    // A collection of cards titled "Albo 1" … "Albo schede", open at
    // posizione (0: on a new card).
    RaccoltaAperta apri(int schede, qint64 posizione);

    // Held by pointer so that `init` can replace it, which destroys the previous temporary folder
    // and removes it from disk.
    std::unique_ptr<QTemporaryDir> m_cartella;
    QString m_file;
};

void TstRaccoltaAperta::init()
{
    m_cartella = std::make_unique<QTemporaryDir>();
    // Photo paths are built under the program folder, so this keeps them inside the temporary
    // folder, as `percorsoFoto` expects.
    CartellaProgramma::imposta(m_cartella->path());
    m_file = m_cartella->filePath(QStringLiteral("Albi.fum"));
}

RaccoltaAperta TstRaccoltaAperta::apri(int schede, qint64 posizione)
{
    // Cards are appended in order, so "Albo 3" is card 3. The archive is closed before
    // `RaccoltaAperta` opens the same file.
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    for (int i = 1; i <= schede; ++i)
        archivio.AccodaScheda(SchedaConTitolo(QStringLiteral("Albo %1").arg(i)));
    archivio.ChiudiArchivio();

    RaccoltaAperta raccolta;
    raccolta.apri(QStringLiteral("Albi"), m_file);
    // `mostra` with a blank card makes the position current without reading anything. That is why
    // a start such as 7 in a collection of 3 is allowed.
    if (posizione > 0)
        raccolta.mostra(TSchedaFumetto(), posizione);
    return raccolta;
}

void TstRaccoltaAperta::navigazione_data()
{
    QTest::addColumn<int>("schede");
    QTest::addColumn<qint64>("partenza");
    QTest::addColumn<Comando>("comando");
    QTest::addColumn<Esito>("esito");
    // Zero when nothing was read.
    QTest::addColumn<qint64>("letta");     // the card read, with Letta
    QTest::addColumn<qint64>("posizione"); // held after the command

    QTest::newRow("first, empty") << 0 << 0LL << Comando::Primo << Esito::ArchivioVuoto << 0LL << 0LL;
    QTest::newRow("first, empty, keeps the position")
        << 0 << 3LL << Comando::Primo << Esito::ArchivioVuoto << 0LL << 3LL;
    QTest::newRow("last, empty, keeps the position")
        << 0 << 2LL << Comando::Ultimo << Esito::ArchivioVuoto << 0LL << 2LL;
    // `Avanti` on an empty collection resets the position to 0, while `Primo`, `Ultimo` and
    // `Indietro` keep it.
    QTest::newRow("next, empty, empties the position")
        << 0 << 3LL << Comando::Avanti << Esito::ArchivioVuoto << 0LL << 0LL;
    QTest::newRow("previous, empty") << 0 << 0LL << Comando::Indietro << Esito::ArchivioVuoto << 0LL << 0LL;
    QTest::newRow("previous, empty, keeps the position")
        << 0 << 3LL << Comando::Indietro << Esito::ArchivioVuoto << 0LL << 3LL;
    // At position 1 there is nothing before, so the outcome is `Nessuna` even though the
    // collection is empty. From position 3 the same command gives `ArchivioVuoto`.
    QTest::newRow("previous at 1, emptied collection")
        << 0 << 1LL << Comando::Indietro << Esito::Nessuna << 0LL << 1LL;
    QTest::newRow("previous at 1") << 3 << 1LL << Comando::Indietro << Esito::Nessuna << 0LL << 1LL;
    // From a new card (position 0), both directions read card 1.
    QTest::newRow("next from a new card") << 1 << 0LL << Comando::Avanti << Esito::Letta << 1LL << 0LL;
    QTest::newRow("previous from a new card") << 1 << 0LL << Comando::Indietro << Esito::Letta << 1LL << 0LL;
    // Reading does not move the collection: the card is read but the position stays 2.
    QTest::newRow("first") << 3 << 2LL << Comando::Primo << Esito::Letta << 1LL << 2LL;
    QTest::newRow("last") << 3 << 1LL << Comando::Ultimo << Esito::Letta << 3LL << 1LL;
    QTest::newRow("next at the last") << 3 << 3LL << Comando::Avanti << Esito::Nessuna << 0LL << 3LL;
    // Going forward past the end is `Nessuna`, but going back from 9 in a collection of 3 aims at
    // card 8 and throws (see `navigazioneFallita`).
    QTest::newRow("next past the last") << 3 << 7LL << Comando::Avanti << Esito::Nessuna << 0LL << 7LL;
    QTest::newRow("previous from 2") << 3 << 2LL << Comando::Indietro << Esito::Letta << 1LL << 2LL;
    QTest::newRow("next from 5 of 9") << 9 << 5LL << Comando::Avanti << Esito::Letta << 6LL << 5LL;
}

void TstRaccoltaAperta::navigazione()
{
    QFETCH(int, schede);
    QFETCH(qint64, partenza);
    QFETCH(Comando, comando);
    QFETCH(Esito, esito);
    QFETCH(qint64, letta);
    QFETCH(qint64, posizione);
    RaccoltaAperta raccolta = apri(schede, partenza);
    // The buffer is filled in advance so the test can tell whether `naviga` overwrote it. Only
    // `Letta` replaces the title, e.g. "next from 5 of 9" leaves "Albo 6".
    TSchedaFumetto scheda = SchedaConTitolo(QStringLiteral("nel buffer"));

    const RaccoltaAperta::Passo passo = raccolta.naviga(comando, scheda);
    QCOMPARE(passo.esito, esito);
    QCOMPARE(passo.posizione, letta);
    QCOMPARE(raccolta.posizione(), posizione);
    QCOMPARE(scheda.testo(Campo::Titolo),
             esito == Esito::Letta ? QStringLiteral("Albo %1").arg(letta) : QStringLiteral("nel buffer"));
    // Attachments still come from the blank card shown by `apri`, so slot 1 is empty.
    QCOMPARE(raccolta.file(1), QString()); // the card becomes current only when shown
}

void TstRaccoltaAperta::navigazioneFallita_data()
{
    QTest::addColumn<int>("schede");
    QTest::addColumn<qint64>("partenza");
    QTest::addColumn<Comando>("comando");
    QTest::addColumn<bool>("cartella"); // the collection file is a folder

    QTest::newRow("previous past the last but one") << 3 << 9LL << Comando::Indietro << false;
    QTest::newRow("first, file is a folder") << 0 << 0LL << Comando::Primo << true;
    QTest::newRow("previous at 1, file is a folder") << 0 << 1LL << Comando::Indietro << true;
}

void TstRaccoltaAperta::navigazioneFallita()
{
    QFETCH(int, schede);
    QFETCH(qint64, partenza);
    QFETCH(Comando, comando);
    QFETCH(bool, cartella);
    RaccoltaAperta raccolta = apri(schede, partenza);
    if (cartella) {
        // A folder with the collection's file name cannot be opened as a file, which surfaces as
        // `ErroreArchivio`.
        QVERIFY(QDir(m_cartella->path()).mkdir(QStringLiteral("Cartella.fum")));
        raccolta.apri(QStringLiteral("Cartella"), m_cartella->filePath(QStringLiteral("Cartella.fum")));
    }
    TSchedaFumetto scheda;
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, raccolta.naviga(comando, scheda));
    // The throw leaves the held position where it was, even after reopening under another name.
    QCOMPARE(raccolta.posizione(), partenza);
}

void TstRaccoltaAperta::raccoltaMancanteCreataVuota()
{
    RaccoltaAperta raccolta = apri(1, 1);
    // The file is removed behind the collection's back.
    QVERIFY(QFile::remove(m_file));
    TSchedaFumetto scheda;
    QCOMPARE(raccolta.naviga(Comando::Avanti, scheda).esito, Esito::ArchivioVuoto);
    // Navigating recreates the missing file as an empty one and reports it as empty.
    QVERIFY(QFile::exists(m_file));
    QCOMPARE(QFileInfo(m_file).size(), 0);
    QCOMPARE(raccolta.posizione(), 0);
    // The position is cleared, so there is no position text.
    QVERIFY(raccolta.posizioneTesto().isEmpty());
}

void TstRaccoltaAperta::leggi()
{
    RaccoltaAperta raccolta = apri(3, 0);
    TSchedaFumetto scheda;
    // `leggi` reads by absolute position and returns the card without making it current.
    const RaccoltaAperta::Passo passo = raccolta.leggi(2, scheda);
    QCOMPARE(passo.esito, Esito::Letta);
    QCOMPARE(passo.posizione, 2);
    QCOMPARE(scheda.testo(Campo::Titolo), QStringLiteral("Albo 2"));
    QCOMPARE(raccolta.posizione(), 0);
    // Unlike `vaiA`, reading card 4 of 3 throws instead of reporting `Nessuna`.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, raccolta.leggi(4, scheda));
}

void TstRaccoltaAperta::vaiA_data()
{
    QTest::addColumn<int>("schede");
    QTest::addColumn<qint64>("richiesta");
    QTest::addColumn<Esito>("esito");

    QTest::newRow("empty collection") << 0 << 1LL << Esito::ArchivioVuoto;
    QTest::newRow("first") << 3 << 1LL << Esito::Letta;
    QTest::newRow("last") << 3 << 3LL << Esito::Letta;
    // `vaiA` checks the range itself: past the end, zero and negative requests give `Nessuna`
    // without throwing and leave the buffer alone.
    QTest::newRow("past the last") << 3 << 4LL << Esito::Nessuna;
    QTest::newRow("zero") << 3 << 0LL << Esito::Nessuna;
    QTest::newRow("negative") << 3 << -2LL << Esito::Nessuna;
}

void TstRaccoltaAperta::vaiA()
{
    QFETCH(int, schede);
    QFETCH(qint64, richiesta);
    QFETCH(Esito, esito);
    RaccoltaAperta raccolta = apri(schede, 2);
    TSchedaFumetto scheda = SchedaConTitolo(QStringLiteral("nel buffer"));

    const RaccoltaAperta::Passo passo = raccolta.vaiA(richiesta, scheda);
    QCOMPARE(passo.esito, esito);
    QCOMPARE(scheda.testo(Campo::Titolo),
             esito == Esito::Letta ? QStringLiteral("Albo %1").arg(richiesta) : QStringLiteral("nel buffer"));
    // `posizione` is the card read, or 0 when none was.
    QCOMPARE(passo.posizione, esito == Esito::Letta ? richiesta : 0);
    QCOMPARE(raccolta.posizione(), 2); // the card becomes current only when shown
    // The command opens the file, so the count is known afterwards, including 0 for an empty
    // collection.
    QCOMPARE(raccolta.conteggio(), schede);
}

void TstRaccoltaAperta::conteggio()
{
    RaccoltaAperta raccolta = apri(3, 0);
    // Unknown until a command opens the file.
    QCOMPARE(raccolta.conteggio(), -1);
    QVERIFY(raccolta.conteggioTesto().isEmpty());

    // Counting explicitly opens the file. On a new card the text reads "N schede".
    raccolta.contaSchede();
    QCOMPARE(raccolta.conteggioTesto(), QStringLiteral("3 schede"));
    TSchedaFumetto scheda;
    raccolta.naviga(Comando::Ultimo, scheda);
    raccolta.mostra(scheda, 3);
    // Once a stored card is shown, the same count reads "di N".
    QCOMPARE(raccolta.conteggioTesto(), QStringLiteral("di 3"));

    // Another program adds a card: the next command that opens the file sees it.
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    archivio.AccodaScheda(SchedaConTitolo(QStringLiteral("Albo 4")));
    archivio.ChiudiArchivio();
    // The count is kept until a command reopens the file, so a card appended outside still shows
    // as "di 3".
    QCOMPARE(raccolta.conteggioTesto(), QStringLiteral("di 3"));
    raccolta.leggi(1, scheda);
    // `leggi` reopened the file and picked up the fourth card.
    QCOMPARE(raccolta.conteggio(), 4);

    // A save of a new card counts it.
    raccolta.nuova();
    QCOMPARE(raccolta.salva(Completa(QStringLiteral("Albo 5")), false).esito, Salvataggio::Inserita);
    // Inserting adds the new card to the count without a recount, going from 4 to 5.
    QCOMPARE(raccolta.conteggioTesto(), QStringLiteral("di 5"));

    // A collection whose file is gone holds no cards, and counting it creates nothing.
    QVERIFY(QFile::remove(m_file));
    raccolta.nuova();
    raccolta.contaSchede();
    QCOMPARE(raccolta.conteggioTesto(), QStringLiteral("0 schede"));
    // Unlike navigation, counting a missing file reports zero and does not create it.
    QVERIFY(!QFile::exists(m_file));
    QVERIFY(QDir(m_cartella->path()).mkdir(QStringLiteral("Albi.fum")));
    // A folder in the file's place makes counting throw.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, raccolta.contaSchede());

    // Another collection: unknown again.
    raccolta.apri(QStringLiteral("Altra"), m_cartella->filePath(QStringLiteral("Altra.fum")));
    // Opening another collection forgets the count.
    QCOMPARE(raccolta.conteggio(), -1);
}

void TstRaccoltaAperta::mostraNuovaEDuplica()
{
    RaccoltaAperta raccolta = apri(0, 0);
    // A new card cannot be duplicated, and nothing changes.
    raccolta.impostaAllegato(2, QStringLiteral("tenuto.pdf"), QStringLiteral("Tenuto"));
    // `duplica` refuses on a new card and changes neither the position nor the attachments.
    QVERIFY(!raccolta.duplica());
    QCOMPARE(raccolta.posizione(), 0);
    QCOMPARE(raccolta.file(2), QStringLiteral("tenuto.pdf"));

    TSchedaFumetto scheda;
    // Raw bytes with a leading space and a trailing tab. `file(1)` returns them trimmed.
    scheda.impostaByte(Campo::File01, QByteArray(" manuale.pdf\t"));
    scheda.impostaTesto(Campo::Desc01, QStringLiteral("Istruzioni"));
    scheda.impostaTesto(Campo::Desc03, QStringLiteral("Retro"));
    raccolta.mostra(scheda, 7);
    QCOMPARE(raccolta.posizione(), 7);
    QCOMPARE(raccolta.posizioneTesto(), QStringLiteral("7"));
    QCOMPARE(raccolta.file(1), QStringLiteral("manuale.pdf"));
    QCOMPARE(raccolta.desc(1), QStringLiteral("Istruzioni"));
    // `mostra` replaces all three slots from the card, so the slot 2 value set earlier is cleared.
    QCOMPARE(raccolta.file(2), QString()); // every slot comes from the card
    QCOMPARE(raccolta.desc(3), QStringLiteral("Retro"));

    QVERIFY(raccolta.duplica());
    // Duplicating turns the shown card into a new one: position 0 and all three slots empty.
    QCOMPARE(raccolta.posizione(), 0);
    for (int slot = 1; slot <= 3; ++slot)
        QVERIFY(raccolta.file(slot).isEmpty() && raccolta.desc(slot).isEmpty());

    raccolta.mostra(scheda, 8);
    raccolta.nuova();
    QCOMPARE(raccolta.posizione(), 0);
    QVERIFY(raccolta.file(1).isEmpty() && raccolta.desc(3).isEmpty());
    // `nuova` changes neither the collection's name nor its path.
    QCOMPARE(raccolta.nome(), QStringLiteral("Albi"));
    QCOMPARE(raccolta.percorso(), m_file);
}

void TstRaccoltaAperta::salvataggio_data()
{
    QTest::addColumn<int>("schede");
    QTest::addColumn<qint64>("partenza");
    QTest::addColumn<Salvataggio>("esito");
    QTest::addColumn<qint64>("posizione"); // after the save: the card written

    // A new card is appended after the last one, e.g. 12 cards give position 13. A stored card is
    // rewritten in place.
    QTest::newRow("new card, empty collection") << 0 << 0LL << Salvataggio::Inserita << 1LL;
    QTest::newRow("new card after 12") << 12 << 0LL << Salvataggio::Inserita << 13LL;
    QTest::newRow("stored card 4 of 12") << 12 << 4LL << Salvataggio::Aggiornata << 4LL;
    QTest::newRow("stored last card") << 5 << 5LL << Salvataggio::Aggiornata << 5LL;
}

void TstRaccoltaAperta::salvataggio()
{
    QFETCH(int, schede);
    QFETCH(qint64, partenza);
    QFETCH(Salvataggio, esito);
    QFETCH(qint64, posizione);
    RaccoltaAperta raccolta = apri(schede, partenza);
    // The file name is trimmed and the 300-character description comes back cut to 250 characters.
    raccolta.impostaAllegato(1, QStringLiteral(" copertina.pdf "), QString(300, QLatin1Char('d')));
    // A slot with a description but no file keeps its description.
    raccolta.impostaAllegato(3, QString(), QStringLiteral("Retro"));
    RaccoltaAperta::Testi testi = Completa(QStringLiteral(" Salvata "));
    // Notes longer than the field come back cut to its `larghezza`.
    testi[static_cast<int>(Campo::Note)] = QString(1000, QLatin1Char('n'));

    // Passing `true` stores `TSchedaFumetto::Si` in `Mancante`, as checked below. The title "
    // Salvata " is stored trimmed.
    const RaccoltaAperta::Salvataggio salvataggio = raccolta.salva(testi, true);
    QCOMPARE(salvataggio.esito, esito);
    QCOMPARE(raccolta.posizione(), posizione);
    // Only an insert grows the file by one card.
    QCOMPARE(ContaSchede(m_file), esito == Salvataggio::Inserita ? schede + 1 : schede);
    // The whole card, as the editor's boxes and attachments hold it.
    const TSchedaFumetto letta = LeggiScheda(m_file, posizione);
    QCOMPARE(letta.testo(Campo::Titolo), QStringLiteral("Salvata"));
    QCOMPARE(letta.testo(Campo::Autore), QStringLiteral("G. L. Bonelli"));
    QCOMPARE(letta.testo(Campo::Note).size(), TSchedaFumetto::descrizione(Campo::Note).larghezza);
    QCOMPARE(letta.testo(Campo::Mancante), TSchedaFumetto::Si);
    QCOMPARE(letta.testo(Campo::File01), QStringLiteral("copertina.pdf"));
    QCOMPARE(letta.testo(Campo::Desc01), QString(250, QLatin1Char('d')));
    QCOMPARE(letta.testo(Campo::File02), QString());
    QCOMPARE(letta.testo(Campo::Desc03), QStringLiteral("Retro"));
    // The other cards are untouched.
    for (qint64 altra = 1; altra <= schede; ++altra) {
        if (altra != posizione)
            QCOMPARE(LeggiScheda(m_file, altra).testo(Campo::Titolo), QStringLiteral("Albo %1").arg(altra));
    }
}

void TstRaccoltaAperta::salvataggioIncompleto_data()
{
    QTest::addColumn<qint64>("partenza");
    QTest::addColumn<QList<Campo>>("vuoti"); // the fields left blank
    QTest::addColumn<QString>("bianco");     // what they hold
    QTest::addColumn<Campo>("campo");        // the one the save asks for

    // When several required fields are blank, the first of title, number and author is the one
    // reported.
    QTest::newRow("no title, number or author")
        << 0LL << QList<Campo>{Campo::Titolo, Campo::Numero, Campo::Autore} << QString() << Campo::Titolo;
    // Whitespace alone, spaces, tabs or a newline, counts as blank.
    QTest::newRow("title of blanks") << 2LL << QList<Campo>{Campo::Titolo} << " \t " << Campo::Titolo;
    QTest::newRow("no number or author")
        << 0LL << QList<Campo>{Campo::Numero, Campo::Autore} << QString() << Campo::Numero;
    QTest::newRow("no author, stored card") << 2LL << QList<Campo>{Campo::Autore} << "\n" << Campo::Autore;
}

void TstRaccoltaAperta::salvataggioIncompleto()
{
    // Nothing is opened or written, and the card keeps its place.
    QFETCH(qint64, partenza);
    QFETCH(QList<Campo>, vuoti);
    QFETCH(QString, bianco);
    QFETCH(Campo, campo);
    RaccoltaAperta raccolta = apri(3, partenza);
    RaccoltaAperta::Testi testi = Completa(QStringLiteral("Tex"));
    for (const Campo vuoto : vuoti)
        testi[static_cast<int>(vuoto)] = bianco;
    // Bytes taken before the save, to prove nothing was written.
    const QByteArray prima = LeggiFile(m_file);

    const RaccoltaAperta::Salvataggio salvataggio = raccolta.salva(testi, false);
    QCOMPARE(salvataggio.esito, Salvataggio::Incompleta);
    QCOMPARE(salvataggio.campoVuoto, campo);
    QCOMPARE(raccolta.posizione(), partenza);
    // An incomplete save returns before touching the file, and the card keeps its place.
    QCOMPARE(LeggiFile(m_file), prima);
}

void TstRaccoltaAperta::salvataggioFallito_data()
{
    QTest::addColumn<qint64>("partenza");

    QTest::newRow("new card") << 0LL;
    QTest::newRow("stored card") << 2LL;
}

void TstRaccoltaAperta::salvataggioFallito()
{
    // The collection file is a folder.
    QFETCH(qint64, partenza);
    RaccoltaAperta raccolta = apri(3, partenza);
    QVERIFY(QDir(m_cartella->path()).mkdir(QStringLiteral("Cartella.fum")));
    raccolta.apri(QStringLiteral("Cartella"), m_cartella->filePath(QStringLiteral("Cartella.fum")));
    // Saving to a folder throws for both a new card and a stored one.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, raccolta.salva(Completa(QStringLiteral("Salvata")), false));
    // After the failure the position is unchanged, so a stored card is not turned into a new one.
    QCOMPARE(raccolta.posizione(), partenza);
}

void TstRaccoltaAperta::salvataggioNellaRaccoltaRimossa()
{
    // The file removed behind the editor's back: a new card saved becomes card 1.
    RaccoltaAperta raccolta = apri(4, 0);
    QVERIFY(QFile::remove(m_file));
    // The insert position comes from the file as found at save time. With the file gone, the card
    // becomes card 1.
    QCOMPARE(raccolta.salva(Completa(QStringLiteral("Salvata")), false).esito, Salvataggio::Inserita);
    QCOMPARE(raccolta.posizione(), 1);
    QCOMPARE(ContaSchede(m_file), 1);
}

void TstRaccoltaAperta::percorsoFoto()
{
    RaccoltaAperta raccolta;
    // The surrounding spaces are dropped from the name used in the photo path.
    raccolta.apri(QStringLiteral(" Raccolta Estate "), m_file);
    raccolta.mostra(TSchedaFumetto(), 12);
    // The photo path joins the program folder, "Raccolta_Fumetti", the name, "_Foto_" and the
    // position: 12 gives "Raccolta Estate_Foto_12.jpg".
    QCOMPARE(raccolta.percorsoFoto(),
             m_cartella->filePath(QStringLiteral("Raccolta_Fumetti/Raccolta Estate_Foto_12.jpg")));
}

void TstRaccoltaAperta::eliminazione_data()
{
    QTest::addColumn<int>("schede");
    QTest::addColumn<qint64>("partenza");
    QTest::addColumn<Esito>("esito");
    QTest::addColumn<qint64>("mostrata"); // the position shown after, 0 for a new card
    QTest::addColumn<int>("albo");        // the card shown after: "Albo albo"

    // After deleting a card the editor shows the card now at the same position, or the one before
    // it if the last was deleted. Deleting the only card leaves a new card.
    QTest::newRow("first of 3: the next one takes its place") << 3 << 1LL << Esito::Letta << 1LL << 2;
    QTest::newRow("middle of 3") << 3 << 2LL << Esito::Letta << 2LL << 3;
    QTest::newRow("last of 3: the one before") << 3 << 3LL << Esito::Letta << 2LL << 2;
    QTest::newRow("the only one: a new card") << 1 << 1LL << Esito::ArchivioVuoto << 0LL << 0;
}

void TstRaccoltaAperta::eliminazione()
{
    QFETCH(int, schede);
    QFETCH(qint64, partenza);
    QFETCH(Esito, esito);
    QFETCH(qint64, mostrata);
    QFETCH(int, albo);
    // Every card with an attachment and a photo of its own.
    {
        // The block ends the archive's lifetime before `RaccoltaAperta` opens the file.
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file);
        QVERIFY(QDir().mkpath(CartellaProgramma::cartellaFoto()));
        for (int i = 1; i <= schede; ++i) {
            TSchedaFumetto scheda = SchedaConTitolo(QStringLiteral("Albo %1").arg(i));
            scheda.impostaTesto(Campo::File01, QStringLiteral("allegato %1.pdf").arg(i));
            archivio.AccodaScheda(scheda);
            // Each card gets a photo whose content names its own number, so any shift of photos is
            // visible.
            QVERIFY(ScriviFile(CartellaProgramma::percorsoFoto(QStringLiteral("Albi"), QString::number(i)),
                               "foto " + QByteArray::number(i)));
        }
    }
    RaccoltaAperta raccolta;
    raccolta.apri(QStringLiteral("Albi"), m_file);
    TSchedaFumetto scheda;
    // The card is shown as read from the file, so its attachment slot holds the stored file name.
    raccolta.mostra(LeggiScheda(m_file, partenza), partenza);

    const RaccoltaAperta::Eliminazione eliminazione = raccolta.elimina(scheda);
    QCOMPARE(eliminazione.esito, RaccoltaAperta::Eliminazione::Esito::Eliminata);
    QCOMPARE(eliminazione.passo.esito, esito);
    QCOMPARE(eliminazione.passo.posizione, mostrata);
    QCOMPARE(raccolta.posizione(), mostrata);
    QCOMPARE(ContaSchede(m_file), schede - 1);
    // The deleted card's photo can still be read, under its old name, in the folder the deletion
    // reports.
    QCOMPARE(LeggiFile(eliminazione.cartellaFoto + QStringLiteral("/Albi_Foto_%1.jpg").arg(partenza)),
             "foto " + QByteArray::number(partenza));
    if (esito == Esito::Letta) {
        QCOMPARE(scheda.testo(Campo::Titolo), QStringLiteral("Albo %1").arg(albo));
        QCOMPARE(raccolta.file(1), QStringLiteral("allegato %1.pdf").arg(albo));
        // The photo the editor shows is the card's own.
        QCOMPARE(LeggiFile(raccolta.percorsoFoto()), "foto " + QByteArray::number(albo));
    } else {
        // With no card left the editor is on a new card, with no attachment and no position text.
        QCOMPARE(raccolta.file(1), QString());
        QVERIFY(raccolta.posizioneTesto().isEmpty());
    }
}

void TstRaccoltaAperta::eliminazioneDiUnaNuovaScheda()
{
    RaccoltaAperta raccolta = apri(3, 0);
    const QByteArray prima = LeggiFile(m_file);
    TSchedaFumetto scheda = SchedaConTitolo(QStringLiteral("nel buffer"));
    // A new card has nothing stored, so the deletion reports `NuovaScheda`, leaves the file alone
    // and does not touch the buffer.
    QCOMPARE(raccolta.elimina(scheda).esito, RaccoltaAperta::Eliminazione::Esito::NuovaScheda);
    QCOMPARE(LeggiFile(m_file), prima);
    QCOMPARE(raccolta.posizione(), 0);
    QCOMPARE(scheda.testo(Campo::Titolo), QStringLiteral("nel buffer"));
}

void TstRaccoltaAperta::eliminazioneFallita_data()
{
    QTest::addColumn<qint64>("partenza");
    QTest::addColumn<bool>("cartella"); // the collection file is a folder

    // Card 5 does not exist in a collection of 3, and deleting it throws.
    QTest::newRow("card past the last") << 5LL << false;
    QTest::newRow("file is a folder") << 2LL << true;
}

void TstRaccoltaAperta::eliminazioneFallita()
{
    QFETCH(qint64, partenza);
    QFETCH(bool, cartella);
    RaccoltaAperta raccolta = apri(3, partenza);
    const QByteArray prima = LeggiFile(m_file);
    if (cartella) {
        QVERIFY(QDir(m_cartella->path()).mkdir(QStringLiteral("Cartella.fum")));
        raccolta.apri(QStringLiteral("Cartella"), m_cartella->filePath(QStringLiteral("Cartella.fum")));
    }
    TSchedaFumetto scheda;
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, raccolta.elimina(scheda));
    // Nothing changed here, but a failure cannot always tell: the editor is
    // left on a new card, which a save can only append.
    QCOMPARE(raccolta.posizione(), 0);
    // The original collection file is byte-for-byte unchanged, including when the failure came
    // from the folder.
    QCOMPARE(LeggiFile(m_file), prima);
}

// Runs the tests without a GUI application. The `.moc` include is needed because the `Q_OBJECT`
// class is declared in this source file.
QTEST_GUILESS_MAIN(TstRaccoltaAperta)
#include "tst_raccoltaaperta.moc"
