/*
 * Checks that FormatoNumero::leggi accepts number-format codes of the kind a spreadsheet workbook
 * stores, and that testo then writes a value with a dot for thousands and a comma for decimals.
 * testo and its table cover symbols, escapes, rounding, sign handling and the sections split by
 * semicolons. nonLetti lists codes for which leggi must give no value. incorporati feeds leggi the
 * code that codiceIncorporato returns for a built-in format number. A row expecting an empty
 * string means that no code was read.
 */
#include "core/collections/FormatoNumero.h"

#include <QTest>

class TstFormatoNumero : public QObject
{
    Q_OBJECT

private slots:
    void testo_data();
    void testo();
    void nonLetti_data();
    void nonLetti();
    void incorporati_data();
    void incorporati();
};

void TstFormatoNumero::testo_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("atteso");
    // The codes as LibreOffice and Excel write them in a workbook.
    QTest::newRow("lire, simbolo prima") << "[$₤-410]\\ #,##0" << 1500.0 << "₤ 1.500";
    QTest::newRow("lire senza barra") << "[$₤-410] #,##0" << 1500.0 << "₤ 1.500";
    // With no decimal places, 1499.6 is rounded to 1500 before grouping, so the thousands dot
    // still appears.
    QTest::newRow("lire arrotondate") << "[$₤-410]\\ #,##0" << 1499.6 << "₤ 1.500";
    QTest::newRow("euro, simbolo dopo") << "#,##0.00\\ [$€-410]" << 3.5 << "3,50 €";
    // With no language suffix inside the brackets, the symbol sits directly against the digits
    // with no blank.
    QTest::newRow("euro senza lingua") << "[$€]#,##0.00" << 3.5 << "€3,50";
    QTest::newRow("euro non tra parentesi") << "#,##0.00 €" << 1234.5 << "1.234,50 €";
    QTest::newRow("migliaia e decimali") << "#,##0.00" << 1234.5 << "1.234,50";
    QTest::newRow("milioni") << "#,##0" << 1234567.0 << "1.234.567";
    QTest::newRow("sotto il migliaio") << "#,##0" << 999.0 << "999";
    QTest::newRow("zero") << "#,##0.00" << 0.0 << "0,00";
    QTest::newRow("due decimali senza migliaia") << "0.00" << 1234.567 << "1234,57";
    QTest::newRow("cifre intere obbligatorie") << "000" << 7.0 << "007";
    QTest::newRow("decimali facoltativi") << "0.0#" << 2.5 << "2,5";
    QTest::newRow("decimali facoltativi usati") << "0.0#" << 2.25 << "2,25";
    // '#' before the point asks for no integer digit, so 0.5 loses its leading zero and the text
    // starts at the comma.
    QTest::newRow("nessuna cifra intera") << "#.00" << 0.5 << ",50";
    // The value is multiplied by 100 before rounding: 0.125 becomes 12.5, which is shown as 13.
    QTest::newRow("percento") << "0%" << 0.125 << "13%";
    QTest::newRow("percento con decimali") << "0.00%" << 0.125 << "12,50%";
    QTest::newRow("testo tra virgolette") << "0\" pagine\"" << 96.0 << "96 pagine";
    QTest::newRow("lettera con la barra") << "\\L\\.\\ #,##0" << 1500.0 << "L. 1.500";
    // "_)" leaves room as wide as ')', which shows as one trailing blank. A positive value uses
    // only the first section.
    QTest::newRow("spazio di _)") << "#,##0_);(#,##0)" << 12.0 << "12 ";
    // The blank after '*' is the fill character. With no width to fill, nothing is added.
    QTest::newRow("riempimento di *") << "* #,##0" << 12.0 << "12";
    QTest::newRow("negativo con una sezione") << "#,##0.00" << -1234.5 << "-1.234,50";
    // With a single section, the minus goes in front of the whole text, symbol included.
    QTest::newRow("negativo in lire") << "[$₤-410]\\ #,##0" << -1500.0 << "-₤ 1.500";
    // 2.675 is not held exactly in a double, yet the row still expects 2,68.
    QTest::newRow("arrotondamento della metà") << "0.00" << 2.675 << "2,68";
    // Rounding 999.999 to two places carries into the integer part, which then needs its first
    // thousands dot.
    QTest::newRow("riporto fino alle migliaia") << "#,##0.00" << 999.999 << "1.000,00";
    QTest::newRow("piccolissimo") << "0.00" << 0.004 << "0,00";
    QTest::newRow("mezzo centesimo") << "0.00" << 0.005 << "0,01";
    // The negative section writes its own escaped minus. The colour tag adds no text.
    QTest::newRow("sezione rossa dei negativi") << "#,##0.00;[RED]\\-#,##0.00" << -1234.5 << "-1.234,50";
    QTest::newRow("sezione rossa, positivo") << "#,##0.00;[RED]\\-#,##0.00" << 1234.5 << "1.234,50";
    QTest::newRow("negativo tra parentesi") << "#,##0.00;[Red](#,##0.00)" << -3.5 << "(3,50)";
    // With two sections, zero takes the first one, so no parentheses appear.
    QTest::newRow("zero con due sezioni") << "0.00;(0.00)" << 0.0 << "0,00";
    QTest::newRow("sezione dello zero") << "0.00;(0.00);\"gratis\"" << 0.0 << "gratis";
    // A number never uses the fourth section, which is for text, so 5 goes through the first
    // section.
    QTest::newRow("quarta sezione, per il testo") << "0;-0;0;@" << 5.0 << "5";
    QTest::newRow("colore numerato") << "[Color10]0.0" << 1.25 << "1,3";
    // A semicolon inside quotes is literal text and does not start a new section.
    QTest::newRow("punto e virgola tra virgolette") << "0\";\"" << 1.0 << "1;";
}

