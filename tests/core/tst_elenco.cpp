/*
 * Tests the summary list. RigaRiepilogo turns a card into one fixed-width text line, and
 * OrdinaRiepilogo sorts pairs of line and position. ElencoCompatto builds and sorts the same lines
 * straight from cards. ModelloRiepilogo shows the pairs in a list view, and TrovaNelRiepilogo
 * searches them starting from the current selection. Ordering is checked against a
 * character-by-character rule written out here, and the compact list against RigaRiepilogo plus
 * OrdinaRiepilogo on the same random cards.
 */
#include "core/search/ElencoCompatto.h"
#include "core/search/ModelloRiepilogo.h"
#include "core/search/TrovaNelRiepilogo.h"
#include "core/storage/TSchedaFumetto.h"
#include "support/RigaRiepilogo.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <random>

namespace {

QString Spazi(int quanti)
{
    return QString(quanti, QLatin1Char(' '));
}

// Positions start from 1 in list order, so after sorting each position tells where its line stood
// in the input.
QList<VoceRiepilogo> Voci(const QStringList& righe)
{
    QList<VoceRiepilogo> voci;
    for (const QString& riga : righe)
        voci.append({riga, voci.size() + 1});
    return voci;
}

QStringList Righe(const QList<VoceRiepilogo>& voci)
{
    QStringList righe;
    for (const VoceRiepilogo& voce : voci)
        righe << voce.riga;
    return righe;
}

} // namespace

class TstElenco : public QObject
{
    Q_OBJECT

private slots:
    void rigaRiepilogo_data();
    void rigaRiepilogo();
    void ordine_data();
    void ordine();
    void ordineDelleRighe();
    void ordineUgualeAlConfrontoCarattere();
    void righeUgualiTengonoLaPosizione();
    void elencoCompattoComeLeRighe();
    void modello();
    void trova_data();
    void trova();
    void ultimoTestoSempreTenuto();
    void trovaInElencoVuoto();
    void trovaAzzerato();
};

// Fields are given as raw stored bytes, decoded one byte per character (0xE8 gives è, 0x80 gives
// €). Each is trimmed, then cut and padded to its column: title 55, author 30, number 20. The date
// is trimmed and appended without padding. The publisher is set only to show that it does not
// appear in the line.
void TstElenco::rigaRiepilogo_data()
{
    QTest::addColumn<QByteArray>("titolo"); // stored bytes, without the length byte
    QTest::addColumn<QByteArray>("autore");
    QTest::addColumn<QByteArray>("numero");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("attesa");

    QTest::newRow("plain") << QByteArray("Tex") << QByteArray("Gian Luigi Bonelli") << QByteArray("12")
                           << QByteArray("01/02/1950")
                           << "Tex" + Spazi(52) + "  Autore: Gian Luigi Bonelli" + Spazi(12) +
                                  "  Albo n. 12" + Spazi(18) + "  Data: 01/02/1950";
    // Seventy title digits are cut to 55 and forty author letters to 30, while a twenty-digit
    // number fits exactly.
    QTest::newRow("long fields cut") << QByteArray("0123456789").repeated(7)
                                     << QByteArray("abcdefghij").repeated(4)
                                     << QByteArray("12345678901234567890") << QByteArray("1950")
                                     << "0123456789012345678901234567890123456789012345678901234"
                                        "  Autore: abcdefghijabcdefghijabcdefghij"
                                        "  Albo n. 12345678901234567890  Data: 1950";
    QTest::newRow("exact widths") << QByteArray(55, 't') << QByteArray(30, 'a') << QByteArray(20, 'n')
                                  << QByteArray(20, 'd')
                                  << QString(55, 't') + "  Autore: " + QString(30, 'a') + "  Albo n. " +
                                         QString(20, 'n') + "  Data: " + QString(20, 'd');
    QTest::newRow("empty fields") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                                  << Spazi(55) + "  Autore: " + Spazi(30) + "  Albo n. " + Spazi(20) +
                                         "  Data: ";
    QTest::newRow("stored blanks trimmed")
        << QByteArray("  Tex  ") << QByteArray("\tSclavi ") << QByteArray(" 7 ") << QByteArray(" 1986\r\n")
        << "Tex" + Spazi(52) + "  Autore: Sclavi" + Spazi(24) + "  Albo n. 7" + Spazi(19) + "  Data: 1986";
    QTest::newRow("accents are one character each")
        << QByteArray("Martin Myst\xe8re") << QByteArray("Niccol\xf2") << QByteArray("\x80 1") << QByteArray()
        << "Martin Mystère" + Spazi(41) + "  Autore: Niccolò" + Spazi(23) + "  Albo n. € 1" + Spazi(17) +
               "  Data: ";
}

