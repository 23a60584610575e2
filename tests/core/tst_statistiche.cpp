/*
 * Tests StatisticheRaccolta and Prezzo. It checks how a year and its decade are read from date
 * text, and how price text becomes a currency and an amount in hundredths. It also checks what
 * calcola reports for a whole card file. The support Scrivi writes files from Dati rows of title,
 * publisher, date, price and flag; a flag of Si marks a missing issue. calcola returns counts, the
 * largest series, decades and price totals split by currency and by owned or missing issues. It
 * returns an empty optional when the progress callback stops it and throws ErroreArchivio when the
 * file is missing.
 */
#include "core/search/Prezzo.h"
#include "core/search/StatisticheRaccolta.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/TSchedaFumetto.h"
#include "support/FileProva.h"
#include "support/SchedeStatistiche.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Valuta = StatisticheRaccolta::Valuta;
using Albi = StatisticheRaccolta::Albi;

} // namespace

// Both types are used as QTest data columns, so they need metatype registration.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(StatisticheRaccolta::Valuta)

class TstStatistiche : public QObject
{
    Q_OBJECT

private slots:
    void anno_data();
    void anno();
    void prezzo_data();
    void prezzo();
    void decennio_data();
    void decennio();

    void raccoltaPiccola();
    void prezziInSterline();
    void serieMaggioriEPari();
    void serieUnite_data();
    void serieUnite();
    void vuota();
    void avanzamentoEArresto();
    void fileMancante();

private:
    QTemporaryDir m_cartella;
};

void TstStatistiche::anno_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<std::optional<int>>("anno");
    // Only a four-digit run standing alone and within 1800 to 2199 counts as a year. Five digits,
    // two digits, split digits or a leading zero give none. The first valid year wins, so "3000 -
    // 1985" skips 3000 and yields 1985.
    QTest::newRow("giorno/mese/anno") << "12/05/1975" << std::optional(1975);
    QTest::newRow("solo l'anno") << "1975" << std::optional(1975);
    QTest::newRow("mese in parole") << "maggio 1975" << std::optional(1975);
    QTest::newRow("anno-mese-giorno") << "1975-05-12" << std::optional(1975);
    QTest::newRow("due anni: il primo") << "Natale 1968/1969" << std::optional(1968);
    QTest::newRow("anno su due cifre") << "05/75" << std::optional<int>();
    QTest::newRow("cinque cifre") << "19751" << std::optional<int>();
    QTest::newRow("cifre separate") << "19 75" << std::optional<int>();
    QTest::newRow("prima del 1800") << "1799" << std::optional<int>();
    QTest::newRow("1800") << "1800" << std::optional(1800);
    QTest::newRow("2199") << "2199" << std::optional(2199);
    QTest::newRow("dopo il 2199") << "2200" << std::optional<int>();
    QTest::newRow("fuori intervallo, poi un anno") << "3000 - 1985" << std::optional(1985);
    QTest::newRow("zero iniziale") << "0975" << std::optional<int>();
    QTest::newRow("senza data") << "s.d." << std::optional<int>();
    QTest::newRow("vuota") << "" << std::optional<int>();
}

void TstStatistiche::anno()
{
    QFETCH(QString, data);
    QFETCH(std::optional<int>, anno);
    QCOMPARE(StatisticheRaccolta::anno(data), anno);
}

