/*
 * Tests the albografo command-line tool from outside: each test starts the built program, or a
 * copy of it, as a child process and checks its exit code, standard output, standard error and the
 * bytes left on disk. Cli() runs the child with the stdin bytes, environment, memory limit and
 * user that an Avvio asks for, and returns an Esito. init() gives every test, and every data row,
 * a new temporary folder that holds an empty Raccolta.fum. Data-driven tests write placeholders
 * such as FILE, MANCA, DIR or OUT in their rows, and the test body swaps them for real paths
 * before the run.
 */
#include "core/storage/TSchedaFumetto.h"
#include "support/FileProva.h"
#include "support/ParolePdf.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A card with the three fields no card is saved without.
const QByteArray SchedaCompleta = R"({"Titolo":"Tex","Numero":"1","Autore":"G. L. Bonelli"})";

// The outcome of one run. codice stays -1 when the child was still running after 60 seconds or
// ended abnormally, so a comparison with 0, 1 or 2 fails in those cases.
struct Esito
{
    // -1 means there is no usable exit code: a timeout or an abnormal exit.
    int codice = -1;
    QString uscita;
    QString errori;
};

// Options for one run of the tool. The default values run the built tool as the current user, with
// empty standard input, in the inherited environment, with no memory limit, and read its output
// back.
struct Avvio
{
    QByteArray ingresso;
    bool utenteNormale = false; // as nobody when the tests run as root
    QString fileUscita;         // standard output goes there instead of being read back
    rlim_t limiteDati = 0;      // the child's RLIMIT_DATA in bytes; 0 leaves it alone
    QString programma;          // a copy of the tool elsewhere instead of the built one
    QString datiUtente;         // the user's folder of application data (XDG_DATA_HOME)
};

// Runs the tool and collects its result. The program gets all of ingresso on stdin, and then the
// write channel is closed so that a command reading stdin sees end of input. If standard output
// goes to fileUscita, the collected uscita is empty. The environment is changed only when
// datiUtente is set.
Esito Cli(const QStringList& argomenti, const Avvio& avvio)
{
    QString programma = avvio.programma.isEmpty() ? QStringLiteral(ALBOGRAFO_CLI) : avvio.programma;
    QStringList tutti = argomenti;
    // Only root can drop privileges. A test that already runs as an ordinary user runs the tool
    // directly, and is already subject to file permissions.
    if (avvio.utenteNormale && ::geteuid() == 0) {
        // setpriv switches to uid and gid 65534 and clears the supplementary groups, so the tool
        // runs without root's power to ignore permissions. The real program becomes setpriv's
        // first argument.
        tutti = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", programma} + argomenti;
        programma = QStringLiteral("setpriv");
    }
    QProcess processo;
    if (!avvio.datiUtente.isEmpty()) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), avvio.datiUtente);
        processo.setProcessEnvironment(ambiente);
    }
    if (!avvio.fileUscita.isEmpty())
        processo.setStandardOutputFile(avvio.fileUscita);
    if (avvio.limiteDati > 0) {
        const rlim_t limite = avvio.limiteDati;
        // The modifier runs in the child after fork and before exec, so the limit applies only to
        // the tool and not to the test. The soft and hard limits are equal, so the tool cannot
        // raise the limit again.
        processo.setChildProcessModifier([limite] {
            const rlimit dati{limite, limite};
            ::setrlimit(RLIMIT_DATA, &dati);
        });
    }
    processo.start(programma, tutti);
    // QProcess buffers the bytes and sends them once the child has started. An empty ingresso
    // sends nothing, but closing the channel still delivers end of input.
    processo.write(avvio.ingresso);
    processo.closeWriteChannel();
    Esito esito;
    // After a timeout the Esito goes back with codice -1 and both texts empty.
    if (!processo.waitForFinished(60000))
        return esito;
    // A crash or a signal counts as -1 and not as the exit code, so a killed tool can never pass
    // as exit 0.
    esito.codice = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    esito.uscita = QString::fromUtf8(processo.readAllStandardOutput());
    esito.errori = QString::fromUtf8(processo.readAllStandardError());
    return esito;
}

// A shorthand for the common case: arguments, optional stdin, and optionally the unprivileged
// user. It leaves every other Avvio field at its default.
Esito Cli(const QStringList& argomenti, const QByteArray& ingresso = {}, bool utenteNormale = false)
{
    Avvio avvio;
    avvio.ingresso = ingresso;
    avvio.utenteNormale = utenteNormale;
    return Cli(argomenti, avvio);
}

} // namespace

// Test cases for the command-line tool. Each slot ending in _data supplies the rows of the slot
// with the same name without the suffix.
class TstCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void aggiungiMostraScrivi();
    void cerca_data();
    void cerca();
    void mancanti();
    void ingressiRifiutati_data();
    void ingressiRifiutati();
    void fileDiSolaLettura();
    void elimina_data();
    void elimina();
    void eliminaRifiutata_data();
    void eliminaRifiutata();
    void schedaPdf_data();
    void schedaPdf();
    void fotoRimasteAccantonate_data();
    void fotoRimasteAccantonate();
    void fotoRimasteNonSpostabili_data();
    void fotoRimasteNonSpostabili();
    void riepiloghiPdf_data();
    void riepiloghiPdf();
    void pdfRifiutati_data();
    void pdfRifiutati();
    void soloFileDiRaccolta_data();
    void soloFileDiRaccolta();
    void elencoEnorme();
    void caratteriDiControllo();
    void nomiConCaratteriDiControllo();
    void uscitaNonScrivibile_data();
    void uscitaNonScrivibile();
    void nomiNeiMessaggi_data();
    void nomiNeiMessaggi();
    void elencaSoloRaccolte_data();
    void elencaSoloRaccolte();
    void mancanteDaJson_data();
    void mancanteDaJson();
    void cartellaDelProgramma_data();
    void cartellaDelProgramma();
    void librerieCaricate_data();
    void librerieCaricate();

private:
    // Held by a pointer so that init() can replace it for each test. Replacing it destroys the
    // previous QTemporaryDir, which removes that folder.
    std::unique_ptr<QTemporaryDir> m_cartella;
    // The path of the empty collection that init() creates. Many tests fill it through the tool
    // itself.
    QString m_file;
};

void TstCli::init()
{
    // A fresh folder for every test, since some list or lock it.
    m_cartella = std::make_unique<QTemporaryDir>();
    // Every later path is built inside this folder, so the test stops here if the folder could not
    // be made.
    QVERIFY(m_cartella->isValid());
    m_file = m_cartella->filePath(QStringLiteral("Raccolta.fum"));
    QFile file(m_file);
    // Opening with Truncate leaves a file of zero bytes, which is a collection of zero cards.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
}

// Adds cards, reads them back as JSON and overwrites one, checking both the printed results and
// the raw bytes of the file.
void TstCli::aggiungiMostraScrivi()
{
    // An empty file is a valid collection of 0 cards.
    QCOMPARE(Cli({"conta", m_file}).uscita, QStringLiteral("0\n"));

    // Blanks around the title, an accented letter, a euro sign, quotes inside Note and a Desc03
    // field test trimming, encoding and escaping on the way into the file and back out.
    const QByteArray scheda =
        QStringLiteral(
            R"({"Titolo":"  Tex  ","Numero":"1","Autore":"Bonelli","Mancante":"Sì","Note":"è € \"x\"","Desc03":"fine"})")
            .toUtf8();
    Esito esito = Cli({"aggiungi", m_file}, scheda);
    QCOMPARE(esito.codice, 0);
    // aggiungi prints the position of the new card: 1 in an empty collection.
    QCOMPARE(esito.uscita, QStringLiteral("1\n"));
    QCOMPARE(Cli({"aggiungi", m_file}, R"({"Titolo":"Dylan Dog","Numero":"1","Autore":"Sclavi"})").uscita,
             QStringLiteral("2\n"));

    const QByteArray byte = LeggiFile(m_file);
    // The file is just the cards one after another, each TSchedaFumetto::Dimensione bytes long.
    // Two cards make a file of exactly twice that size.
    QCOMPARE(byte.size(), 2 * TSchedaFumetto::Dimensione);
    // The title is stored as "Tex", without the blanks it was given.
    QCOMPARE(byte.mid(0, 4), QByteArray("\x03Tex"));
    // Offset 2142 of a card holds its Mancante value, and mancanteDaJson reads the same place.
    // These three bytes are what "Sì" becomes on disk.
    QCOMPARE(byte.mid(2142, 3), QByteArray("\x02S\xec"));

    esito = Cli({"mostra", m_file, "1"});
    QCOMPARE(esito.codice, 0);
    // mostra prints the whole card as exactly one line of JSON, ending with a newline.
    QVERIFY(esito.uscita.endsWith(QLatin1Char('\n')));
    QCOMPARE(esito.uscita.count(QLatin1Char('\n')), 1);
    // The keys come in a fixed order that starts with Titolo and Numero, and the title appears
    // trimmed.
    QVERIFY(esito.uscita.startsWith(QStringLiteral("{\"Titolo\":\"Tex\",\"Numero\":\"1\",")));
    const QJsonObject oggetto = QJsonDocument::fromJson(esito.uscita.toUtf8()).object();
    // Every field of the card is printed, even the ones that were never given.
    QCOMPARE(oggetto.size(), TSchedaFumetto::NumeroCampi);
    QCOMPARE(oggetto.value("Mancante").toString(), QStringLiteral("Sì"));
    QCOMPARE(oggetto.value("Note").toString(), QStringLiteral("è € \"x\""));
    QCOMPARE(oggetto.value("Desc03").toString(), QStringLiteral("fine"));

    // scrivi replaces card 1 as a whole: fields missing from the new JSON become empty.
    esito =
        Cli({"scrivi", m_file, "1"}, R"({"Titolo":"Zagor","Numero":"2","Autore":"Nolitta","Mancante":"No"})");
    QCOMPARE(esito.codice, 0);
    // Overwriting leaves the number of cards unchanged.
    QCOMPARE(Cli({"conta", m_file}).uscita, QStringLiteral("2\n"));
    const QJsonObject riscritta =
        QJsonDocument::fromJson(Cli({"mostra", m_file, "1"}).uscita.toUtf8()).object();
    QCOMPARE(riscritta.value("Titolo").toString(), QStringLiteral("Zagor"));
    // Note was set on the old card 1 but not on the new one, so it now reads back as empty.
    QCOMPARE(riscritta.value("Note").toString(), QString());
}

