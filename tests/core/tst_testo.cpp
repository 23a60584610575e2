#include "storage/TSchedaFumetto.h"
#include "storage/Testo.h"

#include <QTest>

class TstTesto : public QObject
{
    Q_OBJECT

private slots:
    void rifila_data();
    void rifila();
    void testoInCampo_data();
    void testoInCampo();
    void windows1252InAndataERitorno();
    void campoInTesto_data();
    void campoInTesto();
    void mancanteSiEcodificatoCome0xEC();
};

void TstTesto::rifila_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("blanks") << "  Tex  "
                            << "Tex";
    QTest::newRow("controls") << QString("\t\r\n\x01Tex\x7f\x1f") << QString("Tex\x7f");
    QTest::newRow("inner kept") << " Tex  Willer "
                                << "Tex  Willer";
    QTest::newRow("only blanks") << " \t "
                                 << "";
    QTest::newRow("no-break space kept") << QString::fromUtf8("\u00a0Tex") << QString::fromUtf8("\u00a0Tex");
}

void TstTesto::rifila()
{
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QCOMPARE(Rifila(testo), atteso);
}

void TstTesto::testoInCampo_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<QByteArray>("atteso");
    QTest::newRow("trimmed") << "  Tex  " << 120 << QByteArray("Tex");
    QTest::newRow("accents") << QString::fromUtf8("Città è") << 50 << QByteArray("Citt\xe0 \xe8");
    QTest::newRow("euro and quotes") << QString::fromUtf8("€ “x” …") << 50
                                     << QByteArray("\x80 \x93x\x94 \x85");
    QTest::newRow("not in code page") << QString::fromUtf8("Ω漫") << 50 << QByteArray("??");
    QTest::newRow("outside basic plane is one char") << QString::fromUtf8("a😀b") << 50 << QByteArray("a?b");
    QTest::newRow("C1 control not held") << QString(QChar(0x0085)) + "x" << 50 << QByteArray("?x");
    QTest::newRow("cut to width") << QString(121, 'a') << 120 << QByteArray(120, 'a');
    QTest::newRow("cut after conversion") << QString::fromUtf8("èèè") << 2 << QByteArray("\xe8\xe8");
    QTest::newRow("empty") << "" << 20 << QByteArray();
}

void TstTesto::testoInCampo()
{
    QFETCH(QString, testo);
    QFETCH(int, larghezza);
    QFETCH(QByteArray, atteso);
    QCOMPARE(TestoInCampo(testo, larghezza), atteso);
}

void TstTesto::windows1252InAndataERitorno()
{
    // Every byte the code page defines decodes to one character that encodes
    // back to the same byte; the five undefined ones survive as C1 controls.
    for (int byte = 1; byte < 256; ++byte) {
        const QChar carattere(DaWindows1252(static_cast<std::uint8_t>(byte)));
        QCOMPARE(InWindows1252(QString(carattere)), QByteArray(1, static_cast<char>(byte)));
    }
    QCOMPARE(DaWindows1252(0x80), u'\u20ac');
    QCOMPARE(DaWindows1252(0x8a), u'\u0160');
    QCOMPARE(DaWindows1252(0x9f), u'\u0178');
    QCOMPARE(DaWindows1252(0x81), u'\u0081');
}

void TstTesto::campoInTesto_data()
{
    QTest::addColumn<QByteArray>("campo"); // length byte, then the bytes
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("plain") << QByteArray("\x03Texzzz") << 6 << "Tex";
    QTest::newRow("bytes after length ignored") << QByteArray("\x02TeX") << 3 << "Te";
    QTest::newRow("length above width") << QByteArray("\xffTex Willer") << 10 << "Tex Willer";
    QTest::newRow("stored blanks trimmed") << QByteArray("\x05 Tex ") << 5 << "Tex";
    QTest::newRow("code page") << QByteArray("\x03\x80\xe8\x9c") << 3 << QString::fromUtf8("€èœ");
    QTest::newRow("empty") << QByteArray("\x00xx", 3) << 2 << "";
}

void TstTesto::campoInTesto()
{
    QFETCH(QByteArray, campo);
    QFETCH(int, larghezza);
    QFETCH(QString, atteso);
    campo.resize(larghezza + 1, 'z');
    QCOMPARE(CampoInTesto(reinterpret_cast<const std::uint8_t*>(campo.constData()), larghezza), atteso);
}

void TstTesto::mancanteSiEcodificatoCome0xEC()
{
    QCOMPARE(TestoInCampo(TSchedaFumetto::Si, 2), QByteArray("S\xec"));
    QCOMPARE(TestoInCampo(TSchedaFumetto::No, 2), QByteArray("No"));
}

QTEST_GUILESS_MAIN(TstTesto)
#include "tst_testo.moc"