void TstStatistiche::prezzo_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("importo");
    QTest::addColumn<Valuta>("valuta");
    QTest::addColumn<qint64>("centesimi");
    // These helpers keep the rows short. For nessuno rows the currency and cents columns are not
    // compared, because prezzo checks them only when importo is true.
    const auto euro = [](const char* nome, const QString& testo, qint64 centesimi) {
        QTest::newRow(nome) << testo << true << Valuta::Euro << centesimi;
    };
    const auto lire = [](const char* nome, const QString& testo, qint64 centesimi) {
        QTest::newRow(nome) << testo << true << Valuta::Lire << centesimi;
    };
    const auto nessuno = [](const char* nome, const QString& testo) {
        QTest::newRow(nome) << testo << false << Valuta::Euro << qint64(0);
    };
    // Amounts are in hundredths in both currencies, so "L. 200" is 20000. A dot or comma followed
    // by exactly two or one digits is decimal, while a group of three digits is thousands: "2.50"
    // is 250 and "1.500" is 150000.
    euro("euro e virgola", QStringLiteral("€ 2,50"), 250);
    euro("punto decimale", QStringLiteral("2.50"), 250);
    euro("un decimale", QStringLiteral("2,5"), 250);
    euro("euro attaccato", QStringLiteral("€2,50"), 250);
    euro("euro dopo", QStringLiteral("2,50 €"), 250);
    euro("euro dopo, attaccato", QStringLiteral("2,50€"), 250);
    euro("EUR e migliaia", QStringLiteral("EUR 1.250,00"), 125000);
    euro("migliaia all'inglese", QStringLiteral("1,250.00"), 125000);
    euro("parola euro", QStringLiteral("euro 3"), 300);
    euro("Euro dopo", QStringLiteral("3 Euro"), 300);
    euro("numero senza valuta", QStringLiteral("4"), 400);
    euro("punto delle migliaia", QStringLiteral("1.500"), 150000);
    euro("blank intorno", QStringLiteral("  € 4,90 "), 490);
    // The L, Lit. and Lire markers and both the pound and lira signs all mean lire, before or
    // after the number, with or without a blank.
    lire("L punto", QStringLiteral("L. 200"), 20000);
    lire("L punto attaccato", QStringLiteral("L.200"), 20000);
    lire("l minuscola", QStringLiteral("l. 150"), 15000);
    lire("Lire e migliaia", QStringLiteral("Lire 1.500"), 150000);
    lire("lire dopo", QStringLiteral("200 lire"), 20000);
    lire("Lit.", QStringLiteral("Lit. 2.000"), 200000);
    lire("milioni", QStringLiteral("L. 1.500.000"), 150000000);
    lire("sterlina", QStringLiteral("£ 1.500"), 150000);
    lire("segno della lira", QStringLiteral("₤ 1.500"), 150000);
    lire("sterlina attaccata", QStringLiteral("£1.500"), 150000);
    lire("segno della lira dopo", QStringLiteral("1.500 ₤"), 150000);
    lire("L punto e migliaia", QStringLiteral("L. 1.500"), 150000);
    lire("Lit. senza migliaia", QStringLiteral("Lit. 1500"), 150000);
    lire("L punto attaccato e migliaia", QStringLiteral("L.1.500"), 150000);
    lire("lire dopo e migliaia", QStringLiteral("1.500 lire"), 150000);
    euro("euro con decimali", QStringLiteral("€ 3,50"), 350);
    euro("euro dopo con decimali", QStringLiteral("3,50 €"), 350);
    euro("EUR con decimali", QStringLiteral("EUR 3,50"), 350);
    // Rejected: a comma with three trailing digits, trailing text, two markers, a misplaced
    // separator or group, a marker alone, a letter glued to L, or empty text.
    nessuno("parola", QStringLiteral("gratis"));
    nessuno("virgola e tre cifre", QStringLiteral("2,500"));
    nessuno("testo dopo", QStringLiteral("2,50 + 1"));
    nessuno("due valute", QStringLiteral("€ 2,50 €"));
    nessuno("punto due volte", QStringLiteral("1.250.00"));
    nessuno("gruppo di due cifre", QStringLiteral("12.34.567"));
    nessuno("separatore iniziale", QStringLiteral(",50"));
    nessuno("separatore finale", QStringLiteral("2,"));
    nessuno("sola valuta", QStringLiteral("€"));
    nessuno("lettera attaccata", QStringLiteral("Lx 200"));
    nessuno("vuoto", QString());
    nessuno("sterlina e lira", QStringLiteral("£ ₤ 1.500"));
    nessuno("segno in mezzo", QStringLiteral("1.5£00"));
    nessuno("sterlina e parole", QStringLiteral("£ 1.500 circa"));
    nessuno("solo il segno della lira", QStringLiteral("₤"));
}