namespace {

// Appends a card as another program might have written it, with any bytes
// in Mancante, bypassing the tool's checks.
void AccodaGrezza(const QString& file, const QStringList& campi, const QByteArray& mancante)
{
    // Builds the card in memory with the storage type itself, without the tool's checks.
    TSchedaFumetto scheda;
    // The texts in campi map to these fields in this order, so campi holds at most four texts.
    const Campo ordine[] = {Campo::Titolo, Campo::Autore, Campo::Numero, Campo::Data};
    for (int i = 0; i < campi.size(); ++i)
        scheda.impostaTesto(ordine[i], campi[i]);
    // Raw bytes go into Mancante, so values the tool would refuse, such as "si" or nothing, can
    // sit in the file.
    scheda.impostaByte(Campo::Mancante, mancante);
    QFile archivio(file);
    // Opening in Append mode puts the card after every existing card. A failed check inside this
    // helper returns from the helper only, and the test is still marked failed.
    QVERIFY(archivio.open(QIODevice::Append));
    QCOMPARE(archivio.write(reinterpret_cast<const char*>(scheda.dati()), TSchedaFumetto::Dimensione),
             qint64(TSchedaFumetto::Dimensione));
}

// Five cards in this order: three added through the tool itself, two whose
// Mancante holds neither "Sì" nor "No" written directly.
void Raccolta(const QString& file)
{
    // Stored order after the loop and the two raw appends: Zagor, Tex Willer, Martin Mystère, Tex,
    // zagor.
    const char* schede[] = {
        R"({"Titolo":"Zagor","Autore":"Guido Nolitta","Numero":"12","Data":"06/1961","Mancante":"Sì"})",
        R"({"Titolo":"Tex Willer","Autore":"Gian Luigi Bonelli","Numero":"1","Data":"1948","Mancante":"No"})",
        R"({"Titolo":"Martin Mystère","Autore":"Alfredo Castelli","Numero":"3","Mancante":"Sì"})",
    };
    for (const char* scheda : schede)
        QCOMPARE(Cli({"aggiungi", file}, scheda).codice, 0);
    // "si" written directly, so the card has a Mancante value that is neither "Sì" nor "No".
    AccodaGrezza(file, {"Tex", "Gian Luigi Bonelli", "2", "1949"}, "si");
    // A lower-case title and an empty Mancante value, both reachable only by bypassing the tool.
    AccodaGrezza(file, {"zagor", "Sergio Bonelli", "12", "06/1961"}, {});
}

} // namespace

// Rows for cerca run against the five cards of Raccolta. The expected titles are not in stored
// order, so the listing is sorted, and "Zagor" comes before "zagor".
void TstCli::cerca_data()
{
    QTest::addColumn<QStringList>("filtri");
    QTest::addColumn<QStringList>("titoli"); // the first column of each line printed, in order

    QTest::newRow("no filter") << QStringList{}
                               << QStringList{"Martin Mystère", "Tex", "Tex Willer", "Zagor", "zagor"};
    // A box that holds only blanks filters nothing, just like having no box at all.
    QTest::newRow("blank-only box") << QStringList{"--Titolo", "   "}
                                    << QStringList{"Martin Mystère", "Tex", "Tex Willer", "Zagor", "zagor"};
    // Upper and lower case of the basic Latin letters match each other, so "ZAG" finds both Zagor
    // and zagor.
    QTest::newRow("case of A–Z only") << QStringList{"--Titolo", "ZAG"} << QStringList{"Zagor", "zagor"};
    QTest::newRow("accented letter as stored")
        << QStringList{"--Titolo", "mystère"} << QStringList{"Martin Mystère"};
    // Case folding stops at A–Z, so an upper-case È never matches a stored è.
    QTest::newRow("È is not è") << QStringList{"--Titolo", "MYSTÈRE"} << QStringList{};
    // A box with text is not trimmed: "Tex " matches "Tex Willer" but not the plain "Tex".
    QTest::newRow("trailing blank") << QStringList{"--Titolo", "Tex "} << QStringList{"Tex Willer"};
    // Boxes combine: all of them must match. Autore "bonelli" finds Tex Willer, Tex and zagor, and
    // Numero "12" finds Zagor and zagor. Only zagor is in both.
    QTest::newRow("two boxes") << QStringList{"--Autore", "bonelli", "--Numero", "12"}
                               << QStringList{"zagor"};
    // Titolo "z" leaves Zagor and zagor, Numero "1" keeps both (12), and Autore "s" drops Guido
    // Nolitta. The blank and empty boxes filter nothing, which leaves zagor.
    QTest::newRow("every box") << QStringList{"--Titolo", "z",  "--Numero",    "1", "--Autore",      "s",
                                              "--Data",   "06", "--Editore",   " ", "--Disegnatore", "",
                                              "--Storia", "",   "--Etichetta", "",  "--Personaggi",  "",
                                              "--Note",   ""}
                               << QStringList{"zagor"};
    // A character the stored text cannot hold makes the search find nothing. cerca still exits
    // with 0 and prints no error.
    QTest::newRow("character the code page lacks") << QStringList{"--Titolo", "Tex Ω"} << QStringList{};
}

// Checks each row's titles against the title column of the listing. The body also requires exit
// code 0 and an empty standard error.
void TstCli::cerca()
{
    QFETCH(QStringList, filtri);
    QFETCH(QStringList, titoli);
    Raccolta(m_file);
    const Esito esito = Cli(QStringList{"cerca", m_file} + filtri);
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.errori, QString());
    QStringList righe = esito.uscita.split(QLatin1Char('\n'));
    // The output ends with a newline, so the split leaves one empty piece at the end.
    QCOMPARE(righe.takeLast(), QString());
    QStringList primaColonna;
    // The title fills the first 55 characters of a line, padded with blanks, so trimming that
    // slice gives the title back.
    for (const QString& riga : righe)
        primaColonna << riga.left(55).trimmed();
    QCOMPARE(primaColonna, titoli);
}

void TstCli::mancanti()
{
    // Five cards, of which only Zagor and Martin Mystère hold exactly "Sì".
    Raccolta(m_file);
    const Esito esito = Cli({"mancanti", m_file});
    QCOMPARE(esito.codice, 0);
    // The expected columns are 55 characters for the title, 30 for the author and 20 for the
    // number, followed by the date unpadded. "Martin Mystère" is 14 characters plus 41 blanks,
    // which makes 55. The lines are sorted, so Martin comes before Zagor even though Zagor is
    // stored first.
    QCOMPARE(esito.errori, QString());
    // Only "Sì" counts as missing: not "si", "No" or an empty field. The lines
    // are printed whole, in UTF-8, an empty date leaving "  Data: " at the end.
    QCOMPARE(esito.uscita, QStringLiteral("Martin Mystère") + QString(41, QLatin1Char(' ')) +
                               QStringLiteral("  Autore: Alfredo Castelli") + QString(14, QLatin1Char(' ')) +
                               QStringLiteral("  Albo n. 3") + QString(19, QLatin1Char(' ')) +
                               QStringLiteral("  Data: \n") + QStringLiteral("Zagor") +
                               QString(50, QLatin1Char(' ')) + QStringLiteral("  Autore: Guido Nolitta") +
                               QString(17, QLatin1Char(' ')) + QStringLiteral("  Albo n. 12") +
                               QString(18, QLatin1Char(' ')) + QStringLiteral("  Data: 06/1961\n"));
}

// Rejected invocations. Exit code 2 marks a misuse of the command line answered with usage text,
// and 1 marks a request that was understood but cannot be done.
void TstCli::ingressiRifiutati_data()
{
    QTest::addColumn<QStringList>("argomenti"); // FILE stands for the collection, MANCA for a missing one
    QTest::addColumn<QByteArray>("ingresso");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QString>("messaggio");

    QTest::newRow("no command") << QStringList{} << QByteArray() << 2 << "Uso:";
    QTest::newRow("unknown command") << QStringList{"cancella", "FILE"} << QByteArray() << 2 << "Uso:";
    QTest::newRow("missing position") << QStringList{"mostra", "FILE"} << QByteArray() << 2 << "Uso:";
    QTest::newRow("search without file") << QStringList{"cerca"} << QByteArray() << 2 << "cerca FILE";
    QTest::newRow("search, option for file")
        << QStringList{"cerca", "--Note"} << QByteArray() << 2 << "mancanti FILE";
    QTest::newRow("search, unknown option")
        << QStringList{"cerca", "FILE", "--Colore", "rosso"} << QByteArray() << 2 << "Uso:";
    QTest::newRow("search, option in lower case")
        << QStringList{"cerca", "FILE", "--titolo", "Tex"} << QByteArray() << 2 << "Uso:";
    QTest::newRow("search, option without text")
        << QStringList{"cerca", "FILE", "--Autore", "Bonelli", "--Titolo"} << QByteArray() << 2 << "Uso:";
    // Naming a field twice is a misuse, and the message lists the ten fields that cerca accepts as
    // options, in this order.
    QTest::newRow("search, option given twice")
        << QStringList{"cerca", "FILE", "--Titolo", "Tex", "--Titolo", "Zagor"} << QByteArray() << 2
        << "CAMPO: Titolo, Numero, Autore, Data, Editore, Disegnatore, Storia, Etichetta, Personaggi, Note";
    QTest::newRow("missing list, two files")
        << QStringList{"mancanti", "FILE", "FILE"} << QByteArray() << 2 << "Uso:";
    // A missing file is refused by every command, including aggiungi. None of them creates the
    // file.
    QTest::newRow("search, missing file")
        << QStringList{"cerca", "MANCA", "--Titolo", "Tex"} << QByteArray() << 1 << "non esiste";
    QTest::newRow("missing list, missing file")
        << QStringList{"mancanti", "MANCA"} << QByteArray() << 1 << "non esiste";
    QTest::newRow("count, missing file")
        << QStringList{"conta", "MANCA"} << QByteArray() << 1 << "non esiste";
    QTest::newRow("show, missing file")
        << QStringList{"mostra", "MANCA", "1"} << QByteArray() << 1 << "non esiste";
    QTest::newRow("add, missing file")
        << QStringList{"aggiungi", "MANCA"} << QByteArray("{}") << 1 << "non esiste";
    QTest::newRow("position not a number")
        << QStringList{"mostra", "FILE", "uno"} << QByteArray() << 1 << "non è un numero";
    // The test adds one card first, so the only valid position is 1.
    QTest::newRow("position zero") << QStringList{"mostra", "FILE", "0"} << QByteArray() << 1 << "da 1 a 1";
    // scrivi can only overwrite an existing card. Position 2 would lie past the end of a one-card
    // collection.
    QTest::newRow("position past the end")
        << QStringList{"scrivi", "FILE", "2"} << SchedaCompleta << 1 << "da 1 a 1";
    // The editor's rule, in its words: no card without title, number and author.
    QTest::newRow("no title") << QStringList{"aggiungi", "FILE"} << QByteArray("{}") << 1
                              << "albografo-cli: Attenzione: per salvare la scheda è necessario indicare il "
                                 "titolo del fumetto.\n";
    // A title made only of blanks counts as missing. The title is checked before the missing
    // author, so its message comes first.
    QTest::newRow("title of blanks, no number")
        << QStringList{"scrivi", "FILE", "1"} << QByteArray(R"({"Titolo":" \t ","Numero":"1"})") << 1
        << "albografo-cli: Attenzione: per salvare la scheda è necessario indicare il titolo del fumetto.\n";
    QTest::newRow("no number") << QStringList{"aggiungi", "FILE"}
                               << QByteArray(R"({"Titolo":"Tex","Numero":"  ","Autore":"Bonelli"})") << 1
                               << "albografo-cli: Attenzione: per salvare la scheda è necessario indicare il "
                                  "numero dell'albo.\n";
    QTest::newRow("no author") << QStringList{"scrivi", "FILE", "1"}
                               << QByteArray(R"({"Titolo":"Tex","Numero":"1"})") << 1
                               << "albografo-cli: Attenzione: per salvare la scheda è necessario indicare "
                                  "l'autore del fumetto.\n";
    // Broken JSON, a JSON array instead of an object, an unknown key and a value that is not a
    // string are each refused with their own message.
    QTest::newRow("invalid JSON") << QStringList{"aggiungi", "FILE"} << QByteArray("{\"Titolo\":") << 1
                                  << "non è valido";
    QTest::newRow("not an object") << QStringList{"aggiungi", "FILE"} << QByteArray("[\"Tex\"]") << 1
                                   << "oggetto JSON";
    QTest::newRow("unknown key") << QStringList{"scrivi", "FILE", "1"} << QByteArray("{\"Colore\":\"rosso\"}")
                                 << 1 << "\"Colore\" non è un campo";
    QTest::newRow("number value") << QStringList{"aggiungi", "FILE"} << QByteArray("{\"Numero\":12}") << 1
                                  << "deve essere un testo";
}

