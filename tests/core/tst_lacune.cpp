/*
 * Tests the missing-issues computation. Cards carrying a title and a number are fed to Lacune,
 * which groups them into series by folded title. For each series it lists the runs of numbers
 * absent between its lowest and highest number, and it counts the cards whose number is not a
 * whole number. The checks cover number parsing, gap ranges, merging of spellings, counts and
 * summary text, sorting and line breaking for print. They also cover the ModelloLacune table,
 * reading straight from an archive file with a progress callback, and the command-line tool's
 * output and exit codes.
 */
#include "core/search/Lacune.h"
#include "core/search/ModelloLacune.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/ErroreArchivio.h"
#include "support/FileProva.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Albi = QList<std::pair<QString, QString>>; // title, number

// Only the title, the number and Campo::Mancante are set; every other field stays as a default
// TSchedaFumetto has it.
TSchedaFumetto Scheda(const QString& titolo, const QString& numero)
{
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::Titolo, titolo);
    scheda.impostaTesto(Campo::Numero, numero);
    scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    return scheda;
}

// Cards go in list order, and the order counts: on a tie the spelling met first is the one shown.
// The results are read only after concludi, as every test here does.
Lacune Calcola(const Albi& albi)
{
    Lacune lacune;
    for (const auto& [titolo, numero] : albi)
        lacune.aggiungi(Scheda(titolo, numero));
    lacune.concludi();
    return lacune;
}

// One printable line per series, in the order serie() returns them, so comparing these lists also
// checks the sort.
QStringList Righe(const QList<SerieIncompleta>& serie)
{
    QStringList righe;
    for (const SerieIncompleta& s : serie)
        righe << s.riga();
    return righe;
}

// Builds a result by hand, without Lacune, with one gap from 1 to mancanti. Serie("Tex", 10)
// prints "Tex: 1–10" and Serie("Mister No", 1) prints "Mister No: 1".
SerieIncompleta Serie(const QString& titolo, qint64 mancanti)
{
    SerieIncompleta serie;
    serie.titolo = titolo;
    serie.mancanti = mancanti;
    serie.lacune = {{1, mancanti}};
    return serie;
}

} // namespace

class TstLacune : public QObject
{
    Q_OBJECT

private slots:
    void numeroIntero_data();
    void numeroIntero();
    void intervalli_data();
    void intervalli();
    void serieUnite_data();
    void serieUnite();
    void conteggi();
    void ordine();
    void righeStampa();
    void modello();
    void daFile();
    void cli();
};

void TstLacune::numeroIntero_data()
{
    QTest::addColumn<QByteArray>("testo");
    // Zero is a valid result, so -1 is the only marker for a rejected text.
    QTest::addColumn<qint64>("numero"); // -1: not a whole number
    QTest::newRow("plain") << QByteArray("12") << qint64(12);
    QTest::newRow("blanks around") << QByteArray(" \t7 ") << qint64(7);
    // Leading zeros do not count against the digit limit: the 18-character row below holds 15
    // significant digits and passes, while 16 significant digits fail.
    QTest::newRow("leading zeros") << QByteArray("0007") << qint64(7);
    QTest::newRow("zero") << QByteArray("000") << qint64(0);
    QTest::newRow("fifteen digits") << QByteArray("000999999999999999") << qint64(999999999999999);
    QTest::newRow("sixteen digits") << QByteArray("1000000000000000") << qint64(-1);
    QTest::newRow("empty") << QByteArray("") << qint64(-1);
    QTest::newRow("blank") << QByteArray("  ") << qint64(-1);
    QTest::newRow("letters after") << QByteArray("12bis") << qint64(-1);
    QTest::newRow("letters before") << QByteArray("n. 12") << qint64(-1);
    QTest::newRow("negative") << QByteArray("-1") << qint64(-1);
    QTest::newRow("plus") << QByteArray("+1") << qint64(-1);
    QTest::newRow("decimal") << QByteArray("1,5") << qint64(-1);
    QTest::newRow("fraction") << QByteArray("3/4") << qint64(-1);
    QTest::newRow("blank inside") << QByteArray("1 2") << qint64(-1);
    // A byte outside ASCII that some code pages read as a digit-like sign is still rejected.
    QTest::newRow("superscript two in Windows-1252") << QByteArray("\xB2") << qint64(-1);
}