void TstStatistiche::prezzo()
{
    QFETCH(QString, testo);
    QFETCH(bool, importo);
    QFETCH(Valuta, valuta);
    QFETCH(qint64, centesimi);
    // leggi returns an empty optional when the text is not a price.
    const std::optional<Prezzo> letto = Prezzo::leggi(testo);
    QCOMPARE(letto.has_value(), importo);
    if (importo) {
        QCOMPARE(letto->valuta, valuta);
        QCOMPARE(letto->centesimi, centesimi);
    }
}

void TstStatistiche::decennio_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<std::optional<int>>("decennio");
    // Each side of the turn of a decade, and of a century.
    QTest::newRow("1979") << "1979" << std::optional(1970);
    QTest::newRow("1980") << "1980" << std::optional(1980);
    QTest::newRow("1981") << "1981" << std::optional(1980);
    QTest::newRow("1989") << "1989" << std::optional(1980);
    QTest::newRow("1990") << "1990" << std::optional(1990);
    QTest::newRow("1999") << "1999" << std::optional(1990);
    QTest::newRow("2000") << "2000" << std::optional(2000);
    QTest::newRow("2009") << "2009" << std::optional(2000);
    QTest::newRow("2010") << "2010" << std::optional(2010);
    QTest::newRow("1900") << "1900" << std::optional(1900);
    // The first and last years read, the first and last decades kept.
    QTest::newRow("1800") << "1800" << std::optional(1800);
    QTest::newRow("1809") << "1809" << std::optional(1800);
    QTest::newRow("1810") << "1810" << std::optional(1810);
    QTest::newRow("2190") << "2190" << std::optional(2190);
    QTest::newRow("2199") << "2199" << std::optional(2190);
    // The year inside a date, however it is written.
    QTest::newRow("1 gennaio 1960") << "01/01/1960" << std::optional(1960);
    QTest::newRow("31 dicembre 1969") << "31/12/1969" << std::optional(1960);
    QTest::newRow("anno-mese-giorno") << "1970-01-01" << std::optional(1970);
    QTest::newRow("a cavallo di due decenni") << "Natale 1959/1960" << std::optional(1950);
    // No year, no decade.
    QTest::newRow("decennio in parole") << "anni '80" << std::optional<int>();
    QTest::newRow("anno su due cifre") << "1/1/80" << std::optional<int>();
    QTest::newRow("prima del 1800") << "1799" << std::optional<int>();
    QTest::newRow("dopo il 2199") << "2200" << std::optional<int>();
}

// The one decade a card's year lands in.
void TstStatistiche::decennio()
{
    QFETCH(QString, data);
    QFETCH(std::optional<int>, decennio);
    // A default card with only the date set. A readable year must give exactly one decade holding
    // one card; otherwise there are no decades and the card counts as without a year.
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::Data, data);
    StatisticheRaccolta s;
    s.aggiungi(scheda);
    const std::vector<StatisticheRaccolta::Decennio> decenni = s.decenni();
    if (decennio) {
        QCOMPARE(decenni.size(), 1u);
        QCOMPARE(decenni.front().inizio, *decennio);
        QCOMPARE(decenni.front().schede, 1);
        QCOMPARE(s.senzaAnno(), 0);
    } else {
        QVERIFY(decenni.empty());
        QCOMPARE(s.senzaAnno(), 1);
    }
}

