/*
 * Tests duplicate detection. Doppioni receives cards with their positions through aggiungi and,
 * once concludi is called, groups cards that share a series and an issue number. It reports those
 * groups as structures, text lines and a summary sentence. ModelloDoppioni shows the same groups
 * as a read-only table. Doppioni::calcola reads a collection file while reporting progress, and
 * the command-line program prints the lines. The helpers build cards with only title, number,
 * publisher and the missing flag set, and write collections through ArchivioSchede.
 */
#include "core/search/Doppioni.h"
#include "core/search/ModelloDoppioni.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/ErroreArchivio.h"

#include <QAbstractItemModelTester>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Albi = QList<std::pair<QString, QString>>; // title, number

// Only four fields are set; the missing flag is stored as the text constant Si or No rather than
// as a bool.
TSchedaFumetto Scheda(const QString& titolo, const QString& numero, const QString& editore = {},
                      bool mancante = false)
{
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::Titolo, titolo);
    scheda.impostaTesto(Campo::Numero, numero);
    scheda.impostaTesto(Campo::Editore, editore);
    scheda.impostaTesto(Campo::Mancante, mancante ? TSchedaFumetto::Si : TSchedaFumetto::No);
    return scheda;
}

// Positions are numbered from 1 in list order, which is how the expected strings in gruppi_data
// cite cards. concludi is called after the last aggiungi and before any group is read, as in every
// test here.
Doppioni Calcola(const Albi& albi)
{
    Doppioni doppioni;
    qint64 posizione = 0;
    for (const auto& [titolo, numero] : albi)
        doppioni.aggiungi(Scheda(titolo, numero), ++posizione);
    doppioni.concludi();
    return doppioni;
}

// "Tex n. 7: 1, 3": a group's series, its first card's number and the positions.
QStringList Gruppi(const Doppioni& doppioni)
{
    QStringList gruppi;
    for (const GruppoDoppioni& gruppo : doppioni.gruppi()) {
        QStringList posizioni;
        for (const SchedaDoppia& scheda : gruppo.schede)
            posizioni << QString::number(scheda.posizione);
        // The number shown is the first card's as typed, so a group of "007", "70" and " 7" would
        // be reported as "007".
        gruppi << QStringLiteral("%1 n. %2: %3")
                      .arg(gruppo.serie, gruppo.schede.first().numero, posizioni.join(QStringLiteral(", ")));
    }
    return gruppi;
}

// The tests rely on ApriArchivio creating the file inside an empty temporary directory. Cards are
// appended in order, so the n-th card is at position n, as the expected lines assume.
void CreaRaccolta(const QString& file, const QList<TSchedaFumetto>& schede)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(file);
    for (const TSchedaFumetto& scheda : schede)
        archivio.AccodaScheda(scheda);
}

} // namespace

class TstDoppioni : public QObject
{
    Q_OBJECT

private slots:
    void gruppi_data();
    void gruppi();
    void righe();
    void modello();
    void daFile();
    void cli();
};