void TstLacune::numeroIntero()
{
    QFETCH(QByteArray, testo);
    QFETCH(qint64, numero);
    const std::optional<qint64> trovato = Lacune::numeroIntero(testo);
    // value_or(-1) turns an empty optional into the column's -1 marker.
    QCOMPARE(trovato.value_or(-1), numero);
}

void TstLacune::intervalli_data()
{
    QTest::addColumn<Albi>("albi");
    QTest::addColumn<QStringList>("righe");
    // ignorate is the number of cards skipped because their number is not a whole number.
    QTest::addColumn<qint64>("ignorate");

    QTest::newRow("single gaps") << Albi{{"Tex", "1"}, {"Tex", "3"}, {"Tex", "5"}} << QStringList{"Tex: 2, 4"}
                                 << qint64(0);
    // Numbers are sorted before the gaps are taken: 11, 16, 88, 89 leave 12–15 and 17–87, and 88
    // and 89 are adjacent, so nothing sits between them.
    QTest::newRow("ranges, in any order") << Albi{{"Tex", "88"}, {"Tex", "11"}, {"Tex", "16"}, {"Tex", "89"}}
                                          << QStringList{"Tex: 12\u201315, 17\u201387"} << qint64(0);
    // A gap of one number prints alone; a gap of two or more prints as a range with an en dash, so
    // 1 and 4 give 2–3.
    QTest::newRow("a run of two") << Albi{{"Zagor", "1"}, {"Zagor", "4"}} << QStringList{"Zagor: 2\u20133"}
                                  << qint64(0);
    // Repeated numbers count once, and "004" is the same number as "4", so only 3 is missing.
    QTest::newRow("duplicates")
        << Albi{{"Tex", "2"}, {"Tex", "2"}, {"Tex", "4"}, {"Tex", "004"}, {"Tex", "4"}}
        << QStringList{"Tex: 3"} << qint64(0);
    // "2bis", the empty text, "3/4" and "speciale" make four ignored cards. Zagor has no whole
    // number, so it yields no series.
    QTest::newRow("non-numbers ignored and counted")
        << Albi{{"Tex", "1"},   {"Tex", "2bis"}, {"Tex", ""},
                {"Tex", "3/4"}, {"Tex", "5"},    {"Zagor", "speciale"}}
        << QStringList{"Tex: 2\u20134"} << qint64(4);
    // A series with a single number, or with no gap at all, prints no line.
    QTest::newRow("one card") << Albi{{"Tex", "100"}} << QStringList() << qint64(0);
    QTest::newRow("no card") << Albi{} << QStringList() << qint64(0);
    QTest::newRow("complete series left out")
        << Albi{{"Tex", "1"}, {"Tex", "2"}, {"Zagor", "1"}, {"Zagor", "3"}} << QStringList{"Zagor: 2"}
        << qint64(0);
    // After trimming, each spelling appears once; on that tie the first card's spelling, trimmed,
    // is shown.
    QTest::newRow("titles trimmed and A-Z folded, shown as the first card has it")
        << Albi{{"  tex willer", "1"}, {"TEX WILLER  ", "4"}, {"Tex Willer", "2"}}
        << QStringList{"tex willer: 3"} << qint64(0);
    QTest::newRow("accented letters folded too")
        << Albi{{"Città", "1"}, {"CITTÀ", "3"}, {"città", "5"}} << QStringList{"Città: 2, 4"} << qint64(0);
    QTest::newRow("series sorted by title, A-Z folded")
        << Albi{{"zagor", "1"},     {"zagor", "3"}, {"Alan Ford", "1"},
                {"Alan Ford", "3"}, {"Tex", "1"},   {"Tex", "3"}}
        << QStringList{"Alan Ford: 2", "Tex: 2", "zagor: 2"} << qint64(0);
    QTest::newRow("numbers from zero")
        << Albi{{"Tex", "0"}, {"Tex", "2"}} << QStringList{"Tex: 1"} << qint64(0);
    // Empty and blank titles fold into one series shown as "(senza titolo)".
    QTest::newRow("a card without a title")
        << Albi{{"", "1"}, {"  ", "3"}} << QStringList{"(senza titolo): 2"} << qint64(0);
    // Fifteen-digit numbers still work, and the range spans almost the whole interval without
    // listing each number.
    QTest::newRow("huge numbers") << Albi{{"Tex", "1"}, {"Tex", "999999999999999"}}
                                  << QStringList{"Tex: 2\u2013999999999999998"} << qint64(0);
}