void TstStatistiche::raccoltaPiccola()
{
    const QString file = m_cartella.filePath(QStringLiteral("Piccola.fum"));
    // Eight rows. Tex, TEX and " tex " form one series of 3, Zagor has 2, and Dylan Dog and Tèx
    // have 1 each. The empty title makes no series, so titoli is 4. Bonelli, bonelli and "Bonelli
    // " are one publisher, plus Astorina, and the empty publisher is not counted.
    Scrivi(file, {
                     {"Tex", "Bonelli", "10/1948", "L. 15", No},
                     {"TEX", "bonelli", "1949", "L. 20", No},
                     {" tex ", "Bonelli ", "maggio 1951", "Lire 1.500", Si},
                     {"Zagor", "Bonelli", "1975-05-12", "€ 2,50", No},
                     {"Zagor", "", "", "2.50", Si},
                     {"Dylan Dog", "Bonelli", "1986", "gratis", No},
                     {"Tèx", "Astorina", "s.d.", "", QByteArray("??")},
                     {"", "Astorina", "2023", "€ 1.250,00", No},
                 });
    const std::optional<StatisticheRaccolta> s = StatisticheRaccolta::calcola(file);
    QVERIFY(s);
    QCOMPARE(s->schede(), 8);
    // The two rows flagged Si are the missing ones.
    QCOMPARE(s->mancanti(), 2);
    // A flag that is neither "Sì" nor "No" is not missing.
    QCOMPARE(s->possedute(), 6);
    // Tex three times whatever its case and blanks, Tèx apart; no empty title.
    QCOMPARE(s->titoli(), 4);
    QCOMPARE(s->editori(), 2);

    const std::vector<StatisticheRaccolta::Serie> serie = s->serieMaggiori();
    QCOMPARE(serie.size(), 4u);
    const QList<std::pair<QString, qint64>> attese{{QStringLiteral("Tex"), 3},
                                                   {QStringLiteral("Zagor"), 2},
                                                   {QStringLiteral("Dylan Dog"), 1},
                                                   {QStringLiteral("Tèx"), 1}};
    for (std::size_t i = 0; i < serie.size(); ++i) {
        QCOMPARE(serie[i].titolo, attese[int(i)].first);
        QCOMPARE(serie[i].schede, attese[int(i)].second);
    }

    // Years 1948 and 1949 fall in 1940, 1951 in 1950, 1975 in 1970, 1986 in 1980 and 2023 in 2020.
    // The list runs from the first decade to the last, filling empty ones with 0.
    const std::vector<StatisticheRaccolta::Decennio> decenni = s->decenni();
    QList<std::pair<int, qint64>> letti;
    for (const StatisticheRaccolta::Decennio& d : decenni)
        letti.append({d.inizio, d.schede});
    // The empty decades between are there, with no cards.
    const QList<std::pair<int, qint64>> decenniAttesi{{1940, 2}, {1950, 1}, {1960, 0}, {1970, 1}, {1980, 1},
                                                      {1990, 0}, {2000, 0}, {2010, 0}, {2020, 1}};
    QCOMPARE(letti, decenniAttesi);
    // "s.d." and the empty date have no year.
    QCOMPARE(s->senzaAnno(), 2);

    // Owned and missing issues apart: "2.50" and "Lire 1.500" are missing.
    QCOMPARE(s->totale(Valuta::Euro, Albi::Posseduti).centesimi, 250 + 125000);
    QCOMPARE(s->totale(Valuta::Euro, Albi::Posseduti).schede, 2);
    QCOMPARE(s->totale(Valuta::Euro, Albi::Mancanti).centesimi, 250);
    QCOMPARE(s->totale(Valuta::Euro, Albi::Mancanti).schede, 1);
    QCOMPARE(s->totale(Valuta::Lire, Albi::Posseduti).centesimi, 1500 + 2000);
    QCOMPARE(s->totale(Valuta::Lire, Albi::Posseduti).schede, 2);
    QCOMPARE(s->totale(Valuta::Lire, Albi::Mancanti).centesimi, 150000);
    QCOMPARE(s->totale(Valuta::Lire, Albi::Mancanti).schede, 1);
    // "gratis"; an empty price is no price at all.
    QCOMPARE(s->prezziNonLetti(), 1);
}