void TstFormatoNumero::testo()
{
    QFETCH(QString, codice);
    QFETCH(double, valore);
    QFETCH(QString, atteso);
    const std::optional<FormatoNumero> formato = FormatoNumero::leggi(codice);
    // testo is called only after leggi has produced a format.
    QVERIFY(formato);
    QCOMPARE(formato->testo(valore), atteso);
}

void TstFormatoNumero::nonLetti_data()
{
    QTest::addColumn<QString>("codice");
    // General is the reader's own; the rest are formats this does not read,
    // whose numbers the reader then shows as General does.
    QTest::newRow("General") << "General";
    QTest::newRow("vuoto") << "";
    QTest::newRow("General in minuscolo") << "general";
    QTest::newRow("esponente") << "0.00E+00";
    QTest::newRow("frazione") << "# ?/?";
    QTest::newRow("ora") << "h:mm";
    QTest::newRow("condizione") << "[>100]0;0.00";
    QTest::newRow("migliaia divise") << "#,##0,";
    QTest::newRow("testo tra le cifre") << "0\" e \"0";
    QTest::newRow("solo testo") << "\"niente\"";
    QTest::newRow("solo testo, @") << "@";
    QTest::newRow("virgolette aperte") << "0\" pagine";
    QTest::newRow("parentesi aperta") << "[$€-410 0";
    QTest::newRow("due punti decimali") << "0.0.0";
    QTest::newRow("lettera nuda") << "0 L";
    // A decimal part of 255 zeros makes the code longer than the reader accepts.
    QTest::newRow("più lungo di quanto un foglio scriva") << "0." + QString(255, u'0');
}

void TstFormatoNumero::nonLetti()
{
    QFETCH(QString, codice);
    QVERIFY(!FormatoNumero::leggi(codice));
}

void TstFormatoNumero::incorporati_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("atteso");
    // Built-in format 1 has no decimals, so 2.5 is shown as 3.
    QTest::newRow("1") << 1 << 2.5 << "3";
    QTest::newRow("2") << 2 << 2.5 << "2,50";
    QTest::newRow("3") << 3 << 1500.0 << "1.500";
    QTest::newRow("4") << 4 << 1500.0 << "1.500,00";
    QTest::newRow("9") << 9 << 0.5 << "50%";
    QTest::newRow("10") << 10 << 0.5 << "50,00%";
    QTest::newRow("37 negativo") << 37 << -1500.0 << "(1.500)";
    // Format 38 leaves a trailing blank on positives, where a negative would close its
    // parenthesis.
    QTest::newRow("38 positivo") << 38 << 1500.0 << "1.500 ";
    QTest::newRow("39 negativo") << 39 << -2.5 << "(2,50)";
    QTest::newRow("40 negativo") << 40 << -2.5 << "(2,50)";
    // General, and those written as the reader's country writes them.
    QTest::newRow("0") << 0 << 1.5 << "";
    QTest::newRow("5 valuta del paese") << 5 << 1.5 << "";
    QTest::newRow("11 esponente") << 11 << 1.5 << "";
    QTest::newRow("14 data") << 14 << 1.5 << "";
    QTest::newRow("49 testo") << 49 << 1.5 << "";
}

void TstFormatoNumero::incorporati()
{
    QFETCH(int, numero);
    QFETCH(double, valore);
    QFETCH(QString, atteso);
    const std::optional<FormatoNumero> formato =
        FormatoNumero::leggi(FormatoNumero::codiceIncorporato(numero));
    // When leggi gives nothing, the comparison is made against an empty string. This is why the
    // rows for General and for the country-dependent formats expect "".
    QCOMPARE(formato ? formato->testo(valore) : QString(), atteso);
}

QTEST_GUILESS_MAIN(TstFormatoNumero)
#include "tst_formatonumero.moc"