void TstLacune::intervalli()
{
    QFETCH(Albi, albi);
    QFETCH(QStringList, righe);
    QFETCH(qint64, ignorate);
    const Lacune lacune = Calcola(albi);
    QCOMPARE(Righe(lacune.serie()), righe);
    QCOMPARE(lacune.schedeIgnorate(), ignorate);
    // schede() counts every card fed, ignored ones and duplicates included, so it equals the input
    // size.
    QCOMPARE(lacune.schede(), albi.size());
}

void TstLacune::serieUnite_data()
{
    QTest::addColumn<Albi>("albi");
    QTest::addColumn<QStringList>("righe");
    QTest::addColumn<QString>("riepilogo");

    // The spelling shown is the one most cards of the folded group use; a trailing blank is
    // trimmed before voting.
    QTest::newRow("case and accents, most cards' spelling shown")
        << Albi{{"MARTIN MYSTÈRE", "1"},
                {"Martin Mystère", "3"},
                {"martin mystère ", "5"},
                {"Martin Mystère", "7"}}
        << QStringList{"Martin Mystère: 2, 4, 6"}
        << QStringLiteral("1 serie con numeri non catalogati su 1 serie numerata.");
    QTest::newRow("full folding: ß is ss")
        << Albi{{"Straße", "1"}, {"STRASSE", "3"}} << QStringList{"Straße: 2"}
        << QStringLiteral("1 serie con numeri non catalogati su 1 serie numerata.");
    QTest::newRow("the first card's spelling outvoted")
        << Albi{{"TEX", "1"}, {"Tex", "3"}, {"Tex", "5"}} << QStringList{"Tex: 2, 4"}
        << QStringLiteral("1 serie con numeri non catalogati su 1 serie numerata.");
    // Zagor and ZAGOR have two cards each; Zagor appears first, so it wins, although ZAGOR sorts
    // lower.
    QTest::newRow("a tie goes to the spelling met first, not the smallest")
        << Albi{{"zagor", "1"}, {"Zagor", "3"}, {"ZAGOR", "5"}, {"ZAGOR", "7"}, {"Zagor", "9"}}
        << QStringList{"Zagor: 2, 4, 6, 8"}
        << QStringLiteral("1 serie con numeri non catalogati su 1 serie numerata.");
    // Both DYLAN DOG cards vote, the one with "speciale" included, and outvote the single "Dylan
    // Dog".
    QTest::newRow("cards without a number vote too")
        << Albi{{"Dylan Dog", "1"}, {"DYLAN DOG", "3"}, {"DYLAN DOG", "speciale"}}
        << QStringList{"DYLAN DOG: 2"}
        << QStringLiteral("1 serie con numeri non catalogati su 1 serie numerata; 1 scheda senza un numero "
                          "intero ignorata.");
    // Numbers from both spellings merge into one series 1–10, so there is no gap; the series still
    // counts as numbered.
    QTest::newRow("1-5 and 6-10 in two spellings: no gaps")
        << Albi{{"Martin Mystère", "1"}, {"Martin Mystère", "2"}, {"Martin Mystère", "3"},
                {"Martin Mystère", "4"}, {"Martin Mystère", "5"}, {"MARTIN MYSTÈRE", "6"},
                {"MARTIN MYSTÈRE", "7"}, {"MARTIN MYSTÈRE", "8"}, {"MARTIN MYSTÈRE", "9"},
                {"MARTIN MYSTÈRE", "10"}}
        << QStringList() << QStringLiteral("0 serie con numeri non catalogati su 1 serie numerata.");
    QTest::newRow("interleaved spellings: no gaps")
        << Albi{{"Martin Mystère", "1"},
                {"Martin Mystère", "2"},
                {"MARTIN MYSTÈRE", "3"},
                {"MARTIN MYSTÈRE", "4"},
                {"Martin Mystère", "5"}}
        << QStringList() << QStringLiteral("0 serie con numeri non catalogati su 1 serie numerata.");
    // È folds with è but not with e, so Tex stays a separate series. It has one number only, and
    // therefore no line, but it makes two numbered series.
    QTest::newRow("other accented letters stay apart")
        << Albi{{"Tèx", "1"}, {"Tex", "3"}, {"TÈX", "5"}} << QStringList{"Tèx: 2\u20134"}
        << QStringLiteral("1 serie con numeri non catalogati su 2 serie numerate.");
}

