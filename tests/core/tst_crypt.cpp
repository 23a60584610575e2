/*
 * Checks the password cipher in Crypt. CifraPassword turns each character into two upper-case hex
 * digits, and DecifraPassword reads them back in pairs, both with a given set of keys. The
 * data-driven rows pin exact digits under the fixed keys Prova. The round-trip test uses the
 * build's keys, so it can only check shape and reversibility. Malformed pairs must raise
 * ErroreAccesso.
 */
#include "core/access/Crypt.h"
#include "core/access/ErroreAccesso.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Fixed keys, so the expected digits do not depend on the build settings;
// they were worked out by hand from the cipher's steps.
const Crypt::Chiavi Prova{0x1234, 0x5678, 0x9ABC};

} // namespace

class TstCrypt : public QObject
{
    Q_OBJECT

private slots:
    void cifra_data();
    void cifra();
    void decifra_data();
    void decifra();
    void coppiaNonEsadecimale_data();
    void coppiaNonEsadecimale();
    void andataERitornoConLeChiaviDelProgramma();
    void chiaviDalleImpostazioniDiCompilazione();
};

// The output is always twice the input's length, so the 7 characters of "FUMETTI" give 14 digits
// and the empty string gives none.
void TstCrypt::cifra_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("word") << "FUMETTI"
                          << "54AF850C1EB85E";
    QTest::newRow("one character") << "A"
                                   << "53";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("accented, code below 256") << QString::fromUtf8("CITTÀ") << "51BE054B84";
    // Only the low byte of each character is enciphered, so a character above 255 gets a single
    // pair of digits and cannot be recovered exactly.
    QTest::newRow("code above 255 taken modulo 256") << QString::fromUtf8("€") << "BE";
    QTest::newRow("blanks are characters too") << " X "
                                               << "3226EA";
}

void TstCrypt::cifra()
{
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QCOMPARE(Crypt::CifraPassword(testo, Prova), atteso);
}

// Digits are read case-insensitively and only in whole pairs. A lone trailing digit is dropped
// without being checked, so "54Z" yields one character and "5" yields none.
void TstCrypt::decifra_data()
{
    QTest::addColumn<QString>("esadecimale");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("2n digits give n characters") << "54AF850C1EB85E"
                                                 << "FUMETTI";
    QTest::newRow("lower case digits") << "54af850c1eb85e"
                                       << "FUMETTI";
    QTest::newRow("mixed case digits") << "54aF850C1eB85e"
                                       << "FUMETTI";
    QTest::newRow("odd last digit ignored") << "54AF8"
                                            << "FU";
    QTest::newRow("odd last digit ignored even if not hex") << "54Z"
                                                            << "F";
    QTest::newRow("one digit") << "5"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("accented") << "51BE054B84" << QString::fromUtf8("CITTÀ");
    // Because only the low byte was kept, deciphering the euro's digits gives QChar 0xAC rather
    // than the euro.
    QTest::newRow("euro comes back as its low byte") << "BE" << QString(QChar(0xAC));
}

void TstCrypt::decifra()
{
    QFETCH(QString, esadecimale);
    QFETCH(QString, atteso);
    QCOMPARE(Crypt::DecifraPassword(esadecimale, Prova), atteso);
}

// Every row holds a complete pair that is not two plain ASCII hex digits: a letter past F, a
// blank, a sign, a prefix, full-width digits, or a bad last pair after good ones.
void TstCrypt::coppiaNonEsadecimale_data()
{
    QTest::addColumn<QString>("esadecimale");
    QTest::newRow("letter past F") << "54G0";
    QTest::newRow("blank inside") << "54 A";
    QTest::newRow("sign") << "+1";
    QTest::newRow("prefix") << "0x12";
    QTest::newRow("full-width digit") << QString::fromUtf8("５４");
    QTest::newRow("last pair") << "54AF850C1EB8ZZ";
}

void TstCrypt::coppiaNonEsadecimale()
{
    QFETCH(QString, esadecimale);
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, Crypt::DecifraPassword(esadecimale, Prova));
}

// The inputs stay below code 256 so the round trip is exact; both upper- and lower-case digits
// must decipher back to the text.
void TstCrypt::andataERitornoConLeChiaviDelProgramma()
{
    const QRegularExpression cifreMaiuscole(QStringLiteral("^([0-9A-F]{2})*$"));
    const QString testi[] = {QStringLiteral("FUMETTI"), QStringLiteral("TEX WILLER 1948"),
                             QString::fromUtf8("ÀÈÌÒÙ ÿ"), QString(255, QLatin1Char('Z')), QString()};
    for (const QString& testo : testi) {
        const QString cifrato = Crypt::CifraPassword(testo);
        QCOMPARE(cifrato.size(), testo.size() * 2);
        QVERIFY2(cifreMaiuscole.match(cifrato).hasMatch(), qPrintable(cifrato));
        QCOMPARE(Crypt::DecifraPassword(cifrato), testo);
        QCOMPARE(Crypt::DecifraPassword(cifrato.toLower()), testo);
    }
}

// The keys must equal the compile definitions exactly, compared as ints.
void TstCrypt::chiaviDalleImpostazioniDiCompilazione()
{
    const Crypt::Chiavi chiavi = Crypt::chiaviProgramma();
    QCOMPARE(int(chiavi.inizio), ALBOGRAFO_CIFRA_INIZIO);
    QCOMPARE(int(chiavi.moltiplicatore), ALBOGRAFO_CIFRA_MOLTIPLICATORE);
    QCOMPARE(int(chiavi.addendo), ALBOGRAFO_CIFRA_ADDENDO);
}

QTEST_GUILESS_MAIN(TstCrypt)
#include "tst_crypt.moc"