void TstElenco::rigaRiepilogo()
{
    QFETCH(QByteArray, titolo);
    QFETCH(QByteArray, autore);
    QFETCH(QByteArray, numero);
    QFETCH(QByteArray, data);
    QFETCH(QString, attesa);

    TSchedaFumetto scheda;
    scheda.impostaByte(Campo::Titolo, titolo);
    scheda.impostaByte(Campo::Autore, autore);
    scheda.impostaByte(Campo::Numero, numero);
    scheda.impostaByte(Campo::Data, data);
    scheda.impostaTesto(Campo::Editore, QStringLiteral("Bonelli"));
    const QString riga = RigaRiepilogo(scheda);
    QCOMPARE(riga, attesa);
    // The fixed part is 55 + 30 + 20 field characters plus labels of 10, 10 and 8 characters, 133
    // in all, so only the date changes the length.
    QCOMPARE(riga.size(), 133 + scheda.testo(Campo::Data).size());
}

// The rows fix the order. Only a–z are folded to A–Z, and every other character compares by its
// UTF-16 code, so "_" follows B and È follows Z. A line that begins another comes first. Digits
// are compared one by one, so "10" precedes "9", and a blank precedes any letter, so "Tex B"
// precedes "TexA".
void TstElenco::ordine_data()
{
    QTest::addColumn<QStringList>("righe");
    QTest::addColumn<QStringList>("attese");

    QTest::newRow("a–z counted as A–Z, then by code")
        << QStringList{"b", "A", "_", "a", "B"} << QStringList{"A", "a", "b", "B", "_"};
    QTest::newRow("a beginning comes first")
        << QStringList{"Texas", "Tex ", "Tex"} << QStringList{"Tex", "Tex ", "Texas"};
    QTest::newRow("zagor with Zagor") << QStringList{"Zagor 2", "Tex", "zagor 1", "Zagor 1"}
                                      << QStringList{"Tex", "zagor 1", "Zagor 1", "Zagor 2"};
    QTest::newRow("accented letters not folded, after Z")
        << QStringList{"È", "e", "Z", "è", "E"} << QStringList{"e", "E", "Z", "È", "è"};
    QTest::newRow("by code past ASCII")
        << QStringList{"ﬁ", "€", "~", "{", "ÿ"} << QStringList{"{", "~", "ÿ", "€", "ﬁ"};
    QTest::newRow("short lines and the empty one")
        << QStringList{"ab", "", "A", "Ab", "abc", "a"} << QStringList{"", "A", "a", "ab", "Ab", "abc"};
    // A trailing NUL still makes the line longer, so it sorts after plain "A", while "@" sorts
    // before A by code.
    QTest::newRow("NUL after a beginning") << QStringList{QString::fromUtf16(u"A\0", 2), "A", "@"}
                                           << QStringList{"@", "A", QString::fromUtf16(u"A\0", 2)};
    QTest::newRow("digits one by one") << QStringList{"9", "10", "A"} << QStringList{"10", "9", "A"};
    QTest::newRow("blank before letters") << QStringList{"TexA", "Tex B"} << QStringList{"Tex B", "TexA"};
}