// Runs one rejected invocation and checks that nothing changed.
void TstCli::ingressiRifiutati()
{
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, ingresso);
    QFETCH(int, codice);
    QFETCH(QString, messaggio);

    // One card is added first, so the position rows have a real range to refer to: from 1 to 1.
    QVERIFY(Cli({"aggiungi", m_file}, SchedaCompleta).codice == 0);
    const QByteArray prima = LeggiFile(m_file);
    const QString manca = m_cartella->filePath(QStringLiteral("Manca.fum"));
    // The patterns are anchored, so only an argument that is exactly FILE or MANCA is replaced.
    argomenti.replaceInStrings(QRegularExpression("^FILE$"), m_file);
    argomenti.replaceInStrings(QRegularExpression("^MANCA$"), manca);

    const Esito esito = Cli(argomenti, ingresso);
    QCOMPARE(esito.codice, codice);
    // Only part of the message is checked, and the full standard error is shown when the check
    // fails.
    QVERIFY2(esito.errori.contains(messaggio), qPrintable(esito.errori));
    QVERIFY(esito.uscita.isEmpty());
    // A refused command leaves the collection identical byte for byte and never creates the
    // missing file.
    QCOMPARE(LeggiFile(m_file), prima);
    QVERIFY(!QFile::exists(manca));
}

// Deleting one of three cards: "Tex 1", "Zagor 2" and "Dylan Dog 3", with or without their photos.
void TstCli::elimina_data()
{
    QTest::addColumn<int>("posizione");
    QTest::addColumn<QList<int>>("foto"); // the cards with a photo, of "Tex 1", "Zagor 2", "Dylan Dog 3"
    QTest::addColumn<QString>("riga");
    QTest::addColumn<bool>("accantonata"); // the message says where the deleted card's photo went

    QTest::newRow("middle card, with its photo")
        << 2 << QList<int>{1, 2, 3} << "Scheda 2 eliminata: Zagor 2. Restano 2 schede." << true;
    QTest::newRow("first card, without a photo")
        << 1 << QList<int>{2, 3} << "Scheda 1 eliminata: Tex 1. Restano 2 schede." << false;
    QTest::newRow("last card") << 3 << QList<int>{3} << "Scheda 3 eliminata: Dylan Dog 3. Restano 2 schede."
                               << true;
}

// Deletes a card and checks three things: the cards after it move up, each card's photo follows
// it, and the deleted card's photo is set aside rather than removed.
void TstCli::elimina()
{
    QFETCH(int, posizione);
    QFETCH(QList<int>, foto);
    QFETCH(QString, riga);
    QFETCH(bool, accantonata);
    const QString cartella = m_cartella->path();
    const QString file = m_cartella->filePath(QStringLiteral("Albi.fum"));
    const QString titoli[] = {"Tex", "Zagor", "Dylan Dog"};
    // A separate empty collection, Albi.fum, keeps this test's photo names apart from the
    // Raccolta.fum made by init().
    QVERIFY(ScriviFile(file, {}));
    // Photos live in Raccolta_Fumetti inside the folder that is passed with --cartella.
    QVERIFY(QDir(cartella).mkdir(QStringLiteral("Raccolta_Fumetti")));
    // A photo belongs to a card by name: collection name, "_Foto_", card position, ".jpg".
    const auto percorsoFoto = [&](int k) {
        return cartella + QStringLiteral("/Raccolta_Fumetti/Albi_Foto_%1.jpg").arg(k);
    };
    for (int k = 1; k <= 3; ++k) {
        const QString scheda =
            QStringLiteral(R"({"Titolo":"%1","Numero":"%2","Autore":"Bonelli"})").arg(titoli[k - 1]).arg(k);
        QCOMPARE(Cli({"--cartella", cartella, "aggiungi", file}, scheda.toUtf8()).codice, 0);
        // Each photo's content names its card, so a photo that ends up under the wrong position is
        // caught later.
        if (foto.contains(k))
            QVERIFY(ScriviFile(percorsoFoto(k), "foto di " + titoli[k - 1].toUtf8()));
    }

    const Esito esito = Cli({"--cartella", cartella, "elimina", file, QString::number(posizione)});
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.errori, QString());
    const QStringList righe = esito.uscita.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(righe.value(0), riga);
    // A second line is printed only when the deleted card had a photo to move.
    QCOMPARE(righe.size(), accantonata ? 2 : 1);
    // A deleted card's photo goes into a new folder whose name starts with Foto_accantonate_.
    // There is exactly one such folder when a photo was moved, and none otherwise.
    const QStringList cartelle = QDir(cartella + QStringLiteral("/Raccolta_Fumetti"))
                                     .entryList({QStringLiteral("Foto_accantonate_*")}, QDir::Dirs);
    QCOMPARE(cartelle.size(), accantonata ? 1 : 0);
    if (accantonata) {
        QVERIFY2(
            righe[1].startsWith(QStringLiteral("La foto di copertina della scheda è stata spostata nella "
                                               "cartella \"")) &&
                righe[1].contains(cartelle.first()),
            qPrintable(righe[1]));
        // The set-aside photo keeps the name it had, position included.
        QCOMPARE(LeggiFile(cartella + QStringLiteral("/Raccolta_Fumetti/") + cartelle.first() +
                           QStringLiteral("/Albi_Foto_%1.jpg").arg(posizione)),
                 "foto di " + titoli[posizione - 1].toUtf8());
    }
    // The cards after move up, each with its photo.
    QCOMPARE(Cli({"conta", file}).uscita, QStringLiteral("2\n"));
    // Example: deleting card 2 of three cards that all have photos. Tex stays at 1. Dylan Dog
    // moves from 3 to 2, and its photo moves from Albi_Foto_3 to Albi_Foto_2.
    int nuova = 1;
    for (int k = 1; k <= 3; ++k) {
        if (k == posizione)
            continue;
        const QJsonObject scheda =
            QJsonDocument::fromJson(Cli({"mostra", file, QString::number(nuova)}).uscita.toUtf8()).object();
        QCOMPARE(scheda.value("Titolo").toString(), titoli[k - 1]);
        // Where a card had no photo, the position it moved to must have none either: the expected
        // content is empty.
        QCOMPARE(LeggiFile(percorsoFoto(nuova)),
                 foto.contains(k) ? "foto di " + titoli[k - 1].toUtf8() : QByteArray());
        ++nuova;
    }
    // Only two cards remain, so no photo may be left under position 3.
    QVERIFY(!QFile::exists(percorsoFoto(3)));

    // Down to the last card, which goes too.
    QCOMPARE(Cli({"--cartella", cartella, "elimina", file, "1"}).uscita.split(QLatin1Char('\n')).first(),
             QStringLiteral("Scheda 1 eliminata: %1 %2. Resta 1 scheda.")
                 .arg(titoli[posizione == 1 ? 1 : 0])
                 .arg(posizione == 1 ? 2 : 1));
    // The first deletion removed the first remaining card. The last card left is Dylan Dog 3, or
    // Zagor 2 when the row deleted card 3. Deleting that last card prints the empty-collection
    // wording.
    QCOMPARE(Cli({"--cartella", cartella, "elimina", file, "1"}).uscita.split(QLatin1Char('\n')).first(),
             QStringLiteral("Scheda 1 eliminata: %1 %2. La raccolta ora è vuota.")
                 .arg(titoli[posizione == 3 ? 1 : 2])
                 .arg(posizione == 3 ? 2 : 3));
    // Deleting the last card leaves a file of zero bytes, which is again a valid empty collection.
    QCOMPARE(QFileInfo(file).size(), 0);
}

// Rejected deletions from a two-card collection. A missing position is a usage error (2), and the
// other refusals exit with 1.
void TstCli::eliminaRifiutata_data()
{
    QTest::addColumn<QStringList>("argomenti"); // FILE stands for the collection, MANCA for a missing one
    QTest::addColumn<int>("codice");
    QTest::addColumn<QString>("messaggio");

    QTest::newRow("position not a number") << QStringList{"elimina", "FILE", "due"} << 1 << "non è un numero";
    QTest::newRow("position zero") << QStringList{"elimina", "FILE", "0"} << 1 << "da 1 a 2";
    QTest::newRow("position past the end") << QStringList{"elimina", "FILE", "3"} << 1 << "da 1 a 2";
    QTest::newRow("missing file") << QStringList{"elimina", "MANCA", "1"} << 1 << "non esiste";
    // The extension alone decides what counts as a collection: Note.txt is refused even though its
    // size fits two cards.
    QTest::newRow("not a collection")
        << QStringList{"elimina", "TESTO", "1"} << 1 << "si possono modificare soltanto i file .fum";
    QTest::newRow("missing position") << QStringList{"elimina", "FILE"} << 2 << "elimina FILE POS";
}

// Checks that a refused deletion changes nothing: the collection, the .txt file and the photo of
// card 2 all stay as they were.
void TstCli::eliminaRifiutata()
{
    QFETCH(QStringList, argomenti);
    QFETCH(int, codice);
    QFETCH(QString, messaggio);
    const QString cartella = m_cartella->path();
    QVERIFY(QDir(cartella).mkdir(QStringLiteral("Raccolta_Fumetti")));
    const QString foto = cartella + QStringLiteral("/Raccolta_Fumetti/Raccolta_Foto_2.jpg");
    // A photo for card 2 exists before any card does, so a deletion that went wrong would show up
    // as a moved or missing photo.
    QVERIFY(ScriviFile(foto, "foto"));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(Cli({"--cartella", cartella, "aggiungi", m_file}, SchedaCompleta).codice, 0);
    const QString testo = m_cartella->filePath(QStringLiteral("Note.txt"));
    // The .txt file is the size of two cards, so only its name can stop the deletion.
    QVERIFY(ScriviFile(testo, QByteArray(2 * TSchedaFumetto::Dimensione, 'x')));
    const QByteArray prima = LeggiFile(m_file);
    const QString manca = m_cartella->filePath(QStringLiteral("Manca.fum"));
    argomenti.replaceInStrings(QRegularExpression("^FILE$"), m_file);
    argomenti.replaceInStrings(QRegularExpression("^MANCA$"), manca);
    argomenti.replaceInStrings(QRegularExpression("^TESTO$"), testo);

    // --cartella is always given, so the photo folder the tool would touch is the one prepared
    // above.
    const Esito esito = Cli(QStringList{"--cartella", cartella} + argomenti);
    QCOMPARE(esito.codice, codice);
    QVERIFY2(esito.errori.contains(messaggio), qPrintable(esito.errori));
    QVERIFY(esito.uscita.isEmpty());
    QCOMPARE(LeggiFile(m_file), prima);
    QCOMPARE(LeggiFile(testo), QByteArray(2 * TSchedaFumetto::Dimensione, 'x'));
    QCOMPARE(LeggiFile(foto), QByteArray("foto"));
    QVERIFY(!QFile::exists(manca));
}