void TstLacune::serieUnite()
{
    QFETCH(Albi, albi);
    QFETCH(QStringList, righe);
    QFETCH(QString, riepilogo);
    const Lacune lacune = Calcola(albi);
    QCOMPARE(Righe(lacune.serie()), righe);
    QCOMPARE(lacune.riepilogo(), riepilogo);
}

void TstLacune::conteggi()
{
    // Tex: 10, 15 and 20 leave 11–14 and 16–19, 8 numbers in all. Zagor 1–2 is complete but
    // numbered. Dylan Dog "x" is ignored and adds no numbered series.
    const Lacune lacune = Calcola(
        {{"Tex", "10"}, {"Tex", "15"}, {"Tex", "20"}, {"Zagor", "1"}, {"Zagor", "2"}, {"Dylan Dog", "x"}});
    QCOMPARE(lacune.serie().size(), 1);
    const SerieIncompleta& tex = lacune.serie().first();
    QCOMPARE(tex.lacune, (QList<Intervallo>{{11, 14}, {16, 19}}));
    QCOMPARE(tex.mancanti, 8);
    QCOMPARE(tex.primo, 10);
    QCOMPARE(tex.ultimo, 20);
    QCOMPARE(lacune.serieNumerate(), 2);
    QCOMPARE(lacune.riepilogo(),
             QStringLiteral("1 serie con numeri non catalogati su 2 serie numerate; 1 scheda senza un numero "
                            "intero ignorata."));
    Albi molti;
    for (int i = 0; i < 1500; ++i)
        molti.append({QStringLiteral("Serie %1").arg(i), QString::number(i % 2 ? i : 1)});
    // A second card gives Serie 0 the numbers 1 and 3, making it the only incomplete series.
    molti.append({QStringLiteral("Serie 0"), QStringLiteral("3")});
    // "n. i" is never a whole number, so these 1,200 cards are all ignored, and Tex adds no
    // numbered series.
    for (int i = 0; i < 1200; ++i)
        molti.append({QStringLiteral("Tex"), QStringLiteral("n. %1").arg(i)});
    // Counts use a period as the thousands separator, and the ignored clause switches between
    // singular and plural.
    QCOMPARE(Calcola(molti).riepilogo(),
             QStringLiteral("1 serie con numeri non catalogati su 1.500 serie numerate; "
                            "1.200 schede senza un numero intero ignorate."));
    // With nothing ignored, the summary ends after the numbered count.
    QCOMPARE(Calcola({}).riepilogo(),
             QStringLiteral("0 serie con numeri non catalogati su 0 serie numerate."));
}