void TstElenco::ordine()
{
    QFETCH(QStringList, righe);
    QFETCH(QStringList, attese);
    QList<VoceRiepilogo> voci = Voci(righe);
    OrdinaRiepilogo(voci);
    QCOMPARE(Righe(voci), attese);
}

// Real lines pad titles with blanks to 55 characters, so a short title puts a blank against the
// longer title's next letter and sorts first. Two cards with the same title are then ordered by
// the author further along the line.
void TstElenco::ordineDelleRighe()
{
    // On real lines a padded "Tex" comes before "Tex Willer".
    auto riga = [](const char* titolo, const char* autore) {
        TSchedaFumetto scheda;
        scheda.impostaTesto(Campo::Titolo, QString::fromUtf8(titolo));
        scheda.impostaTesto(Campo::Autore, QString::fromUtf8(autore));
        return RigaRiepilogo(scheda);
    };
    const QString texWiller = riga("Tex Willer", "Bonelli"), tex = riga("Tex", "Nizzi"),
                  zagor = riga("zagor", "Nolitta"), texBonelli = riga("Tex", "Bonelli");
    QList<VoceRiepilogo> voci = Voci({texWiller, zagor, tex, texBonelli});
    OrdinaRiepilogo(voci);
    QCOMPARE(Righe(voci), (QStringList{texBonelli, tex, texWiller, zagor}));
}

// Sorting with std::stable_sort and the reference comparator must give the same order as
// OrdinaRiepilogo over 3000 random lines of up to 7 characters. Comparing positions rather than
// lines also checks that equal lines keep their input order.
void TstElenco::ordineUgualeAlConfrontoCarattere()
{
    // The order written out one character at a time, against many short random
    // lines that share beginnings, differ in case, hold accents and NULs.
    auto piega = [](QChar c) {
        return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? c.unicode() - 32 : c.unicode();
    };
    auto precede = [&piega](const VoceRiepilogo& a, const VoceRiepilogo& b) {
        for (qsizetype i = 0; i < std::min(a.riga.size(), b.riga.size()); ++i) {
            if (piega(a.riga[i]) != piega(b.riga[i]))
                return piega(a.riga[i]) < piega(b.riga[i]);
        }
        return a.riga.size() < b.riga.size();
    };
    const QString alfabeto = QStringLiteral("aAbB _~èÈ€ﬁ") + QChar(0);
    // The fixed seed makes the random lines identical on every run, so a failure can be
    // reproduced.
    std::mt19937 casuale(1952);
    QList<VoceRiepilogo> voci;
    for (int i = 1; i <= 3000; ++i) {
        QString riga;
        for (int n = std::uniform_int_distribution<int>(0, 7)(casuale); n > 0; --n)
            riga += alfabeto[std::uniform_int_distribution<qsizetype>(0, alfabeto.size() - 1)(casuale)];
        voci.append({riga, i});
    }
    QList<VoceRiepilogo> attese = voci;
    std::stable_sort(attese.begin(), attese.end(), precede);
    OrdinaRiepilogo(voci);
    QList<qint64> posizioni, posizioniAttese;
    for (qsizetype i = 0; i < voci.size(); ++i) {
        posizioni << voci[i].posizione;
        posizioniAttese << attese[i].posizione;
    }
    QCOMPARE(posizioni, posizioniAttese);
}

void TstElenco::righeUgualiTengonoLaPosizione()
{
    QList<VoceRiepilogo> voci = {{"Zagor", 1}, {"Tex", 2}, {"Zagor", 3}, {"tex", 4}, {"Tex", 5}};
    OrdinaRiepilogo(voci);
    QList<qint64> posizioni;
    for (const VoceRiepilogo& voce : voci)
        posizioni << voce.posizione;
    // Lines equal after folding keep their input order: "Tex" 2, "tex" 4 and "Tex" 5 stay in that
    // order before the two Zagor lines.
    QCOMPARE(posizioni, (QList<qint64>{2, 4, 5, 1, 3}));

    // Enough equal lines that a sort which is not stable would mix them up.
    const QStringList righe{"Zagor", "tex", "ZAGOR", "Tex", "TEX"};
    QList<VoceRiepilogo> molte;
    for (int i = 1; i <= 500; ++i)
        molte.append({righe[(i * 7) % righe.size()], i});
    OrdinaRiepilogo(molte);
    for (qsizetype i = 1; i < molte.size(); ++i) {
        const bool stessaSerie = molte[i].riga.toUpper() == molte[i - 1].riga.toUpper();
        QVERIFY(stessaSerie || molte[i].riga.toUpper() > molte[i - 1].riga.toUpper());
        QVERIFY(!stessaSerie || molte[i].posizione > molte[i - 1].posizione);
    }
}

