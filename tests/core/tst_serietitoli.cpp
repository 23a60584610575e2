/*
 * Tests SerieTitoli, which groups titles into series by a key from the static chiave. Through
 * aggiungi it builds a collection from Windows-1252 bytes, returning each title's series index,
 * counting cards per series and keeping a display spelling for each.
 */
#include "core/search/SerieTitoli.h"
#include "core/storage/Testo.h"

#include <QTest>

class TstSerieTitoli : public QObject
{
    Q_OBJECT

private slots:
    void chiave_data();
    void chiave();
    void grafie();
};

void TstSerieTitoli::chiave_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("stessa");

    // The key ignores case and outer blanks and folds ß to ss, including the capitals Windows-1252
    // has beyond Latin-1. Accents and inner blanks still make titles differ.
    QTest::newRow("capitals") << "MARTIN MYSTÈRE"
                              << "Martin Mystère" << true;
    QTest::newRow("blanks around") << "martin mystère "
                                   << "  Martin Mystère" << true;
    QTest::newRow("ß spelled out") << "Straße"
                                   << "STRASSE" << true;
    QTest::newRow("Windows-1252 capitals beyond Latin-1") << "ŒUVRES ŸVES"
                                                          << "œuvres ÿves" << true;
    QTest::newRow("accents are not dropped") << "Tèx"
                                             << "Tex" << false;
    QTest::newRow("inner blanks count") << "Tex  Willer"
                                        << "Tex Willer" << false;
}

void TstSerieTitoli::chiave()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, stessa);
    QCOMPARE(SerieTitoli::chiave(a) == SerieTitoli::chiave(b), stessa);
    // Cards store Windows-1252: the bytes fall into the same series the texts do.
    SerieTitoli serie;
    // The first title opens series 0; the second joins it or opens series 1. The stored key must
    // equal the one computed from the text, so the byte path and the text path agree.
    QCOMPARE(serie.aggiungi(InWindows1252(Rifila(a))), 0);
    QCOMPARE(serie.aggiungi(InWindows1252(Rifila(b))), stessa ? 0 : 1);
    QCOMPARE(serie.chiave(0), SerieTitoli::chiave(a));
}

void TstSerieTitoli::grafie()
{
    SerieTitoli serie;
    // Nine titles make three series, numbered in order of first appearance: zagor with 5 cards,
    // tex with 3, Dylan Dog with 1.
    for (const char* titolo : {"zagor", "Tex", "Zagor", "TEX", "ZAGOR", "ZAGOR", "Zagor", "TEX", "Dylan Dog"})
        serie.aggiungi(InWindows1252(QString::fromUtf8(titolo)));
    QCOMPARE(serie.size(), 3);
    QCOMPARE(serie.schede(0), 5);
    QCOMPARE(serie.schede(1), 3);
    QCOMPARE(serie.schede(2), 1);
    // The key is the folded form, not any spelling that was added.
    QCOMPARE(serie.chiave(1), QStringLiteral("tex"));
    // Zagor and ZAGOR have two cards each: Zagor came first.
    QCOMPARE(serie.titoli(), (QStringList{"Zagor", "TEX", "Dylan Dog"}));
}

QTEST_GUILESS_MAIN(TstSerieTitoli)
#include "tst_serietitoli.moc"