// The rows fix the matching rule. Titles compare after trimming and full case folding, so ß
// matches SS. All-digit numbers compare as integers, so leading zeros and blanks vanish. Numbers
// with letters compare only after trimming and keep their case. An empty or blank title or number
// never matches anything.
void TstDoppioni::gruppi_data()
{
    QTest::addColumn<Albi>("albi");
    QTest::addColumn<QStringList>("attesi");
    QTest::newRow("title in another case")
        << Albi{{"Tex", "1"}, {"TEX ", "1"}, {"Tex", "2"}} << QStringList{"Tex n. 1: 1, 2"};
    QTest::newRow("title folded in full")
        << Albi{{"Straße", "5"}, {"STRASSE", "5"}} << QStringList{"Straße n. 5: 1, 2"};
    QTest::newRow("leading zeros") << Albi{{"Tex", "007"}, {"Tex", "70"}, {"Tex", " 7"}}
                                   << QStringList{"Tex n. 007: 1, 3"};
    // "0" and "000" still form a group, so a number made only of zeros is kept as zero and not
    // treated as empty.
    QTest::newRow("zero") << Albi{{"Tex", "0"}, {"Tex", "000"}} << QStringList{"Tex n. 0: 1, 2"};
    QTest::newRow("different numbers") << Albi{{"Tex", "1"}, {"Tex", "2"}, {"Tex", "10"}} << QStringList{};
    QTest::newRow("different series") << Albi{{"Tex", "1"}, {"Zagor", "1"}} << QStringList{};
    // "7a", "7A" and "07a" stay apart: a number with a letter is not read as an integer, and its
    // case and leading zero count.
    QTest::newRow("letters are not folded")
        << Albi{{"Tex", "7a"}, {"Tex", "7A"}, {"Tex", "07a"}} << QStringList{};
    QTest::newRow("text trimmed") << Albi{{"Tex", "7a"}, {"Tex", " 7a  "}} << QStringList{"Tex n. 7a: 1, 2"};
    QTest::newRow("empty number") << Albi{{"Tex", ""}, {"Tex", "  "}} << QStringList{};
    QTest::newRow("empty title") << Albi{{"", "1"}, {"  ", "1"}} << QStringList{};
    QTest::newRow("three copies") << Albi{{"Zagor", "3"}, {"Tex", "3"}, {"Zagor", "3"}, {"zagor", "03"}}
                                  << QStringList{"Zagor n. 3: 1, 3, 4"};
    // Groups come out ordered by folded series, then by number. All-digit numbers come first in
    // numeric order (9 before 10, and the twenty-digit number, too large for a 64-bit integer,
    // after 10), followed by the others such as "8b". Within a group, cards stay in position
    // order.
    QTest::newRow("order of groups") << Albi{{"Zagor", "2"},
                                             {"Tex", "10"},
                                             {"Tex", "9"},
                                             {"Tex", "10"},
                                             {"Zagor", "2"},
                                             {"Tex", "9"},
                                             {"alan ford", "x"},
                                             {"Alan Ford", "x"},
                                             {"Alan Ford", "1"},
                                             {"Alan Ford", "1"},
                                             {"Tex", "8b"},
                                             {"Tex", "8b"},
                                             {"Tex", "12345678901234567890"},
                                             {"Tex", "12345678901234567890"}}
                                     << QStringList{"Alan Ford n. 1: 9, 10",
                                                    "Alan Ford n. x: 7, 8",
                                                    "Tex n. 9: 3, 6",
                                                    "Tex n. 10: 2, 4",
                                                    "Tex n. 12345678901234567890: 13, 14",
                                                    "Tex n. 8b: 11, 12",
                                                    "Zagor n. 2: 1, 5"};
}

void TstDoppioni::gruppi()
{
    QFETCH(Albi, albi);
    QFETCH(QStringList, attesi);
    const Doppioni doppioni = Calcola(albi);
    // Besides the lines, schedeDoppie must equal the number of cards summed over all groups.
    QCOMPARE(Gruppi(doppioni), attesi);
    qint64 schede = 0;
    for (const GruppoDoppioni& gruppo : doppioni.gruppi())
        schede += gruppo.schede.size();
    QCOMPARE(doppioni.schedeDoppie(), schede);
}