void TstElenco::elencoCompattoComeLeRighe()
{
    // Random cards whose listed fields hold any byte, length bytes past the
    // width included, from an alphabet small enough that lines share long
    // beginnings and differ only in the case of a letter: the compact list
    // gives the lines and the order of the windows' lists.
    const QByteArray alfabeto("aAbBzZ \x01\x1f\x20\x7f\x80\x81\x9d\xa0\xc8\xe8\xff", 19);
    std::mt19937 casuale(2024);
    const Campo campi[] = {Campo::Titolo, Campo::Autore, Campo::Numero, Campo::Data};
    QList<VoceRiepilogo> voci;
    ElencoCompatto elenco;
    for (int posizione = 1; posizione <= 4000; ++posizione) {
        TSchedaFumetto scheda;
        for (const Campo campo : campi) {
            const DescrizioneCampo& d = TSchedaFumetto::descrizione(campo);
            // Every fiftieth card draws a length up to 255, past the field's width. Only
            // min(length, width) bytes are filled, so the stored length byte can exceed the bytes
            // written.
            const int lunghezza =
                std::uniform_int_distribution<int>(0, posizione % 50 == 0 ? 255 : 6)(casuale);
            // The length byte sits at the field's offset and the field's bytes follow it, written
            // here directly into dati().
            scheda.dati()[d.offset] = static_cast<std::uint8_t>(lunghezza);
            for (int i = 0; i < std::min(lunghezza, d.larghezza); ++i)
                scheda.dati()[d.offset + 1 + i] = static_cast<std::uint8_t>(
                    alfabeto[std::uniform_int_distribution<int>(0, alfabeto.size() - 1)(casuale)]);
        }
        voci.append({RigaRiepilogo(scheda), posizione});
        elenco.aggiungi(scheda, posizione);
    }
    // And one card with every byte in its title, wider than its column.
    TSchedaFumetto tutti;
    QByteArray byte(120, Qt::Uninitialized);
    for (int i = 0; i < byte.size(); ++i)
        byte[i] = static_cast<char>(255 - 2 * i);
    tutti.impostaByte(Campo::Titolo, byte);
    voci.append({RigaRiepilogo(tutti), 4001});
    elenco.aggiungi(tutti, 4001);

    // Both lists are sorted independently. Size, each line and each position must agree, which
    // also checks how equal lines are ordered.
    OrdinaRiepilogo(voci);
    elenco.ordina();
    QCOMPARE(elenco.size(), voci.size());
    for (qsizetype i = 0; i < voci.size(); ++i) {
        QCOMPARE(elenco.riga(i), voci[i].riga);
        QCOMPARE(elenco.posizione(i), voci[i].posizione);
    }
}