void TstStatistiche::prezziInSterline()
{
    // The pound sign, as lire were often written, in owned and missing issues.
    const QString file = m_cartella.filePath(QStringLiteral("Sterline.fum"));
    Scrivi(file, {
                     {"Tex", "", "", "£ 1.500", No},
                     {"Tex", "", "", "£200", Si},
                     {"Tex", "", "", "L.1.500", Si},
                     {"Tex", "", "", "€ 3,50", No},
                     {"Tex", "", "", "3,50 €", Si},
                 });
    const std::optional<StatisticheRaccolta> s = StatisticheRaccolta::calcola(file);
    QVERIFY(s);
    // Owned lire: only "£ 1.500" (150000). Missing lire: "£200" (20000) and "L.1.500" (150000).
    // Each euro row gives 350, one owned and one missing.
    QCOMPARE(s->totale(Valuta::Lire, Albi::Posseduti).centesimi, 150000);
    QCOMPARE(s->totale(Valuta::Lire, Albi::Posseduti).schede, 1);
    QCOMPARE(s->totale(Valuta::Lire, Albi::Mancanti).centesimi, 20000 + 150000);
    QCOMPARE(s->totale(Valuta::Lire, Albi::Mancanti).schede, 2);
    QCOMPARE(s->totale(Valuta::Euro, Albi::Posseduti).centesimi, 350);
    QCOMPARE(s->totale(Valuta::Euro, Albi::Mancanti).centesimi, 350);
    QCOMPARE(s->prezziNonLetti(), 0);
}

void TstStatistiche::serieMaggioriEPari()
{
    // Twelve series: L has 12 cards, K 11 … F 6, then c, D and E 5 each, B
    // and A 2: the ten largest, ties in the lists' order of their titles
    // (a–z counted as A–Z, so c comes first).
    const QList<std::pair<const char*, int>> serie{{"L", 12}, {"K", 11}, {"J", 10}, {"I", 9},
                                                   {"H", 8},  {"G", 7},  {"F", 6},  {"E", 5},
                                                   {"D", 5},  {"c", 5},  {"B", 2},  {"A", 2}};
    // Each series title is repeated once per card, all with empty publisher, date and price and
    // owned.
    QList<Dati> schede;
    for (const auto& [titolo, quante] : serie)
        for (int i = 0; i < quante; ++i)
            schede.append({titolo, "", "", "", No});
    const QString file = m_cartella.filePath(QStringLiteral("Dodici.fum"));
    Scrivi(file, schede);
    const std::optional<StatisticheRaccolta> s = StatisticheRaccolta::calcola(file);
    QVERIFY(s);
    QStringList titoli;
    for (const StatisticheRaccolta::Serie& x : s->serieMaggiori())
        titoli << QStringLiteral("%1:%2").arg(x.titolo).arg(x.schede);
    // Only ten series are listed, so B and A drop out. Among the three with 5 cards, c comes
    // before D and E because the order of titles ignores case.
    QCOMPARE(titoli, QStringList({"L:12", "K:11", "J:10", "I:9", "H:8", "G:7", "F:6", "c:5", "D:5", "E:5"}));
    // titoli counts every series, including those left out of the list.
    QCOMPARE(s->titoli(), 12);
}

void TstStatistiche::serieUnite_data()
{
    QTest::addColumn<QStringList>("titoli");
    QTest::addColumn<QStringList>("serie"); // "title:cards", the largest first

    // Spellings of Martin Mystère: "Martin Mystère" has 2 cards and the others 1, so it names the
    // series of 4. The ß row has four spellings with one card each, so the first met names it. In
    // the last row TEX beats tex 2 to 1. TÈX and Tèx tie, as do Zagor and ZAGOR, so the first met
    // names each. TÈX:2 lists before Zagor:2 because equal counts follow the order of titles.
    QTest::newRow("case and accents")
        << QStringList{"MARTIN MYSTÈRE", "Martin Mystère", "martin mystère ", "Martin Mystère", "Zagor"}
        << QStringList{"Martin Mystère:4", "Zagor:1"};
    QTest::newRow("full folding: ß is ss")
        << QStringList{"STRASSE", "Straße", "Strasse", "straße"} << QStringList{"STRASSE:4"};
    QTest::newRow("most cards' spelling, a tie to the first met")
        << QStringList{"tex", "TEX", "TEX", "Zagor", "ZAGOR", "TÈX", "Tèx"}
        << QStringList{"TEX:3", "TÈX:2", "Zagor:2"};
}