// Calls aggiungi directly with sparse positions to show that righe cites the given positions, not
// an index. A group's lines are consecutive, and groups are separated by one empty string with
// none after the last. The publisher appears only when not empty and "mancante" only for missing
// cards, each after an en dash.
void TstDoppioni::righe()
{
    Doppioni doppioni;
    doppioni.aggiungi(Scheda("Tex", "007", "Bonelli"), 4);
    doppioni.aggiungi(Scheda("Zagor", "1"), 5);
    doppioni.aggiungi(Scheda("TEX", "7", "", true), 9);
    doppioni.aggiungi(Scheda("Zagor", "1", "Daim Press", true), 12);
    doppioni.aggiungi(Scheda("Zagor", "1"), 13);
    doppioni.concludi();
    QCOMPARE(doppioni.righe(),
             (QStringList{"Scheda 4: Tex n. 007 \u2013 Editore: Bonelli",
                          "Scheda 9: TEX n. 7 \u2013 mancante", "", "Scheda 5: Zagor n. 1",
                          "Scheda 12: Zagor n. 1 \u2013 Editore: Daim Press \u2013 mancante",
                          "Scheda 13: Zagor n. 1"}));
    // The summary counts groups as albi and their cards as schede; with one group it switches to
    // the singular.
    QCOMPARE(doppioni.riepilogo(), QStringLiteral("2 albi catalogati più volte, in 5 schede."));
    QCOMPARE(Calcola({{"Tex", "1"}, {"Tex", "1"}}).riepilogo(),
             QStringLiteral("1 albo catalogato più volte, in 2 schede."));
    // With no group, righe is empty and the summary becomes its own fixed sentence.
    const Doppioni nessuno = Calcola({{"Tex", "1"}, {"Tex", "2"}});
    QVERIFY(nessuno.righe().isEmpty());
    QCOMPARE(nessuno.riepilogo(), QStringLiteral("Nessun doppione: ogni albo compare una sola volta."));
}

void TstDoppioni::modello()
{
    ModelloDoppioni modello;
    // The tester checks the model's consistency on every change and reports failures through
    // QtTest.
    QAbstractItemModelTester tester(&modello, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(modello.rowCount(), 0);
    // The table has six columns with fixed Italian headers.
    QCOMPARE(modello.columnCount(), 6);
    QStringList intestazioni;
    for (int c = 0; c < modello.columnCount(); ++c)
        intestazioni << modello.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(intestazioni, (QStringList{"Albo", "Scheda", "Titolo", "Numero", "Editore", "Mancante"}));

    Doppioni doppioni;
    doppioni.aggiungi(Scheda("Zagor", "1", "Daim Press", true), 2);
    doppioni.aggiungi(Scheda("tex", "07"), 3);
    doppioni.aggiungi(Scheda("Zagor", "1"), 5);
    doppioni.aggiungi(Scheda("Tex", "7", "Bonelli"), 8);
    doppioni.aggiungi(Scheda("Tex", "7"), 11);
    doppioni.concludi();
    modello.impostaGruppi(doppioni.gruppi());
    QCOMPARE(modello.rowCount(), 5);
    QStringList righe;
    for (int r = 0; r < modello.rowCount(); ++r) {
        QStringList celle;
        for (int c = 0; c < modello.columnCount(); ++c)
            celle << modello.index(r, c).data().toString();
        righe << celle.join(u'|');
    }
    // Each card is one row. The Albo column is filled only on a group's first row, and Mancante
    // shows "Sì" only for a missing card. The group "tex 07" sorts before Zagor although its first
    // card comes later, so row 0 maps to position 3 and row 3 to position 2.
    QCOMPARE(righe, (QStringList{"Tex n. 07|3|tex|07||", "|8|Tex|7|Bonelli|", "|11|Tex|7||",
                                 "Zagor n. 1|2|Zagor|1|Daim Press|Sì", "|5|Zagor|1||"}));
    QCOMPARE(modello.posizione(0), 3);
    QCOMPARE(modello.posizione(3), 2);
    // The Scheda column is aligned right and vertically centred, and cells are selectable but not
    // editable.
    QCOMPARE(modello.index(1, ModelloDoppioni::ColonnaScheda).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(modello.flags(modello.index(0, 0)) & Qt::ItemIsSelectable);
    QVERIFY(!(modello.flags(modello.index(0, 0)) & Qt::ItemIsEditable));
    // impostaGruppi with an empty list empties the table.
    modello.impostaGruppi({});
    QCOMPARE(modello.rowCount(), 0);
}

// Three cards go through a real file, and positions 1 and 3 match. With three cards, the only
// progress report is (3, 3).
void TstDoppioni::daFile()
{
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("Albi.fum"));
    CreaRaccolta(file, {Scheda("Tex", "1"), Scheda("Zagor", "1"), Scheda("Tex", "01", "Bonelli", true)});
    QList<std::pair<qint64, qint64>> rapporti;
    const std::optional<Doppioni> doppioni = Doppioni::calcola(file, [&](qint64 lette, qint64 totale) {
        rapporti.append({lette, totale});
        return true;
    });
    QVERIFY(doppioni);
    QCOMPARE(doppioni->righe(), (QStringList{"Scheda 1: Tex n. 1",
                                             "Scheda 3: Tex n. 01 \u2013 Editore: Bonelli \u2013 mancante"}));
    QCOMPARE(rapporti, (QList<std::pair<qint64, qint64>>{{3, 3}}));
    // A callback that returns false makes calcola give back an empty optional.
    QVERIFY(!Doppioni::calcola(file, [](qint64, qint64) { return false; }));
    // Read only: a missing file is an error, and is not created.
    const QString manca = cartella.filePath(QStringLiteral("Manca.fum"));
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, Doppioni::calcola(manca));
    QVERIFY(!QFile::exists(manca));
}