// Checks that the reading and printing commands work on a collection whose file and folder the
// user cannot write, while aggiungi is refused.
void TstCli::fileDiSolaLettura()
{
    QCOMPARE(
        Cli({"aggiungi", m_file}, R"({"Titolo":"Tex","Numero":"1","Autore":"G. L. Bonelli","Mancante":"Sì"})")
            .codice,
        0);
    const QByteArray prima = LeggiFile(m_file);
    // The tools copied where an unprivileged user reaches them, whatever the
    // folder the tests were built in, and where that user may write.
    QTemporaryDir altrove;
    // A copy of the tool sits in a folder that everyone can open and write. The unprivileged user
    // can run it there and write the CSV and PDF files into it.
    QFile::setPermissions(altrove.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    Avvio utente;
    utente.utenteNormale = true;
    utente.programma = altrove.filePath(QStringLiteral("albografo-cli"));
    // albografo-cli-pdf is copied next to the tool, because the PDF commands below need it.
    QVERIFY(QFile::copy(QStringLiteral(ALBOGRAFO_CLI), utente.programma));
    QVERIFY(QFile::copy(
        QFileInfo(QStringLiteral(ALBOGRAFO_CLI)).dir().filePath(QStringLiteral("albografo-cli-pdf")),
        altrove.filePath(QStringLiteral("albografo-cli-pdf"))));
    // Runs a command as the unprivileged user with the optional stdin. All runs below share the
    // same copied program.
    const auto comeUtente = [&](const QStringList& argomenti, const QByteArray& ingresso = {}) {
        Avvio avvio = utente;
        avvio.ingresso = ingresso;
        return Cli(argomenti, avvio);
    };
    // Neither the collection nor its folder can be written: a reading command
    // needs neither.
    QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadOther);
    // Without write permission on the folder, the tool could not create even a temporary file
    // beside the collection.
    QFile::setPermissions(m_cartella->path(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // aggiungi must fail, and its message must contain the system's reason.
    const Esito aggiunta = comeUtente({"aggiungi", m_file}, SchedaCompleta);
    QCOMPARE(aggiunta.codice, 1);
    QVERIFY2(aggiunta.errori.contains(QStringLiteral("permesso negato")), qPrintable(aggiunta.errori));

    QCOMPARE(comeUtente({"conta", m_file}).uscita, QStringLiteral("1\n"));
    const Esito mostra = comeUtente({"mostra", m_file, "1"});
    QCOMPARE(mostra.codice, 0);
    QVERIFY(mostra.uscita.startsWith(QStringLiteral("{\"Titolo\":\"Tex\"")));
    // The only card is Tex and its Mancante is "Sì", so both cerca and mancanti list it first.
    for (const char* comando : {"cerca", "mancanti"}) {
        const Esito esito = comeUtente({comando, m_file});
        QCOMPARE(esito.codice, 0);
        QVERIFY2(esito.uscita.startsWith(QStringLiteral("Tex ")), qPrintable(esito.errori));
    }
    const QString foglio = altrove.filePath(QStringLiteral("Raccolta.csv"));
    const Esito esporta = comeUtente({"esporta", m_file, foglio});
    QCOMPARE(esporta.codice, 0);
    QVERIFY2(LeggiFile(foglio).contains("Tex"), qPrintable(esporta.errori));
    // Both PDF commands write into the writable folder. Only a file that starts with the %PDF
    // signature passes.
    for (const QStringList& pdf : {QStringList{"scheda", m_file, "1"}, QStringList{"mancanti", m_file}}) {
        const Esito esito =
            comeUtente(pdf + QStringList{"--pdf", altrove.filePath(QStringLiteral("stampa.pdf"))});
        QCOMPARE(esito.codice, 0);
        QVERIFY2(LeggiFile(altrove.filePath(QStringLiteral("stampa.pdf"))).startsWith("%PDF"),
                 qPrintable(esito.errori));
    }
    // Write permission comes back so that the temporary folder can be removed. The checks that
    // follow also prove the tool left no stray files there.
    QFile::setPermissions(m_cartella->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(LeggiFile(m_file), prima);
    // Nothing other than the collection may appear in the folder, not even a leftover temporary
    // file.
    QCOMPARE(QDir(m_cartella->path()).entryList(QDir::Files), QStringList{"Raccolta.fum"});
}

void TstCli::soloFileDiRaccolta_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("argomenti"); // FILE stands for the file named above

    // Only the last suffix counts: a name without an extension, or one ending in .bak after .fum,
    // is not a collection.
    QTest::newRow("append to a text file") << "note.txt" << QStringList{"aggiungi", "FILE"};
    QTest::newRow("overwrite in a text file") << "note.txt" << QStringList{"scrivi", "FILE", "1"};
    QTest::newRow("no extension") << "Raccolta" << QStringList{"aggiungi", "FILE"};
    QTest::newRow(".fum inside the name") << "Raccolta.fum.bak" << QStringList{"scrivi", "FILE", "1"};
}

void TstCli::soloFileDiRaccolta()
{
    QFETCH(QString, nome);
    QFETCH(QStringList, argomenti);
    // Long enough to hold a whole card, so that only its name can stop the write.
    const QByteArray testo = QByteArray("Appunti che non sono una raccolta.\n").repeated(120);
    // The 35-byte line repeated 120 times gives 4,200 bytes.
    const QString file = m_cartella->filePath(nome);
    QVERIFY(ScriviFile(file, testo));
    argomenti.replaceInStrings(QRegularExpression("^FILE$"), file);

    const Esito esito =
        Cli(argomenti, R"({"Titolo":"Tex","Numero":"1","Autore":"G. L. Bonelli","Mancante":"No"})");
    // The refusal is exit code 1 with a message that mentions .fum, and the file keeps its exact
    // content.
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.contains(QStringLiteral(".fum")), qPrintable(esito.errori));
    QCOMPARE(esito.uscita, QString());
    QCOMPARE(LeggiFile(file), testo);
}

void TstCli::elencoEnorme()
{
#if defined(__SANITIZE_ADDRESS__)
    // The memory limit set below would stop a sanitized build before the tool does any work.
    QSKIP("AddressSanitizer maps far more memory than the limit this test sets.");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    QSKIP("AddressSanitizer maps far more memory than the limit this test sets.");
#endif
#endif
    // 400,000 empty cards in a sparse file, every one listed by a search
    // without filter. Kept as lines they would need well over 200 MB.
    constexpr qint64 Schede = 400000;
    // Each line is 133 characters plus a newline: 55 for the title, 10 for "  Autore: ", 30 for
    // the author, 10 for "  Albo n. ", 20 for the number and 8 for "  Data: ". All of them are
    // ASCII, so the counts are also byte counts.
    constexpr qint64 Riga = 133 + 1;
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // resize extends the file with zero bytes. Each zero-filled block becomes an empty card,
        // and all of them match a search with no filter.
        QVERIFY(file.resize(Schede * TSchedaFumetto::Dimensione));
    }
    const QString uscita = m_cartella->filePath(QStringLiteral("uscita.txt"));
    Avvio avvio;
    // Standard output goes to a file so the test does not have to hold 400,000 × 134 = 53,600,000
    // bytes in memory.
    avvio.fileUscita = uscita;
    // A data limit of 160 MiB (167,772,160 bytes). The listing must fit within it.
    avvio.limiteDati = 160 << 20;
    Esito esito = Cli({"cerca", m_file}, avvio);
    QCOMPARE(esito.errori, QString());
    QCOMPARE(esito.codice, 0);
    // Every card appears: the output is exactly Schede × Riga bytes.
    QCOMPARE(QFileInfo(uscita).size(), Schede * Riga);

    // With even less memory the list cannot be built: a message, not an abort.
    avvio.limiteDati = 40 << 20;
    // At 40 MiB the tool must fail cleanly with exit code 1 and a message, not crash.
    esito = Cli({"cerca", m_file}, avvio);
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.contains(QStringLiteral("memoria insufficiente")), qPrintable(esito.errori));
}

namespace {

// Whether a text holds a character that a terminal could take as a command:
// U+0000–U+001F other than the line feeds that end lines, or U+007F–U+009F.
bool HaControlli(const QString& testo)
{
    // Works on UTF-16 units. The newline is allowed only because every output line ends with one.
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        // C0 controls other than line feed, DEL (U+007F) and the C1 controls up to U+009F.
        if ((u < 0x20 && u != '\n') || (u >= 0x7F && u <= 0x9F))
            return true;
    }
    return false;
}

} // namespace

// Checks that list output replaces control characters in field values, while the stored card keeps
// them.
void TstCli::caratteriDiControllo()
{
    // Escape sequences, a bell, CR, LF, DEL and a C1 control inside the fields
    // of the lines; a bell at the end of a field is trimmed away when stored.
    const QByteArray scheda =
        R"({"Titolo":"A\u001b[2JB\u0007C","Autore":"D\rE\nF\u007fG","Numero":"\u009d1",)"
        R"("Data":"x\u001b]0;y\u0007","Mancante":"Sì"})";
    // A trailing bell in Data is removed when the card is stored, while a bell inside the title
    // stays.
    QCOMPARE(Cli({"aggiungi", m_file}, scheda).codice, 0);
    const QString x = QStringLiteral("\uFFFD");
    // Each control character becomes one U+FFFD, even CR and LF side by side. The columns keep
    // their widths of 55, 30 and 20, and the date comes last without padding.
    const QString attesa = (QStringLiteral("A") + x + "[2JB" + x + "C").leftJustified(55) +
                           "  Autore: " + ("D" + x + "E" + x + "F" + x + "G").leftJustified(30) +
                           "  Albo n. " + (x + "1").leftJustified(20) + "  Data: x" + x + "]0;y\n";
    // The card's Mancante is "Sì", so mancanti prints the same line as cerca.
    for (const char* comando : {"cerca", "mancanti"}) {
        const Esito esito = Cli({comando, m_file});
        QCOMPARE(esito.codice, 0);
        QCOMPARE(esito.uscita, attesa);
    }
    // The card itself is kept as it came.
    const QJsonObject oggetto =
        QJsonDocument::fromJson(Cli({"mostra", m_file, "1"}).uscita.toUtf8()).object();
    // mostra returns the original characters once its JSON is parsed.
    QCOMPARE(oggetto.value("Autore").toString(), QStringLiteral("D\rE\nF\u007fG"));
    QCOMPARE(oggetto.value("Numero").toString(), QStringLiteral("\u009d1"));
    // Yet the printed JSON line contains no raw control character, so those characters travel only
    // in escaped form.
    QVERIFY(!HaControlli(Cli({"mostra", m_file, "1"}).uscita));
}