void TstElenco::modello()
{
    ModelloRiepilogo modello;
    QAbstractItemModelTester tester(&modello, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // impostaVoci and svuota must each emit exactly one modelReset and never rowsInserted.
    QSignalSpy azzeramenti(&modello, &QAbstractItemModel::modelReset);
    QSignalSpy inserimenti(&modello, &QAbstractItemModel::rowsInserted);
    QCOMPARE(modello.rowCount(), 0);

    modello.impostaVoci({{"Tex", 7}, {"Tex", 3}, {"Zagor", 1}});
    QCOMPARE(azzeramenti.size(), 1);
    QCOMPARE(inserimenti.size(), 0);
    QCOMPARE(modello.rowCount(), 3);
    // The list is flat, so an item has no children. Roles other than display and RuoloPosizione,
    // and an invalid index, give an empty QVariant.
    QCOMPARE(modello.rowCount(modello.index(0)), 0);
    QCOMPARE(modello.data(modello.index(1)).toString(), QStringLiteral("Tex"));
    QCOMPARE(modello.data(modello.index(1), ModelloRiepilogo::RuoloPosizione).toLongLong(), 3);
    QCOMPARE(modello.posizione(0), 7);
    QCOMPARE(modello.posizione(2), 1);
    QVERIFY(!modello.data(modello.index(1), Qt::DecorationRole).isValid());
    QVERIFY(!modello.data(QModelIndex()).isValid());
    QCOMPARE(modello.voci().size(), 3);

    modello.svuota();
    QCOMPARE(azzeramenti.size(), 2);
    QCOMPARE(modello.rowCount(), 0);

    QList<VoceRiepilogo> molte;
    for (int i = 1; i <= 5000; ++i)
        molte.append({QStringLiteral("Albo %1").arg(i), i});
    // Five thousand rows still go in with a single reset.
    modello.impostaVoci(molte);
    QCOMPARE(azzeramenti.size(), 3);
    QCOMPARE(modello.rowCount(), 5000);
    QCOMPARE(modello.data(modello.index(4999)).toString(), QStringLiteral("Albo 5000"));
}

// The rows fix the search rules. A new text starts at the first row and tests it too; repeating
// the same text continues after the selection and wraps around. When nothing is found, a valid
// selection is kept, otherwise the first row is selected. Only ASCII letters are case-folded. The
// text is not trimmed, an empty text is never found, and the whole line is searched.
void TstElenco::trova_data()
{
    // Each row clicks Trova with the texts in order, on the same list.
    QTest::addColumn<QStringList>("righe");
    QTest::addColumn<int>("selezionata"); // -1: none
    QTest::addColumn<QStringList>("testi");
    QTest::addColumn<QString>("esiti"); // T found, N not found, one per click
    QTest::addColumn<QList<int>>("selezioni");

    const QStringList serie{"Tex 1", "Zagor", "Tex 2", "Dylan Dog"};
    QTest::newRow("new text from the top") << serie << 3 << QStringList{"tex"} << "T" << QList<int>{0};
    QTest::newRow("new text tests the first row first")
        << serie << 0 << QStringList{"tex"} << "T" << QList<int>{0};
    QTest::newRow("same text goes on and wraps")
        << serie << -1 << QStringList{"tex", "tex", "tex"} << "TTT" << QList<int>{0, 2, 0};
    QTest::newRow("same text after a capital one")
        << serie << -1 << QStringList{"TEX", "tex", "Tex"} << "TTT" << QList<int>{0, 2, 0};
    QTest::newRow("another text starts again")
        << serie << -1 << QStringList{"tex", "tex", "dylan", "tex"} << "TTTT" << QList<int>{0, 2, 3, 0};
    QTest::newRow("only the selected row holds it")
        << serie << -1 << QStringList{"zagor", "zagor", "zagor"} << "TTT" << QList<int>{1, 1, 1};
    QTest::newRow("not found keeps the selection")
        << serie << 2 << QStringList{"dampyr", "dampyr"} << "NN" << QList<int>{2, 2};
    QTest::newRow("not found selects the first when none")
        << serie << -1 << QStringList{"dampyr"} << "N" << QList<int>{0};
    QTest::newRow("selection past the end counts as none")
        << serie << 9 << QStringList{"dampyr"} << "N" << QList<int>{0};
    QTest::newRow("empty text never found") << serie << 1 << QStringList{"", ""} << "NN" << QList<int>{1, 1};
    QTest::newRow("text not trimmed")
        << QStringList{"Tex", "Tex Willer"} << -1 << QStringList{"tex "} << "T" << QList<int>{1};
    QTest::newRow("blank-only text looked for")
        << QStringList{"Tex", "Tex Willer"} << -1 << QStringList{" "} << "T" << QList<int>{1};
    QTest::newRow("È is not è") << QStringList{"Martin Mystère"} << -1 << QStringList{"MYSTÈRE", "mystère"}
                                << "NT" << QList<int>{0, 0};
    QTest::newRow("searching the whole line") << QStringList{"Tex  Autore: Bonelli", "Zagor  Autore: Nolitta"}
                                              << -1 << QStringList{"autore: n"} << "T" << QList<int>{1};
}

// selezionata is passed by reference and updated by every call. Whether the next call counts as
// the same text depends on the last text that trova keeps between calls.
void TstElenco::trova()
{
    QFETCH(QStringList, righe);
    QFETCH(int, selezionata);
    QFETCH(QStringList, testi);
    QFETCH(QString, esiti);
    QFETCH(QList<int>, selezioni);

    const QList<VoceRiepilogo> voci = Voci(righe);
    TrovaNelRiepilogo trova;
    for (qsizetype i = 0; i < testi.size(); ++i) {
        const TrovaNelRiepilogo::Esito esito = trova.trova(voci, selezionata, testi[i]);
        QCOMPARE(esito, esiti[i] == QLatin1Char('T') ? TrovaNelRiepilogo::Esito::Trovata
                                                     : TrovaNelRiepilogo::Esito::NonTrovata);
        QCOMPARE(selezionata, selezioni[i]);
    }
}

// ultimoTesto holds the text with only A–Z lowered, blanks kept, and an empty text clears it.
void TstElenco::ultimoTestoSempreTenuto()
{
    const QList<VoceRiepilogo> voci = Voci({"Tex", "Zagor"});
    TrovaNelRiepilogo trova;
    int selezionata = -1;
    trova.trova(voci, selezionata, QStringLiteral("ZAG"));
    QCOMPARE(trova.ultimoTesto(), QStringLiteral("zag"));
    trova.trova(voci, selezionata, QStringLiteral(" MYSTÈRE "));
    QCOMPARE(trova.ultimoTesto(), QStringLiteral(" mystÈre "));
    trova.trova(voci, selezionata, QString());
    QCOMPARE(trova.ultimoTesto(), QString());
}

// An empty list returns ElencoVuoto and leaves both the selection and the last text, "zagor" from
// the call before, unchanged.
void TstElenco::trovaInElencoVuoto()
{
    TrovaNelRiepilogo trova;
    int selezionata = 0;
    QCOMPARE(trova.trova(Voci({"Tex"}), selezionata, QStringLiteral("Zagor")),
             TrovaNelRiepilogo::Esito::NonTrovata);
    selezionata = -1;
    QCOMPARE(trova.trova({}, selezionata, QStringLiteral("Tex")), TrovaNelRiepilogo::Esito::ElencoVuoto);
    QCOMPARE(selezionata, -1);
    QCOMPARE(trova.ultimoTesto(), QStringLiteral("zagor"));
    QCOMPARE(TrovaNelRiepilogo::MessaggioElencoVuoto(),
             QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

// azzera clears the last text, so the next "tex" counts as new and selects row 0 again, and only
// the click after it moves on to row 1.
void TstElenco::trovaAzzerato()
{
    // A window shown again starts from the top with the same text.
    const QList<VoceRiepilogo> voci = Voci({"Tex 1", "Tex 2"});
    TrovaNelRiepilogo trova;
    int selezionata = -1;
    trova.trova(voci, selezionata, QStringLiteral("tex"));
    QCOMPARE(selezionata, 0);
    trova.azzera();
    QCOMPARE(trova.ultimoTesto(), QString());
    trova.trova(voci, selezionata, QStringLiteral("tex"));
    QCOMPARE(selezionata, 0);
    trova.trova(voci, selezionata, QStringLiteral("tex"));
    QCOMPARE(selezionata, 1);
}

QTEST_GUILESS_MAIN(TstElenco)
#include "tst_elenco.moc"