void TstLacune::ordine()
{
    QList<SerieIncompleta> serie{Serie("zagor", 3), Serie("Tex", 10), Serie("Alan Ford", 3),
                                 Serie("Mister No", 1)};
    // Title order folds case, so "zagor" sorts last.
    Lacune::ordina(serie, Lacune::Ordine::Titolo);
    QCOMPARE(Righe(serie).join(u'|'),
             QStringLiteral("Alan Ford: 1\u20133|Mister No: 1|Tex: 1\u201310|zagor: 1\u20133"));
    Lacune::ordina(serie, Lacune::Ordine::Titolo, Qt::DescendingOrder);
    QCOMPARE(serie.first().titolo, QStringLiteral("zagor"));
    QCOMPARE(serie.last().titolo, QStringLiteral("Alan Ford"));
    // By count; equal counts by title A to Z, whichever the direction.
    Lacune::ordina(serie, Lacune::Ordine::Mancanti);
    QStringList titoli;
    for (const SerieIncompleta& s : serie)
        titoli << s.titolo;
    QCOMPARE(titoli, (QStringList{"Mister No", "Alan Ford", "zagor", "Tex"}));
    // Descending reverses the counts but keeps Alan Ford before zagor.
    Lacune::ordina(serie, Lacune::Ordine::Mancanti, Qt::DescendingOrder);
    titoli.clear();
    for (const SerieIncompleta& s : serie)
        titoli << s.titolo;
    QCOMPARE(titoli, (QStringList{"Tex", "Alan Ford", "zagor", "Mister No"}));
}

void TstLacune::righeStampa()
{
    Albi albi;
    // Odd numbers 1 to 199 leave every even number from 2 to 198 missing: 99 single gaps on one
    // long line.
    for (int i = 1; i <= 200; i += 2)
        albi.append({QStringLiteral("Tex"), QString::number(i)});
    albi.append({QStringLiteral("Zagor"), QStringLiteral("1")});
    albi.append({QStringLiteral("Zagor"), QStringLiteral("3")});
    const Lacune lacune = Calcola(albi);
    // The last argument, 60, is the width in characters that each printed line must fit.
    const QStringList righe = Lacune::righeStampa(lacune.serie(), lacune.riepilogo(), 60);
    // Tex's line, broken after commas; every piece within the width; nothing lost.
    QVERIFY(righe.size() > 4);
    QVERIFY(righe.first().startsWith(QStringLiteral("Tex: 2, 4, 6, ")));
    QString tex;
    int i = 0;
    // Each piece but the last ends with the comma it was broken after, and the break drops the
    // space. Adding one space before each trimmed continuation rebuilds riga() exactly.
    for (; !righe[i].startsWith(QStringLiteral("Zagor")); ++i) {
        QVERIFY2(righe[i].size() <= 60, qPrintable(righe[i]));
        QVERIFY(i == 0 || righe[i].startsWith(QStringLiteral("    ")));
        QVERIFY(righe[i].endsWith(u',') || righe[i + 1].startsWith(QStringLiteral("Zagor")));
        tex += (i == 0 ? righe[i] : QLatin1Char(' ') + righe[i].trimmed());
    }
    QCOMPARE(tex, lacune.serie().first().riga());
    // The series lines are followed by an empty line and then the summary.
    QCOMPARE(righe.mid(i), (QStringList{"Zagor: 2", QString(), lacune.riepilogo()}));
    // A title too long to break after a comma is cut where it must be.
    const QStringList lunga = Lacune::righeStampa({Serie(QString(70, u'x'), 1)}, QString(), 60);
    QCOMPARE(lunga, (QStringList{QString(60, u'x'), QStringLiteral("    ") + QString(10, u'x') + ": 1"}));
}