void TstCli::nomiConCaratteriDiControllo()
{
    // File names with an escape sequence, a newline, a title-setting sequence and a C1 character.
    const QStringList nomi = {QStringLiteral("Colori\x1b[31m"), QStringLiteral("Due\nrighe"),
                              QStringLiteral("Titolo\x1b]0;x\x07"), QStringLiteral("C1 \u009b")};
    for (const QString& nome : nomi)
        QVERIFY(ScriviFile(m_cartella->filePath(nome + QStringLiteral(".fum")), {}));
    // elenca lists the collections in the folder by name, without the .fum extension.
    const Esito esito = Cli({"--cartella", m_cartella->path(), "elenca"});
    QCOMPARE(esito.codice, 0);
    QVERIFY2(!HaControlli(esito.uscita), qPrintable(esito.uscita));
    // Every line must be a single collection, so a name that contained a newline must not split
    // into two lines.
    QStringList righe = esito.uscita.split(QLatin1Char('\n'));
    QCOMPARE(righe.takeLast(), QString());
    // One line per collection, the file Raccolta.fum of init() included.
    QCOMPARE(righe.size(), nomi.size() + 1);
    // The newline in "Due\nrighe" became one U+FFFD, and the escape in "Colori" became another.
    QVERIFY(righe.contains(QStringLiteral("Due\uFFFDrighe")));
    QVERIFY(righe.contains(QStringLiteral("Colori\uFFFD[31m")));
}

void TstCli::uscitaNonScrivibile_data()
{
    // FILE stands for the collection, DIR for its folder, SORGENTE for a spreadsheet of two cards.
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("ingresso");
    QTest::addColumn<QString>("fatto");    // what the message says was done; empty when nothing was
    QTest::addColumn<QString>("raccolta"); // the collection that must exist after it, if any

    // Reading commands do nothing before their output fails. With an empty fatto the containment
    // check below always passes.
    QTest::newRow("elenca") << QStringList{"--cartella", "DIR", "elenca"} << QByteArray() << QString()
                            << QString();
    QTest::newRow("conta") << QStringList{"conta", "FILE"} << QByteArray() << QString() << QString();
    QTest::newRow("mostra") << QStringList{"mostra", "FILE", "1"} << QByteArray() << QString() << QString();
    QTest::newRow("cerca") << QStringList{"cerca", "FILE", "--Titolo", "Tex"} << QByteArray() << QString()
                           << QString();
    QTest::newRow("mancanti") << QStringList{"mancanti", "FILE"} << QByteArray() << QString() << QString();
    // The commands that change data: the message says what was done all the same.
    QTest::newRow("crea") << QStringList{"--cartella", "DIR", "crea", "Nuova"} << QByteArray()
                          << QStringLiteral("la raccolta di fumetti \"Nuova\" è stata creata, ma ")
                          << QStringLiteral("Nuova.fum");
    // The source CSV has a header row and two cards, separated by semicolons and with CRLF line
    // ends, hence the count of 2 in the message.
    QTest::newRow("importa") << QStringList{"--cartella", "DIR", "importa", "Nuova", "SORGENTE"}
                             << QByteArray()
                             << QStringLiteral("la raccolta di fumetti \"Nuova\" è stata creata dal "
                                               "file \"Fonte.csv\" (2 schede importate), ma ")
                             << QStringLiteral("Nuova.fum");
    QTest::newRow("importa --aggiungi")
        << QStringList{"--cartella", "DIR", "importa", "--aggiungi", "Raccolta", "SORGENTE"} << QByteArray()
        << QStringLiteral("alla raccolta di fumetti \"Raccolta\" sono state aggiunte le schede del file "
                          "\"Fonte.csv\" (2 schede importate), ma ")
        << QStringLiteral("Raccolta.fum");
    // The collection already holds one card, so aggiungi saves at position 2.
    QTest::newRow("aggiungi") << QStringList{"aggiungi", "FILE"} << SchedaCompleta
                              << QStringLiteral("la scheda è stata salvata nella posizione 2, ma ")
                              << QString();
    QTest::newRow("scrivi") << QStringList{"scrivi", "FILE", "1"} << SchedaCompleta
                            << QStringLiteral("la scheda è stata salvata nella posizione 1, ma ")
                            << QString();
}

// Sends standard output to /dev/full, where every write fails. Checks that the tool reports the
// failure, and for commands that change data, also reports what had already been done.
void TstCli::uscitaNonScrivibile()
{
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, ingresso);
    QFETCH(QString, fatto);
    QFETCH(QString, raccolta);
    // /dev/full is Linux-specific, so the test is skipped where it does not exist.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("This system has no /dev/full.");
    QCOMPARE(
        Cli({"aggiungi", m_file}, R"({"Titolo":"Tex","Numero":"1","Autore":"G. L. Bonelli","Mancante":"Sì"})")
            .codice,
        0);
    const QString sorgente = m_cartella->filePath(QStringLiteral("Fonte.csv"));
    // The spreadsheet that the importa rows read: two cards.
    QVERIFY(ScriviFile(sorgente, "Titolo;Numero;Autore\r\nTex;1;Bonelli\r\nZagor;2;Nolitta\r\n"));
    argomenti.replaceInStrings(QRegularExpression("^FILE$"), m_file);
    argomenti.replaceInStrings(QRegularExpression("^DIR$"), m_cartella->path());
    argomenti.replaceInStrings(QRegularExpression("^SORGENTE$"), sorgente);
    Avvio avvio;
    avvio.ingresso = ingresso;
    avvio.fileUscita = QStringLiteral("/dev/full");
    const Esito esito = Cli(argomenti, avvio);
    QCOMPARE(esito.codice, 1);
    // The message names standard output as the thing that failed.
    QVERIFY2(esito.errori.contains(QStringLiteral("uscita standard")), qPrintable(esito.errori));
    // One message, which tells what was done before the output failed.
    QCOMPARE(esito.errori.count(QLatin1Char('\n')), 1);
    QVERIFY2(esito.errori.contains(fatto), qPrintable(esito.errori));
    // The data change happened even though the output failed.
    if (!raccolta.isEmpty())
        QVERIFY(QFileInfo(m_cartella->filePath(raccolta)).isFile());
}

// Each row runs a command whose message quotes a name, a path or a key with control characters in
// it. The row gives the part of one message line expected, with each control character shown as
// U+FFFD.
void TstCli::nomiNeiMessaggi_data()
{
    // DIR stands for the test's folder, FILE for its collection Raccolta.fum.
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("ingresso");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QString>("riga"); // a part of one line of the message, as printed

    const QString x = QStringLiteral("\uFFFD");
    QTest::newRow("conta, no such file") << QStringList{"conta", "DIR/no\nsuch.fum"} << QByteArray() << 1
                                         << "albografo-cli: il file \"DIR/no" + x + "such.fum\" non esiste.";
    // The position argument is quoted in the message, with its newline and escape each replaced.
    QTest::newRow("mostra, position") << QStringList{"mostra", "FILE", "1\n\x1b[2J"} << QByteArray() << 1
                                      << "albografo-cli: la posizione \"1" + x + x + "[2J\" non è un numero.";
    QTest::newRow("aggiungi, not a collection")
        << QStringList{"aggiungi", "DIR/note\r\n.txt"} << SchedaCompleta << 1
        << "albografo-cli: \"DIR/note" + x + x +
               ".txt\" non è una raccolta: si possono modificare soltanto i file .fum.";
    // A JSON key is quoted too: the \n and the bell inside it each become one U+FFFD.
    QTest::newRow("aggiungi, JSON key")
        << QStringList{"aggiungi", "FILE"} << QByteArray(R"({"Ti\ntolo\u0007":"Tex"})") << 1
        << "albografo-cli: la chiave \"Ti" + x + "tolo" + x + "\" non è un campo della scheda.";
    QTest::newRow("--cartella") << QStringList{"--cartella", "DIR/no\ndir", "elenca"} << QByteArray() << 1
                                << "albografo-cli: la cartella \"DIR/no" + x + "dir\" non esiste.";
    QTest::newRow("importa, no such source")
        << QStringList{"--cartella", "DIR", "importa", "Nuova", "DIR/no\nsuch.csv"} << QByteArray() << 1
        << "albografo-cli: il file \"DIR/no" + x + "such.csv\" non esiste.";
    // Messages of the core's errors, which quote the names they were given.
    QTest::newRow("crea, refused by the file system")
        << QStringList{"--cartella", "DIR", "crea", "Rot\nto" + QString(300, QLatin1Char('o'))}
        << QByteArray() << 1
        << "albografo-cli: Impossibile creare la raccolta di fumetti \"Rot" + x + "to" +
               QString(300, QLatin1Char('o')) + "\": il nome è troppo lungo.";
    // Only the tail of this line is checked, so the row's text starts with a blank instead of the
    // program's name.
    QTest::newRow("esporta, no such folder")
        << QStringList{"esporta", "FILE", "DIR/no\ndir/Raccolta.csv"} << QByteArray() << 1
        << " il file \"DIR/no" + x + "dir/Raccolta.csv\": la cartella non esiste.";
    // Reading a broken spreadsheet fails after the file is opened, and the message still quotes
    // the path given.
    QTest::newRow("importa, not a spreadsheet")
        << QStringList{"--cartella", "DIR", "importa", "Nuova", "DIR/guasto\n.xlsx"} << QByteArray() << 1
        << "albografo-cli: Impossibile leggere il file \"DIR/guasto" + x + ".xlsx\": ";
    QTest::newRow("importa --aggiungi, no such collection")
        << QStringList{"--cartella", "DIR", "importa", "--aggiungi", "No\nsuch", "DIR/fonte\n\x1b[31m.csv"}
        << QByteArray() << 1 << "albografo-cli: la raccolta di fumetti \"No" + x + "such\" non esiste.";
    // And what a command prints when it succeeds.
    QTest::newRow("importa, done")
        << QStringList{"--cartella", "DIR", "importa", "Nuova", "DIR/fonte\n\x1b[31m.csv"} << QByteArray()
        << 0
        << "La raccolta di fumetti \"Nuova\" è stata creata con successo dal file \"fonte" + x + x +
               "[31m.csv\".";
    // The source file's base name is quoted on success. On failure, the path as given is quoted.
    QTest::newRow("importa --aggiungi, done")
        << QStringList{"--cartella", "DIR", "importa", "--aggiungi", "Raccolta", "DIR/fonte\n\x1b[31m.csv"}
        << QByteArray() << 0
        << "Alla raccolta di fumetti \"Raccolta\" sono state aggiunte con successo le schede del file "
           "\"fonte" +
               x + x + "[31m.csv\": 1 scheda, nella posizione ";
}