void TstStatistiche::serieUnite()
{
    QFETCH(QStringList, titoli);
    QFETCH(QStringList, serie);
    QList<Dati> schede;
    QList<QByteArray> utf8; // Dati points into these
    for (const QString& titolo : titoli)
        utf8.append(titolo.toUtf8());
    // Dati takes C strings, so titles go in as UTF-8 byte pointers into utf8, which must stay
    // alive until Scrivi has run.
    for (const QByteArray& titolo : utf8)
        schede.append({titolo.constData(), "", "", "", No});
    const QString file = m_cartella.filePath(QStringLiteral("Unite.fum"));
    Scrivi(file, schede);
    const std::optional<StatisticheRaccolta> s = StatisticheRaccolta::calcola(file);
    QVERIFY(s);
    QStringList lette;
    for (const StatisticheRaccolta::Serie& x : s->serieMaggiori())
        lette << QStringLiteral("%1:%2").arg(x.titolo).arg(x.schede);
    QCOMPARE(lette, serie);
    // One distinct series per expected entry, none hidden beyond the list.
    QCOMPARE(s->titoli(), serie.size());
}

void TstStatistiche::vuota()
{
    const QString file = m_cartella.filePath(QStringLiteral("Vuota.fum"));
    // A zero-byte file is a valid, empty collection: zero counts, no series, no decades and zero
    // totals.
    QVERIFY(ScriviFile(file, QByteArray()));
    const std::optional<StatisticheRaccolta> s = StatisticheRaccolta::calcola(file);
    QVERIFY(s);
    QCOMPARE(s->schede(), 0);
    QCOMPARE(s->titoli(), 0);
    QVERIFY(s->serieMaggiori().empty());
    QVERIFY(s->decenni().empty());
    for (const Valuta valuta : {Valuta::Euro, Valuta::Lire}) {
        for (const Albi albi : {Albi::Posseduti, Albi::Mancanti}) {
            QCOMPARE(s->totale(valuta, albi).schede, 0);
            QCOMPARE(s->totale(valuta, albi).centesimi, 0);
        }
    }
}

void TstStatistiche::avanzamentoEArresto()
{
    const QString file = m_cartella.filePath(QStringLiteral("Lunga.fum"));
    // 2500 identical cards at 1 euro each, so the owned euro total is 2500 × 100 hundredths.
    Scrivi(file, QList<Dati>(2500, {"Tex", "Bonelli", "1975", "€ 1", No}));
    QList<std::pair<qint64, qint64>> passi;
    const std::optional<StatisticheRaccolta> s =
        StatisticheRaccolta::calcola(file, [&](qint64 lette, qint64 totale) {
            passi.append({lette, totale});
            return true;
        });
    QVERIFY(s);
    QCOMPARE(s->schede(), 2500);
    QCOMPARE(s->totale(Valuta::Euro, Albi::Posseduti).centesimi, 250000);
    // The rows show a step every 1000 cards and a final call at 2500.
    const QList<std::pair<qint64, qint64>> attesi{{1000, 2500}, {2000, 2500}, {2500, 2500}};
    QCOMPARE(passi, attesi);

    int chiamate = 0;
    // The second call answers false, so calcola gives an empty optional, and no call follows the
    // one that stopped it.
    QVERIFY(!StatisticheRaccolta::calcola(file, [&](qint64, qint64) { return ++chiamate < 2; }));
    QCOMPARE(chiamate, 2);
}

void TstStatistiche::fileMancante()
{
    const QString file = m_cartella.filePath(QStringLiteral("Nessuna.fum"));
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, StatisticheRaccolta::calcola(file));
    // Reading never creates the file.
    QVERIFY(!QFile::exists(file));
}

QTEST_GUILESS_MAIN(TstStatistiche)
#include "tst_statistiche.moc"