void TstLacune::modello()
{
    ModelloLacune modello;
    // The tester checks the model's consistency after every change made below.
    QAbstractItemModelTester tester(&modello, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(modello.rowCount(), 0);
    QCOMPARE(modello.columnCount(), 3);
    QCOMPARE(modello.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Serie"));
    QCOMPARE(modello.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Mancanti"));
    QCOMPARE(modello.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Numeri non catalogati"));

    const Lacune lacune = Calcola({{"Tex", "1"},
                                   {"Tex", "1500"},
                                   {"Zagor", "1"},
                                   {"Zagor", "4"},
                                   {"Alan Ford", "2"},
                                   {"Alan Ford", "4"},
                                   {"Alan Ford", "8"}});
    modello.impostaSerie(lacune.serie());
    QCOMPARE(modello.rowCount(), 3);
    // Rows follow Lacune's title order. Alan Ford: 2, 4 and 8 leave 3 and 5–7, four missing.
    QCOMPARE(modello.index(0, 0).data().toString(), QStringLiteral("Alan Ford"));
    QCOMPARE(modello.index(0, 1).data().toString(), QStringLiteral("4"));
    QCOMPARE(modello.index(0, 2).data().toString(), QStringLiteral("3, 5\u20137"));
    // Tex: 1 and 1500 leave 1,498 missing. The count shows with a thousands separator and is
    // right-aligned, while the tooltip lists the range plainly.
    QCOMPARE(modello.index(1, 1).data().toString(), QStringLiteral("1.498"));
    QCOMPARE(modello.index(1, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(modello.index(1, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("2\u20131499"));
    QVERIFY(modello.flags(modello.index(0, 0)) & Qt::ItemIsSelectable);
    QVERIFY(!(modello.flags(modello.index(0, 0)) & Qt::ItemIsEditable));

    // A sort keeps persistent indexes on their series.
    const QPersistentModelIndex zagor = modello.index(2, 2);
    modello.sort(ModelloLacune::ColonnaMancanti, Qt::DescendingOrder);
    QStringList titoli;
    for (int r = 0; r < modello.rowCount(); ++r)
        titoli << modello.index(r, 0).data().toString();
    // Descending by count: Tex 1,498, Alan Ford 4, Zagor 2, so Zagor stays in row 2.
    QCOMPARE(titoli, (QStringList{"Tex", "Alan Ford", "Zagor"}));
    QCOMPARE(zagor.row(), 2);
    QCOMPARE(zagor.column(), 2);
    modello.sort(ModelloLacune::ColonnaMancanti, Qt::AscendingOrder);
    QCOMPARE(modello.index(0, 0).data().toString(), QStringLiteral("Zagor"));
    // Ascending moves Zagor to row 0, and the persistent index follows it.
    QCOMPARE(zagor.row(), 0);
    QCOMPARE(zagor.data().toString(), QStringLiteral("2\u20133"));
    modello.sort(ModelloLacune::ColonnaSerie, Qt::DescendingOrder);
    QCOMPARE(modello.index(0, 0).data().toString(), QStringLiteral("Zagor"));
    QCOMPARE(modello.index(2, 0).data().toString(), QStringLiteral("Alan Ford"));

    // A long list's tooltip stops, with an ellipsis.
    Albi dispari;
    // Odd numbers to 3001 leave 1,500 single gaps, far more than the tooltip shows.
    for (int i = 1; i <= 3001; i += 2)
        dispari.append({QStringLiteral("Tex"), QString::number(i)});
    modello.impostaSerie(Calcola(dispari).serie());
    const QString suggerimento = modello.index(0, 2).data(Qt::ToolTipRole).toString();
    // The tooltip is cut to LunghezzaSuggerimento characters, plus one for the ellipsis.
    QCOMPARE(suggerimento.size(), ModelloLacune::LunghezzaSuggerimento + 1);
    QVERIFY(suggerimento.endsWith(u'\u2026'));
    // An empty list removes every row.
    modello.impostaSerie({});
    QCOMPARE(modello.rowCount(), 0);
}

void TstLacune::daFile()
{
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("Albi.fum"));
    {
        // The archive lives only inside this block, so it is destroyed before Lacune::calcola
        // reads the file.
        ArchivioSchede archivio;
        archivio.ApriArchivio(file);
        for (const auto& [titolo, numero] : Albi{{"Tex", "1"}, {"Zagor", "x"}, {"Tex", "4"}})
            archivio.AccodaScheda(Scheda(titolo, numero));
    }
    QList<std::pair<qint64, qint64>> rapporti;
    // The callback gets cards read and cards in total; returning true lets the computation go on.
    // Here it is called once, with both at 3.
    const std::optional<Lacune> lacune = Lacune::calcola(file, [&](qint64 lette, qint64 totale) {
        rapporti.append({lette, totale});
        return true;
    });
    QVERIFY(lacune);
    QCOMPARE(Righe(lacune->serie()), QStringList{"Tex: 2\u20133"});
    QCOMPARE(lacune->schedeIgnorate(), 1);
    QCOMPARE(rapporti, (QList<std::pair<qint64, qint64>>{{3, 3}}));
    // A callback that returns false stops the computation, and no result is returned.
    QVERIFY(!Lacune::calcola(file, [](qint64, qint64) { return false; }));
    // Read only: a missing file is an error, and is not created.
    const QString manca = cartella.filePath(QStringLiteral("Manca.fum"));
    // Reading a missing file throws ErroreArchivio and does not create the file.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, Lacune::calcola(manca));
    QVERIFY(!QFile::exists(manca));
}

void TstLacune::cli()
{
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("Albi.fum"));
    {
        ArchivioSchede archivio;
        archivio.ApriArchivio(file);
        // Tex 1, 11, 16, 88, 90 leave 2–10, 12–15, 17–87 and 89. The Dylan title holds an escape
        // byte, and Martin Mystère is complete in two spellings.
        for (const auto& [titolo, numero] : Albi{{"Tex", "1"},
                                                 {"Tex", "16"},
                                                 {"Tex", "11"},
                                                 {"Tex", "88"},
                                                 {"Tex", "90"},
                                                 {"Zagor", "x"},
                                                 {"Dylan\x1b[2J", "1"},
                                                 {"Dylan\x1b[2J", "3"},
                                                 {"Martin Mystère", "1"},
                                                 {"MARTIN MYSTÈRE", "2"},
                                                 {"Martin Mystère", "3"}})
            archivio.AccodaScheda(Scheda(titolo, numero));
    }
    QProcess processo;
    processo.start(QStringLiteral(ALBOGRAFO_CLI), {QStringLiteral("lacune"), file});
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitCode(), 0);
    // The escape byte comes out as U+FFFD. Lines are sorted by title, and three series are
    // numbered: Tex, Dylan and Martin Mystère.
    QCOMPARE(
        QString::fromUtf8(processo.readAllStandardOutput()),
        QStringLiteral("Dylan\uFFFD[2J: 2\nTex: 2\u201310, 12\u201315, 17\u201387, 89\n\n2 serie con numeri "
                       "non catalogati su 3 serie numerate; 1 scheda senza un numero intero ignorata.\n"));
    // A PDF as the missing-issues window prints it.
    const QString pdf = cartella.filePath(QStringLiteral("lacune.pdf"));
    // The same QProcess starts again once the previous run has finished.
    processo.start(QStringLiteral(ALBOGRAFO_CLI),
                   {QStringLiteral("lacune"), file, QStringLiteral("--pdf"), pdf});
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitCode(), 0);
    // Only the file signature is checked, not the page content.
    QVERIFY(LeggiFile(pdf).startsWith("%PDF"));
    processo.start(QStringLiteral(ALBOGRAFO_CLI), {QStringLiteral("lacune"), cartella.filePath("Manca.fum")});
    QVERIFY(processo.waitForFinished(60000));
    // A missing archive makes the tool exit with 1.
    QCOMPARE(processo.exitCode(), 1);
    processo.start(QStringLiteral(ALBOGRAFO_CLI), {QStringLiteral("lacune")});
    QVERIFY(processo.waitForFinished(60000));
    // With no file argument, the exit code is 2, not the missing-file 1.
    QCOMPARE(processo.exitCode(), 2);
}

QTEST_GUILESS_MAIN(TstLacune)
#include "tst_lacune.moc"