void TstCli::nomiNeiMessaggi()
{
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, ingresso);
    QFETCH(int, codice);
    QFETCH(QString, riga);
    const QString cartella = m_cartella->path();
    // What some rows need: a spreadsheet, a file that is not one, a text file.
    QVERIFY(ScriviFile(cartella + QStringLiteral("/fonte\n\x1b[31m.csv"),
                       "Titolo;Numero;Autore\r\nTex;1;Bonelli\r\n"));
    // A file with a spreadsheet extension but plain text inside, for the row that must fail to
    // import.
    QVERIFY(ScriviFile(cartella + QStringLiteral("/guasto\n.xlsx"), "non è un foglio di calcolo"));
    QVERIFY(ScriviFile(cartella + QStringLiteral("/note\r\n.txt"), "appunti"));
    argomenti.replaceInStrings(QRegularExpression("^FILE$"), m_file);
    // Only the start of an argument is anchored, so "DIR/..." becomes a path inside the test's
    // folder.
    argomenti.replaceInStrings(QRegularExpression("^DIR"), cartella);
    // The expected line quotes the same paths, so DIR is replaced there too.
    riga.replace(QStringLiteral("DIR"), cartella);

    const Esito esito = Cli(argomenti, ingresso);
    QCOMPARE(esito.codice, codice);
    // Success messages go to standard output and errors to standard error, so the line is looked
    // for in the stream that matches the exit code.
    const QString& testo = codice == 0 ? esito.uscita : esito.errori;
    // Control characters are checked in both streams together, so a name cannot slip a raw one
    // into either of them.
    QVERIFY2(!HaControlli(esito.uscita + esito.errori), qPrintable(esito.errori));
    // The quoted name stays on the line of the message that quotes it.
    const QStringList righe = testo.split(QLatin1Char('\n'));
    // The quoted name must sit whole on one line, which proves that no newline from the name
    // survived.
    QVERIFY2(std::any_of(righe.cbegin(), righe.cend(), [&](const QString& r) { return r.contains(riga); }),
             qPrintable(testo));
    // An error is exactly one line long.
    if (codice != 0)
        QCOMPARE(esito.errori.count(QLatin1Char('\n')), 1);
}

void TstCli::elencaSoloRaccolte_data()
{
    QTest::addColumn<QString>("voce"); // what Voce.fum is
    QTest::addColumn<bool>("elencata");

    // Only a regular file, hidden or not, or a link that resolves to one, counts as a collection
    // to list.
    QTest::newRow("regular file") << "file" << true;
    QTest::newRow("hidden regular file") << "file nascosto" << true;
    QTest::newRow("link to a regular file") << "link a un file" << true;
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("dangling link") << "link rotto" << false;
    // Links to a device, to a FIFO or to a folder are left out, and so are dangling links.
    QTest::newRow("link to a device") << "link a /dev/null" << false;
    QTest::newRow("link to a FIFO") << "link a una fifo" << false;
    QTest::newRow("directory") << "cartella" << false;
    QTest::newRow("link to a directory") << "link a una cartella" << false;
}

// Creates Voce.fum as the kind of entry the row names. Checks whether elenca lists it, and that
// crea refuses the name either way.
void TstCli::elencaSoloRaccolte()
{
    QFETCH(QString, voce);
    QFETCH(bool, elencata);
    const QString cartella = m_cartella->path();
    // The hidden row uses ".Voce", which elenca must still list, as ".Voce".
    const QString nome =
        voce == QLatin1String("file nascosto") ? QStringLiteral(".Voce") : QStringLiteral("Voce");
    // Encoded to the file system's bytes for the POSIX calls below.
    const QByteArray percorso =
        QFile::encodeName(cartella + QLatin1Char('/') + nome + QStringLiteral(".fum"));
    const QByteArray altrove = QFile::encodeName(m_cartella->filePath(QStringLiteral("altrove")));
    // Covers both "file" and "file nascosto".
    if (voce.startsWith(QLatin1String("file")))
        QVERIFY(ScriviFile(QFile::decodeName(percorso), {}));
    else if (voce == QLatin1String("link a un file"))
        QVERIFY(ScriviFile(QFile::decodeName(altrove), {}) && ::symlink(altrove, percorso) == 0);
    else if (voce == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(percorso, 0600), 0);
    else if (voce == QLatin1String("link rotto"))
        QCOMPARE(::symlink(altrove, percorso), 0);
    else if (voce == QLatin1String("link a /dev/null"))
        QCOMPARE(::symlink("/dev/null", percorso), 0);
    else if (voce == QLatin1String("link a una fifo"))
        QVERIFY(::mkfifo(altrove, 0600) == 0 && ::symlink(altrove, percorso) == 0);
    else if (voce == QLatin1String("cartella"))
        QCOMPARE(::mkdir(percorso, 0700), 0);
    else if (voce == QLatin1String("link a una cartella"))
        QVERIFY(::mkdir(altrove, 0700) == 0 && ::symlink(altrove, percorso) == 0);

    const Esito esito = Cli({"--cartella", cartella, "elenca"});
    QCOMPARE(esito.codice, 0);
    // The expected output is sorted and has one name per line, each ending with a newline.
    QStringList attese{QStringLiteral("Raccolta")}; // the collection of init()
    if (elencata)
        attese << nome;
    attese.sort();
    QCOMPARE(esito.uscita, attese.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // Listed or not, the name is taken.
    const Esito crea = Cli({"--cartella", cartella, "crea", nome});
    // crea refuses a name that is already taken, even when elenca does not show it.
    QCOMPARE(crea.codice, 1);
    QVERIFY2(crea.errori.contains(QStringLiteral("già stato utilizzato")), qPrintable(crea.errori));
    // The refusal must not contain the word "pulsante".
    QVERIFY2(!crea.errori.contains(QStringLiteral("pulsante")), qPrintable(crea.errori));
}

// Only "Sì" and "No" are accepted for Mancante, spelled exactly so. Leaving the field out stores
// the same bytes as "No".
void TstCli::mancanteDaJson_data()
{
    QTest::addColumn<QByteArray>("ingresso");
    QTest::addColumn<QByteArray>("salvato"); // the three bytes at offset 2142, empty when refused

    // After the three fields every card needs.
    const auto scheda = [](const char* mancante) {
        // chopped(1) drops the closing brace of SchedaCompleta, so the Mancante member can be
        // added before a new brace.
        return SchedaCompleta.chopped(1) + QByteArray(mancante) + '}';
    };
    QTest::newRow("left out") << SchedaCompleta << QByteArray("\x02No");
    QTest::newRow("Sì") << scheda(R"(,"Mancante":"Sì")") << QByteArray("\x02S\xec");
    QTest::newRow("No") << scheda(R"(,"Mancante":"No")") << QByteArray("\x02No");
    QTest::newRow("Forse") << scheda(R"(,"Mancante":"Forse")") << QByteArray();
    // Lower-case, unaccented and empty values are refused, as is any other word.
    QTest::newRow("si") << scheda(R"(,"Mancante":"si")") << QByteArray();
    QTest::newRow("Si without accent") << scheda(R"(,"Mancante":"Si")") << QByteArray();
    QTest::newRow("empty") << scheda(R"(,"Mancante":"")") << QByteArray();
}

// Sends each row's JSON through both aggiungi and scrivi. An accepted value must land in the right
// bytes, and a refused one must leave the file as it was.
void TstCli::mancanteDaJson()
{
    QFETCH(QByteArray, ingresso);
    QFETCH(QByteArray, salvato);
    // A card already in place gives scrivi a position 1 to overwrite.
    AccodaGrezza(m_file, {"Vecchia"}, "No");
    for (const QStringList& argomenti :
         {QStringList{"aggiungi", m_file}, QStringList{"scrivi", m_file, "1"}}) {
        const QByteArray prima = LeggiFile(m_file);
        const Esito esito = Cli(argomenti, ingresso);
        // A refusal must name the Mancante key and leave the file unchanged.
        if (salvato.isEmpty()) {
            QCOMPARE(esito.codice, 1);
            QVERIFY2(esito.errori.contains(QStringLiteral("\"Mancante\"")), qPrintable(esito.errori));
            QCOMPARE(LeggiFile(m_file), prima);
        } else {
            QCOMPARE(esito.codice, 0);
            // The position comes from what the command printed. aggiungi on a one-card collection
            // prints 2, so the bytes checked start at Dimensione + 2142.
            const qint64 posizione = esito.uscita.trimmed().toLongLong();
            QCOMPARE(LeggiFile(m_file).mid((posizione - 1) * TSchedaFumetto::Dimensione + 2142, 3), salvato);
        }
    }
}

namespace {

// The pictures in a PDF file, as pdfimages lists them: width and height.
QList<QSize> ImmaginiPdf(const QString& pdf)
{
    // pdfimages, from Poppler, must be on the PATH.
    QProcess pdfimages;
    pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    pdfimages.waitForFinished(20000);
    QList<QSize> immagini;
    const QStringList righe = QString::fromUtf8(pdfimages.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The first two lines of the listing are headers.
    for (const QString& riga : righe.mid(2)) {
        // In the remaining lines, columns 3 and 4 are the width and the height. Lines with fewer
        // than five columns are skipped.
        const QStringList colonne = riga.simplified().split(QLatin1Char(' '));
        if (colonne.size() > 4)
            immagini << QSize(colonne[3].toInt(), colonne[4].toInt());
    }
    return immagini;
}

QString PiedeDiOggi()
{
    // The footer printed at the bottom of PDF reports, dated dd/MM/yyyy.
    return QStringLiteral("Stampa eseguita in data ") +
           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

void TstCli::schedaPdf_data()
{
    QTest::addColumn<bool>("foto");
    QTest::newRow("with the card's photo") << true;
    QTest::newRow("without a photo") << false;
}

// Prints card 2 to a PDF, with and without a cover photo, and checks the texts and the pictures
// the PDF holds.
void TstCli::schedaPdf()
{
    QFETCH(bool, foto);
    // The card's photo is found by the collection's name and the card's
    // position in the program folder given with --cartella.
    QTemporaryDir programma;
    // Card 1 exists only so the test can check that it does not appear in card 2's PDF.
    QVERIFY(Cli({"aggiungi", m_file}, R"({"Titolo":"Zagor","Numero":"1","Autore":"Nolitta"})").codice == 0);
    // The title has blanks around it, and the PDF must show it trimmed.
    QVERIFY(Cli({"aggiungi", m_file}, R"({"Titolo":" Tex [1948] ","Numero":"1","Autore":"G. L. Bonelli"})")
                .codice == 0);
    QImage rossa(400, 100, QImage::Format_RGB32);
    rossa.fill(Qt::red);
    QVERIFY(QDir(programma.path()).mkdir(QStringLiteral("Raccolta_Fumetti")));
    // The photo name uses the collection's file name, Raccolta, and position 2.
    if (foto)
        QVERIFY(rossa.save(programma.filePath(QStringLiteral("Raccolta_Fumetti/Raccolta_Foto_2.jpg"))));
    const QString pdf = m_cartella->filePath(QStringLiteral("scheda.pdf"));

    // A successful PDF print writes nothing to standard output.
    const Esito esito = Cli({"--cartella", programma.path(), "scheda", m_file, "2", "--pdf", pdf});
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.uscita, QString());
    const QStringList righe = RighePdf(ParolePdf(pdf), 1);
    // The collection's name heads the page, followed by the card's title.
    QCOMPARE(righe.value(0), QStringLiteral("Raccolta"));
    QCOMPARE(righe.value(1), QStringLiteral("Tex [1948]"));
    QVERIFY(righe.contains(QStringLiteral("G. L. Bonelli")));
    QVERIFY(!righe.contains(QStringLiteral("Zagor")));
    // The photo is embedded at its own size of 400 × 100 pixels, and without a photo the PDF has
    // no picture at all.
    QCOMPARE(ImmaginiPdf(pdf), foto ? QList<QSize>{QSize(400, 100)} : QList<QSize>{});
}

void TstCli::fotoRimasteAccantonate_data()
{
    QTest::addColumn<QStringList>("comando"); // after --cartella; SORGENTE stands for a spreadsheet
    QTest::newRow("crea") << QStringList{"crea", "Tex"};
    QTest::newRow("importa") << QStringList{"importa", "Tex", "SORGENTE"};
}

// Creating, or importing into, a collection named like a deleted one finds that collection's
// leftover cover and thumbnail. They are moved to a dated folder so the new card 1 does not show
// them.
void TstCli::fotoRimasteAccantonate()
{
    QFETCH(QStringList, comando);
    // A deleted collection Tex left its cover and thumbnail of card 1; another
    // collection's photo sits beside them.
    QTemporaryDir programma;
    // The leftovers are Tex_Foto_1.jpg and a thumbnail under .miniature. Tex Willer_Foto_1.jpg
    // belongs to another collection whose name also begins with Tex.
    const QDir cartella(programma.path());
    QVERIFY(cartella.mkpath(QStringLiteral("Raccolta_Fumetti/.miniature")));
    QImage rossa(400, 100, QImage::Format_RGB32);
    rossa.fill(Qt::red);
    QVERIFY(rossa.save(cartella.filePath(QStringLiteral("Raccolta_Fumetti/Tex_Foto_1.jpg"))));
    QVERIFY(rossa.save(cartella.filePath(QStringLiteral("Raccolta_Fumetti/Tex Willer_Foto_1.jpg"))));
    QVERIFY(ScriviFile(cartella.filePath(QStringLiteral("Raccolta_Fumetti/.miniature/Tex_Foto_1.min")),
                       "miniatura"));
    const QString sorgente = m_cartella->filePath(QStringLiteral("akira.csv"));
    QVERIFY(ScriviFile(sorgente, "Titolo;Numero;Autore\r\nAkira;1;Otomo\r\n"));
    // For the importa row, the spreadsheet's single card becomes card 1 of the new Tex.
    comando.replaceInStrings(QRegularExpression("^SORGENTE$"), sorgente);

    const Esito esito = Cli(QStringList{"--cartella", programma.path()} + comando);
    QVERIFY2(esito.codice == 0, qPrintable(esito.errori));
    const QString raccolta = cartella.filePath(QStringLiteral("Tex.fum"));
    // crea makes an empty collection, so a card 1 is added here to print.
    if (comando.first() == QLatin1String("crea"))
        QCOMPARE(Cli({"aggiungi", raccolta}, R"({"Titolo":"Akira","Numero":"1","Autore":"Otomo"})").codice,
                 0);

    // The new card 1 is not dressed in the old cover.
    const QString pdf = m_cartella->filePath(QStringLiteral("scheda.pdf"));
    QCOMPARE(Cli({"--cartella", programma.path(), "scheda", raccolta, "1", "--pdf", pdf}).codice, 0);
    // The new card 1 has no photo in its PDF.
    QCOMPARE(ImmaginiPdf(pdf), QList<QSize>{});
    // The old files wait in a dated folder; the other collection's photo stays.
    const QStringList accantonate = QDir(cartella.filePath(QStringLiteral("Raccolta_Fumetti")))
                                        .entryList({QStringLiteral("Foto_accantonate_*")}, QDir::Dirs);
    QCOMPARE(accantonate.size(), 1);
    // The folder name carries the date and time as YYYY-MM-DD_HH-MM-SS.
    QVERIFY2(
        QRegularExpression(QStringLiteral("^Foto_accantonate_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d$"))
            .match(accantonate.first())
            .hasMatch(),
        qPrintable(accantonate.first()));
    const QString messe = cartella.filePath(QStringLiteral("Raccolta_Fumetti/") + accantonate.first());
    QCOMPARE(QImage(messe + QStringLiteral("/Tex_Foto_1.jpg")).size(), QSize(400, 100));
    // Thumbnails go into a "miniature" subfolder, without the leading dot.
    QCOMPARE(LeggiFile(messe + QStringLiteral("/miniature/Tex_Foto_1.min")), QByteArray("miniatura"));
    // The other collection's photo stays, and .miniature is left empty.
    QCOMPARE(QDir(cartella.filePath(QStringLiteral("Raccolta_Fumetti"))).entryList(QDir::Files),
             QStringList{"Tex Willer_Foto_1.jpg"});
    QCOMPARE(QDir(cartella.filePath(QStringLiteral("Raccolta_Fumetti/.miniature"))).entryList(QDir::Files),
             QStringList());
    // And the message tells how many went where.
    QVERIFY2(esito.uscita.contains(
                 QStringLiteral("\n\nNella cartella Raccolta_Fumetti c'erano 2 file (foto di copertina e "
                                "miniature) rimasti da una raccolta eliminata con lo stesso nome: sono stati "
                                "spostati nella cartella \"%1\", perché non comparissero sulle schede della "
                                "nuova raccolta.\n")
                     .arg(messe)),
             qPrintable(esito.uscita));
}

void TstCli::fotoRimasteNonSpostabili_data()
{
    // Uses the same two commands as fotoRimasteAccantonate.
    fotoRimasteAccantonate_data();
}

// When the leftover photo cannot be moved, crea and importa must refuse to create the collection
// at all. A collection showing another's cover is not acceptable.
void TstCli::fotoRimasteNonSpostabili()
{
    QFETCH(QStringList, comando);
    // The photos' folder is closed to the user: no collection rather than one
    // showing another's covers.
    QTemporaryDir programma;
    const QDir cartella(programma.path());
    QVERIFY(cartella.mkdir(QStringLiteral("Raccolta_Fumetti")));
    QVERIFY(ScriviFile(cartella.filePath(QStringLiteral("Raccolta_Fumetti/Tex_Foto_1.jpg")), "vecchia"));
    // Permission to read and to enter, with no write.
    const auto lettura = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                         QFile::ReadOther | QFile::ExeOther;
    // The program folder stays writable, so the only obstacle to the move is the read-only photo
    // folder.
    QVERIFY(QFile::setPermissions(programma.path(), lettura | QFile::WriteOwner | QFile::WriteOther));
    QVERIFY(QFile::setPermissions(cartella.filePath(QStringLiteral("Raccolta_Fumetti")), lettura));
    const QString sorgente = m_cartella->filePath(QStringLiteral("akira.csv"));
    QVERIFY(ScriviFile(sorgente, "Titolo;Numero;Autore\r\nAkira;1;Otomo\r\n"));
    // The test's own folder, which holds the CSV, is also closed to writing during the run.
    QVERIFY(QFile::setPermissions(m_cartella->path(), lettura));
    comando.replaceInStrings(QRegularExpression("^SORGENTE$"), sorgente);

    // The tool runs as the unprivileged user, since root would ignore these permissions.
    const Esito esito = Cli(QStringList{"--cartella", programma.path()} + comando, {}, true);
    // Write permission comes back before any check, because a failing check returns early and the
    // temporary folders must still be removable.
    QVERIFY(QFile::setPermissions(m_cartella->path(), lettura | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(cartella.filePath(QStringLiteral("Raccolta_Fumetti")),
                                  lettura | QFile::WriteOwner));
    QCOMPARE(esito.codice, 1);
    QCOMPARE(esito.uscita, QString());
    // The exact message quotes the photo folder and the system's reason.
    QCOMPARE(esito.errori,
             QStringLiteral(
                 "albografo-cli: Impossibile creare la raccolta di fumetti \"Tex\": non è stato possibile "
                 "spostare il file (foto di copertina o miniatura) rimasto nella cartella \"%1\" da una "
                 "raccolta eliminata con lo stesso nome, che comparirebbe sulle schede della nuova "
                 "raccolta (permesso negato).\n")
                 .arg(cartella.filePath(QStringLiteral("Raccolta_Fumetti"))));
    // Neither Tex.fum nor a Foto_accantonate_* folder was created, and the old photo is untouched.
    QCOMPARE(cartella.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"Raccolta_Fumetti"});
    QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("Raccolta_Fumetti/Tex_Foto_1.jpg"))),
             QByteArray("vecchia"));
}