// Runs the program named by ALBOGRAFO_CLI as a separate process and checks its real output and
// exit codes. The code is 0 with or without duplicates, 1 when the file does not exist, and 2,
// with a usage message, when the file argument is missing.
void TstDoppioni::cli()
{
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("Albi.fum"));
    CreaRaccolta(file, {Scheda("Tex", "7"), Scheda("Dylan\x1b[2J", "1"), Scheda("TEX", "007", "Bonelli"),
                        Scheda("Dylan\x1b[2J", "1", "", true), Scheda("Tex", "8"), Scheda("Tex", "7")});
    QProcess processo;
    processo.start(QStringLiteral(ALBOGRAFO_CLI), {QStringLiteral("doppioni"), file});
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitCode(), 0);
    // The escape character in a title reaches standard output as U+FFFD, while the rest of that
    // sequence is printed unchanged.
    QCOMPARE(QString::fromUtf8(processo.readAllStandardOutput()),
             QStringLiteral("Scheda 2: Dylan\uFFFD[2J n. 1\n"
                            "Scheda 4: Dylan\uFFFD[2J n. 1 \u2013 mancante\n"
                            "\n"
                            "Scheda 1: Tex n. 7\n"
                            "Scheda 3: TEX n. 007 \u2013 Editore: Bonelli\n"
                            "Scheda 6: Tex n. 7\n"
                            "\n"
                            "2 albi catalogati più volte, in 5 schede.\n"));

    const QString unici = cartella.filePath(QStringLiteral("Unici.fum"));
    CreaRaccolta(unici, {Scheda("Tex", "7"), Scheda("Tex", "8")});
    processo.start(QStringLiteral(ALBOGRAFO_CLI), {QStringLiteral("doppioni"), unici});
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitCode(), 0);
    // With no duplicates, the output is an empty line followed by the summary, the same blank
    // separator that precedes the summary when groups exist.
    QCOMPARE(QString::fromUtf8(processo.readAllStandardOutput()),
             QStringLiteral("\nNessun doppione: ogni albo compare una sola volta.\n"));

    processo.start(QStringLiteral(ALBOGRAFO_CLI),
                   {QStringLiteral("doppioni"), cartella.filePath("Manca.fum")});
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitCode(), 1);
    QVERIFY(processo.readAllStandardError().contains("non esiste"));
    processo.start(QStringLiteral(ALBOGRAFO_CLI), {QStringLiteral("doppioni")});
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitCode(), 2);
    QVERIFY(processo.readAllStandardError().contains("albografo-cli doppioni FILE"));
}

QTEST_GUILESS_MAIN(TstDoppioni)
#include "tst_doppioni.moc"