void TstCli::riepiloghiPdf_data()
{
    QTest::addColumn<QStringList>("comando"); // FILE stands for the collection
    QTest::addColumn<QString>("titolo");

    // Each row prints a report to a PDF. The PDF must contain the same lines as the command's text
    // output, under a title.
    QTest::newRow("search") << QStringList{"cerca", "FILE", "--Titolo", "zag"}
                            << "Riepilogo fumetti in archivio";
    QTest::newRow("search, --pdf among the options")
        << QStringList{"cerca", "FILE", "--pdf", "OUT", "--Titolo", "zag"} << "Riepilogo fumetti in archivio";
    // The text after --Note is "--pdf", which is filter text and not an option. The test then
    // appends a real --pdf at the end.
    QTest::newRow("search, --pdf as a text")
        << QStringList{"cerca", "FILE", "--Note", "--pdf"} << "Riepilogo fumetti in archivio";
    QTest::newRow("missing issues") << QStringList{"mancanti", "FILE"} << "Riepilogo albi mancanti";
}

void TstCli::riepiloghiPdf()
{
    QFETCH(QStringList, comando);
    QFETCH(QString, titolo);
    Raccolta(m_file);
    const QString pdf = m_cartella->filePath(QStringLiteral("lista.pdf"));
    comando.replaceInStrings(QRegularExpression("^FILE$"), m_file);
    // When OUT marks a place for the PDF path, the text version drops the "--pdf OUT" pair.
    const qsizetype segnaposto = comando.indexOf(QStringLiteral("OUT"));
    QStringList conPdf = comando;
    if (segnaposto >= 0)
        conPdf[segnaposto] = pdf;
    else
        conPdf << "--pdf" << pdf;
    QStringList senzaPdf = comando;
    // Example: {cerca, FILE, --pdf, OUT, --Titolo, zag} has OUT at 3, so indices 2 and 3 go,
    // leaving {cerca, FILE, --Titolo, zag}.
    if (segnaposto >= 0)
        senzaPdf.remove(segnaposto - 1, 2);

    // The footer dates the print: the day it began or, past midnight, the next.
    const QString piedePrima = PiedeDiOggi();
    // The date is taken both before and after the run, so a run that crosses midnight still
    // matches one of them.
    const Esito esito = Cli(conPdf);
    const QString piedeDopo = PiedeDiOggi();
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.uscita, QString());
    // The lines the command prints, in its order, under the window's title.
    QStringList attese{titolo};
    // The PDF lays words out again, so runs of blanks in the text output are collapsed before
    // comparing.
    for (const QString& riga : Cli(senzaPdf).uscita.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        attese << riga.simplified();
    QStringList righe = RighePdf(ParolePdf(pdf), 1);
    // The PDF's last line is the footer, and the rest must equal the title followed by the text
    // lines.
    const QString piede = righe.isEmpty() ? QString() : righe.takeLast();
    QVERIFY2(piede == piedePrima || piede == piedeDopo, qPrintable(piede));
    QCOMPARE(righe, attese);
}

void TstCli::pdfRifiutati_data()
{
    QTest::addColumn<QStringList>("argomenti"); // FILE: the collection, MANCA: a missing one, OUT: the PDF
    QTest::addColumn<int>("codice");
    QTest::addColumn<QString>("messaggio");

    // scheda makes only a PDF, so leaving out --pdf is a usage error.
    QTest::newRow("card without --pdf") << QStringList{"scheda", "FILE", "1"} << 2 << "scheda FILE POS --pdf";
    QTest::newRow("--pdf without a file") << QStringList{"scheda", "FILE", "1", "--pdf"} << 2 << "Uso:";
    QTest::newRow("missing list, --pdf without a file")
        << QStringList{"mancanti", "FILE", "--pdf"} << 2 << "Uso:";
    // --pdf may appear once, and only with scheda, cerca or mancanti.
    QTest::newRow("search, --pdf twice")
        << QStringList{"cerca", "FILE", "--pdf", "OUT", "--pdf", "OUT"} << 2 << "Uso:";
    QTest::newRow("--pdf with another command")
        << QStringList{"conta", "FILE", "--pdf", "OUT"} << 2 << "Uso:";
    QTest::newRow("card, missing file")
        << QStringList{"scheda", "MANCA", "1", "--pdf", "OUT"} << 1 << "non esiste";
    QTest::newRow("card, position past the end")
        << QStringList{"scheda", "FILE", "2", "--pdf", "OUT"} << 1 << "da 1 a 1";
    QTest::newRow("card, position not a number")
        << QStringList{"scheda", "FILE", "uno", "--pdf", "OUT"} << 1 << "non è un numero";
    QTest::newRow("search, missing file")
        << QStringList{"cerca", "MANCA", "--pdf", "OUT"} << 1 << "non esiste";
    QTest::newRow("missing list, missing file")
        << QStringList{"mancanti", "MANCA", "--pdf", "OUT"} << 1 << "non esiste";
    // The PDF's folder does not exist, or the PDF's path is itself a folder. Both fail with exit
    // code 1.
    QTest::newRow("no folder for the PDF") << QStringList{"mancanti", "FILE", "--pdf", "CARTELLA/lista.pdf"}
                                           << 1 << "impossibile scrivere il file";
    QTest::newRow("a folder in place of the PDF")
        << QStringList{"scheda", "FILE", "1", "--pdf", "CARTELLA"} << 1 << "impossibile scrivere il file";
}

// Checks that a refused PDF command leaves every existing file as it was and creates nothing new.
void TstCli::pdfRifiutati()
{
    QFETCH(QStringList, argomenti);
    QFETCH(int, codice);
    QFETCH(QString, messaggio);

    QVERIFY(Cli({"aggiungi", m_file}, SchedaCompleta).codice == 0);
    // An existing PDF with known content shows that a failed run does not overwrite it.
    const QString pdf = m_cartella->filePath(QStringLiteral("esistente.pdf"));
    QVERIFY(ScriviFile(pdf, "prima"));
    const QString manca = m_cartella->filePath(QStringLiteral("Manca.fum"));
    const QString cartella = m_cartella->filePath(QStringLiteral("manca"));
    argomenti.replaceInStrings(QRegularExpression("^FILE$"), m_file);
    argomenti.replaceInStrings(QRegularExpression("^MANCA$"), manca);
    argomenti.replaceInStrings(QRegularExpression("^OUT$"), pdf);
    // Anchored only at the start, so "CARTELLA/lista.pdf" keeps its file name.
    argomenti.replaceInStrings(QRegularExpression("^CARTELLA"), cartella);
    // Only this row needs the folder to exist, so that its path blocks the PDF.
    if (QTest::currentDataTag() == QByteArray("a folder in place of the PDF"))
        QVERIFY(QDir().mkdir(cartella));
    // The list of files taken before the run catches any temporary or partial file left behind.
    const QStringList prima = QDir(m_cartella->path()).entryList(QDir::Files);

    const Esito esito = Cli(argomenti);
    QCOMPARE(esito.codice, codice);
    QVERIFY2(esito.errori.contains(messaggio), qPrintable(esito.errori));
    QVERIFY(esito.uscita.isEmpty());
    // Nothing half-written: what was there stays, nothing new appears.
    QCOMPARE(LeggiFile(pdf), QByteArray("prima"));
    QCOMPARE(QDir(m_cartella->path()).entryList(QDir::Files), prima);
    QVERIFY(!QFile::exists(cartella + QStringLiteral("/lista.pdf")));
    // Removes the folder made for the last row.
    QDir(cartella).removeRecursively();
}

// Where "crea Tex" puts the collection. A portable copy uses its own folder when it can write
// there. An installed copy, or a portable copy it cannot write to, uses the user's data folder.
// --cartella always wins.
void TstCli::cartellaDelProgramma_data()
{
    QTest::addColumn<bool>("installato");  // in bin, with share/albografo beside it
    QTest::addColumn<bool>("solaLettura"); // a folder the user cannot write to
    QTest::addColumn<bool>("indicata");    // --cartella
    QTest::addColumn<QString>("attesa");   // "programma", "utente" or "indicata"

    QTest::newRow("portatile") << false << false << false << "programma";
    QTest::newRow("portatile in sola lettura") << false << true << false << "utente";
    QTest::newRow("installato") << true << false << false << "utente";
    QTest::newRow("installato in sola lettura") << true << true << false << "utente";
    QTest::newRow("portatile, --cartella") << false << false << true << "indicata";
    QTest::newRow("installato, --cartella") << true << true << true << "indicata";
}

// Copies the tool into a portable or an installed layout, runs crea, and checks which of the three
// candidate folders receives Tex.fum.
void TstCli::cartellaDelProgramma()
{
    QFETCH(bool, installato);
    QFETCH(bool, solaLettura);
    QFETCH(bool, indicata);
    QFETCH(QString, attesa);
    // The tool copied where a portable folder or an installation would put it,
    // the whole tree reachable by an unprivileged user.
    const QString radice = m_cartella->path();
    // The installed layout is usr/bin next to usr/share/albografo, and the portable layout is a
    // single Albografo folder.
    const QString bin = radice + (installato ? QStringLiteral("/usr/bin") : QStringLiteral("/Albografo"));
    QVERIFY(QDir().mkpath(bin));
    if (installato)
        QVERIFY(QDir().mkpath(radice + QStringLiteral("/usr/share/albografo")));
    const QString programma = bin + QStringLiteral("/albografo-cli");
    QVERIFY(QFile::copy(QStringLiteral(ALBOGRAFO_CLI), programma));
    const QString dati = radice + QStringLiteral("/dati");
    const QString altrove = radice + QStringLiteral("/altrove");
    QVERIFY(QDir().mkdir(dati) && QDir().mkdir(altrove));
    const auto tutti = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                       QFile::WriteOther | QFile::ExeOther;
    // Open to all, so the unprivileged user can reach the copy and write to the data folders.
    for (const QString& cartella : {radice, dati, altrove})
        QVERIFY(QFile::setPermissions(cartella, tutti));
    // In the read-only rows the tool also runs unprivileged, since root would write there
    // regardless.
    if (solaLettura)
        QVERIFY(QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                               QFile::ExeOther));

    QStringList argomenti = {QStringLiteral("crea"), QStringLiteral("Tex")};
    if (indicata)
        argomenti = QStringList{QStringLiteral("--cartella"), altrove} + argomenti;
    Avvio avvio;
    avvio.utenteNormale = solaLettura;
    avvio.programma = programma;
    // XDG_DATA_HOME points at dati, so the user's folder is dati/Albografo.
    avvio.datiUtente = dati;
    const Esito creata = Cli(argomenti, avvio);
    QVERIFY2(creata.codice == 0, qPrintable(creata.errori));

    const QString utente = dati + QStringLiteral("/Albografo");
    const QString scelta = attesa == QLatin1String("programma") ? bin
                           : attesa == QLatin1String("utente")  ? utente
                                                                : altrove;
    // Tex.fum appears in exactly one of the three folders: the expected one.
    for (const QString& cartella : {bin, utente, altrove})
        QCOMPARE(QFileInfo::exists(cartella + QStringLiteral("/Tex.fum")), cartella == scelta);
    // The user's folder is made only to be used.
    QCOMPARE(QFileInfo::exists(utente), scelta == utente);
    // {…, "crea", "Tex"} becomes {…, "elenca"}, with --cartella kept if it was there. The listing
    // must look in the same folder and find Tex.
    argomenti.replace(argomenti.size() - 2, QStringLiteral("elenca"));
    argomenti.removeLast();
    QCOMPARE(Cli(argomenti, avvio).uscita, QStringLiteral("Tex\n"));
}

// Commands that must not load Qt Gui, and the PDF report that must.
void TstCli::librerieCaricate_data()
{
    QTest::addColumn<QStringList>("argomenti"); // after the collection file
    QTest::addColumn<bool>("grafica");

    // The collection's path goes in at index 1. The empty strings only hold a place and are
    // removed before the run.
    QTest::newRow("conta") << QStringList{"conta"} << false;
    QTest::newRow("cerca") << QStringList{"cerca", "", "--Titolo", "tex"} << false;
    QTest::newRow("mancanti") << QStringList{"mancanti", ""} << false;
    QTest::newRow("cerca --pdf") << QStringList{"cerca", "", "--pdf", "x.pdf"} << true;
    QTest::newRow("esporta xlsx") << QStringList{"esporta", "x.xlsx"} << false;
}

// Runs the tool with the dynamic loader's tracing switched on, and checks which Qt libraries were
// loaded.
void TstCli::librerieCaricate()
{
    // The plain commands start fast because they never load Qt Gui and what
    // it pulls in; the reports do need it, and albografo-cli-pdf draws them.
    QFETCH(QStringList, argomenti);
    QFETCH(bool, grafica);
    Raccolta(m_file);
    argomenti.insert(1, m_file);
    // Example: {"cerca", "", "--Titolo", "tex"} becomes {"cerca", FILE, "", …} after the insert,
    // and then loses the "".
    argomenti.removeAll(QString());
    // Replaces the substring inside each argument, so x.pdf and x.xlsx become paths in the test's
    // folder.
    for (const QString& nome : {QStringLiteral("x.pdf"), QStringLiteral("x.xlsx")})
        argomenti.replaceInStrings(nome, m_cartella->filePath(nome));
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // With LD_DEBUG=libs, the glibc loader reports every library it loads on standard error.
    ambiente.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral(ALBOGRAFO_CLI), argomenti);
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitCode(), 0);
    const QByteArray caricate = processo.readAllStandardError();
    // libQt6Core appears in every run, which shows the tracing works. Qt Gui appears only in the
    // rows that draw a PDF.
    QVERIFY(caricate.contains("libQt6Core.so"));
    QCOMPARE(caricate.contains("libQt6Gui.so"), grafica);
    // The export to .xlsx must produce a non-empty file without loading Qt Gui.
    if (argomenti.first() == QStringLiteral("esporta"))
        QVERIFY(QFileInfo(argomenti.last()).size() > 0);
}

// Builds the test runner on QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
