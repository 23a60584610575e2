/*
 * Tests the text helpers that move between QString and the Windows-1252 bytes cards store. Rifila
 * trims ends. TestoInCampo encodes and clips to a field width, and CampoInTesto decodes a
 * length-prefixed field. DaWindows1252, ByteWindows1252, InWindows1252 and ScriviUtf8 map between
 * bytes and characters, and InterruzioniNormali makes line breaks uniform. The byte table is
 * checked both ways through every route, so a mapping cannot be right one way only.
 */
#include "core/storage/TSchedaFumetto.h"
#include "core/storage/Testo.h"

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
    void tabellaWindows1252_data();
    void tabellaWindows1252();
    void senzaByte_data();
    void senzaByte();
    void campoInTesto_data();
    void campoInTesto();
    void mancanteSiEcodificatoCome0xEC();
    void interruzioniNormali_data();
    void interruzioniNormali();
};

void TstTesto::rifila_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    // Trimming removes blanks and control codes up to the space at both ends only. DEL and the
    // no-break space stay, so "Tex\x7f\x1f" loses only the trailing \x1f.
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
    // Text is trimmed and then encoded, with one '?' per character outside the code page. This
    // holds even for a character outside the basic plane, which QString holds as two units. The
    // lira sign is written as the pound byte, and a C1 control like U+0085 becomes '?'.
    QTest::newRow("trimmed") << "  Tex  " << 120 << QByteArray("Tex");
    QTest::newRow("accents") << QString::fromUtf8("Città è") << 50 << QByteArray("Citt\xe0 \xe8");
    QTest::newRow("euro and quotes") << QString::fromUtf8("€ “x” …") << 50
                                     << QByteArray("\x80 \x93x\x94 \x85");
    QTest::newRow("not in code page") << QString::fromUtf8("Ω漫") << 50 << QByteArray("??");
    QTest::newRow("outside basic plane is one char") << QString::fromUtf8("a😀b") << 50 << QByteArray("a?b");
    QTest::newRow("lira sign as the pound sign")
        << QString::fromUtf8("₤ 1.500") << 20 << QByteArray("\xa3 1.500");
    QTest::newRow("C1 control not held") << QString(QChar(0x0085)) + "x" << 50 << QByteArray("?x");
    // The width cuts bytes after conversion: 121 characters give 120 bytes, and three accented
    // letters at width 2 give two bytes.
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
        // Each defined byte must map back to itself, and the five undefined bytes must come back
        // as their C1 controls.
        QCOMPARE(InWindows1252(QString(carattere)), QByteArray(1, static_cast<char>(byte)));
    }
}

void TstTesto::tabellaWindows1252_data()
{
    // Written out from the code page's published table (the Unicode
    // consortium's CP1252.TXT), not from the program's own: a round trip
    // alone would not notice two characters swapped both ways.
    struct Voce
    {
        std::uint8_t byte;
        char16_t carattere;
        const char* nome;
    };
    const Voce voci[] = {
        {0x80, 0x20AC, "EURO SIGN"},
        {0x81, 0x0081, "undefined: its C1 control"},
        {0x82, 0x201A, "SINGLE LOW-9 QUOTATION MARK"},
        {0x83, 0x0192, "LATIN SMALL LETTER F WITH HOOK"},
        {0x84, 0x201E, "DOUBLE LOW-9 QUOTATION MARK"},
        {0x85, 0x2026, "HORIZONTAL ELLIPSIS"},
        {0x86, 0x2020, "DAGGER"},
        {0x87, 0x2021, "DOUBLE DAGGER"},
        {0x88, 0x02C6, "MODIFIER LETTER CIRCUMFLEX ACCENT"},
        {0x89, 0x2030, "PER MILLE SIGN"},
        {0x8A, 0x0160, "LATIN CAPITAL LETTER S WITH CARON"},
        {0x8B, 0x2039, "SINGLE LEFT-POINTING ANGLE QUOTATION MARK"},
        {0x8C, 0x0152, "LATIN CAPITAL LIGATURE OE"},
        {0x8D, 0x008D, "undefined: its C1 control"},
        {0x8E, 0x017D, "LATIN CAPITAL LETTER Z WITH CARON"},
        {0x8F, 0x008F, "undefined: its C1 control"},
        {0x90, 0x0090, "undefined: its C1 control"},
        {0x91, 0x2018, "LEFT SINGLE QUOTATION MARK"},
        {0x92, 0x2019, "RIGHT SINGLE QUOTATION MARK, the Italian apostrophe"},
        {0x93, 0x201C, "LEFT DOUBLE QUOTATION MARK"},
        {0x94, 0x201D, "RIGHT DOUBLE QUOTATION MARK"},
        {0x95, 0x2022, "BULLET"},
        {0x96, 0x2013, "EN DASH"},
        {0x97, 0x2014, "EM DASH"},
        {0x98, 0x02DC, "SMALL TILDE"},
        {0x99, 0x2122, "TRADE MARK SIGN"},
        {0x9A, 0x0161, "LATIN SMALL LETTER S WITH CARON"},
        {0x9B, 0x203A, "SINGLE RIGHT-POINTING ANGLE QUOTATION MARK"},
        {0x9C, 0x0153, "LATIN SMALL LIGATURE OE"},
        {0x9D, 0x009D, "undefined: its C1 control"},
        {0x9E, 0x017E, "LATIN SMALL LETTER Z WITH CARON"},
        {0x9F, 0x0178, "LATIN CAPITAL LETTER Y WITH DIAERESIS"},
        // From 0xA0 on the code page is Latin-1; a sample of it, ends included.
        {0xA0, 0x00A0, "NO-BREAK SPACE"},
        {0xA9, 0x00A9, "COPYRIGHT SIGN"},
        {0xB0, 0x00B0, "DEGREE SIGN"},
        {0xBF, 0x00BF, "INVERTED QUESTION MARK"},
        {0xC0, 0x00C0, "LATIN CAPITAL LETTER A WITH GRAVE"},
        {0xC7, 0x00C7, "LATIN CAPITAL LETTER C WITH CEDILLA"},
        {0xD7, 0x00D7, "MULTIPLICATION SIGN"},
        {0xDF, 0x00DF, "LATIN SMALL LETTER SHARP S"},
        {0xE0, 0x00E0, "LATIN SMALL LETTER A WITH GRAVE"},
        {0xE8, 0x00E8, "LATIN SMALL LETTER E WITH GRAVE"},
        {0xE9, 0x00E9, "LATIN SMALL LETTER E WITH ACUTE"},
        {0xEC, 0x00EC, "LATIN SMALL LETTER I WITH GRAVE"},
        {0xF2, 0x00F2, "LATIN SMALL LETTER O WITH GRAVE"},
        {0xF7, 0x00F7, "DIVISION SIGN"},
        {0xF9, 0x00F9, "LATIN SMALL LETTER U WITH GRAVE"},
        {0xFF, 0x00FF, "LATIN SMALL LETTER Y WITH DIAERESIS"},
    };
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("carattere");
    // Row names combine the byte in hex with the character's name, so a failure names the entry.
    for (const Voce& v : voci)
        QTest::addRow("0x%02X %s", v.byte, v.nome) << int(v.byte) << int(v.carattere);
}

void TstTesto::tabellaWindows1252()
{
    QFETCH(int, byte);
    QFETCH(int, carattere);
    const char b = static_cast<char>(byte);
    const QString c(QChar(static_cast<char16_t>(carattere)));

    // Byte to character.
    QCOMPARE(int(DaWindows1252(static_cast<std::uint8_t>(byte))), carattere);
    // A field of length 3 holding the byte between two x's, so decoding must keep its neighbours
    // intact.
    const QByteArray campo = QByteArray("\x03x") + b + 'x';
    QCOMPARE(CampoInTesto(reinterpret_cast<const std::uint8_t*>(campo.constData()), 3), "x" + c + "x");
    // Three bytes suffice: every character in the table lies in the basic plane, which needs at
    // most three UTF-8 bytes. ScriviUtf8 returns the end of what it wrote.
    char utf8[3];
    const char* fine = ScriviUtf8(utf8, QByteArrayView(&b, 1));
    QCOMPARE(QByteArray(utf8, fine - utf8), c.toUtf8());

    // Character to byte.
    QCOMPARE(ByteWindows1252(static_cast<char32_t>(carattere)), std::optional<char>(b));
    QCOMPARE(InWindows1252(c), QByteArray(1, b));
    // Width 3 holds exactly the three encoded bytes, so nothing is cut.
    QCOMPARE(TestoInCampo("x" + c + "x", 3), QByteArray("x") + b + 'x');
}

void TstTesto::senzaByte_data()
{
    QTest::addColumn<int>("carattere");
    // C1 controls whose bytes the code page gives to other characters.
    QTest::newRow("U+0080") << 0x0080;
    QTest::newRow("U+0085") << 0x0085;
    QTest::newRow("U+0091") << 0x0091;
    QTest::newRow("U+0092") << 0x0092;
    QTest::newRow("U+009F") << 0x009F;
    // Close to characters the code page has.
    QTest::newRow("U+0100 LATIN CAPITAL LETTER A WITH MACRON") << 0x0100;
    QTest::newRow("U+201B SINGLE HIGH-REVERSED-9 QUOTATION MARK") << 0x201B;
    QTest::newRow("U+20AD KIP SIGN") << 0x20AD;
}

void TstTesto::senzaByte()
{
    QFETCH(int, carattere);
    QCOMPARE(ByteWindows1252(static_cast<char32_t>(carattere)), std::optional<char>());
    // Where ByteWindows1252 gives no byte, InWindows1252 writes a single '?'.
    QCOMPARE(InWindows1252(QString(QChar(static_cast<char16_t>(carattere)))), QByteArray("?"));
}

void TstTesto::campoInTesto_data()
{
    QTest::addColumn<QByteArray>("campo"); // length byte, then the bytes
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<QString>("atteso");
    // The first byte is the stored length, and only that many bytes are read. A length above the
    // width is clipped to the width, and stored blanks are trimmed. The empty row is built with an
    // explicit size because it starts with a NUL byte.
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
    // Pads with 'z' to the length byte plus width bytes, so the buffer is exactly a field and the
    // padding must never be read back.
    campo.resize(larghezza + 1, 'z');
    QCOMPARE(CampoInTesto(reinterpret_cast<const std::uint8_t*>(campo.constData()), larghezza), atteso);
}

void TstTesto::mancanteSiEcodificatoCome0xEC()
{
    // Si takes exactly two bytes, S and the code-page byte for its accented letter, so it fits a
    // width of 2.
    QCOMPARE(TestoInCampo(TSchedaFumetto::Si, 2), QByteArray("S\xec"));
    QCOMPARE(TestoInCampo(TSchedaFumetto::No, 2), QByteArray("No"));
}

void TstTesto::interruzioniNormali_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("none") << "Tex"
                          << "Tex";
    // CR LF, LF CR and a lone CR each become one LF, and an LF alone stays as it is.
    QTest::newRow("LF") << "a\nb"
                        << "a\nb";
    QTest::newRow("CR LF") << "a\r\nb"
                           << "a\nb";
    QTest::newRow("LF CR") << "a\n\rb"
                           << "a\nb";
    QTest::newRow("lone CR") << "a\rb"
                             << "a\nb";
    QTest::newRow("CR LF twice") << "a\r\n\r\nb"
                                 << "a\n\nb";
    QTest::newRow("LF CR twice") << "a\n\r\n\rb"
                                 << "a\n\nb";
    QTest::newRow("LF twice") << "a\n\nb"
                              << "a\n\nb";
    QTest::newRow("CR twice") << "a\r\rb"
                              << "a\n\nb";
    // Three characters hold two breaks however they are paired.
    QTest::newRow("CR LF CR") << "a\r\n\rb"
                              << "a\n\nb";
    QTest::newRow("LF CR LF") << "a\n\r\nb"
                              << "a\n\nb";
    QTest::newRow("CR LF, then LF CR") << "a\r\n\n\rb"
                                       << "a\n\nb";
    // Breaks at the ends are normalised, not removed.
    QTest::newRow("at both ends") << "\n\ra\r\n"
                                  << "\na\n";
    QTest::newRow("shared access message")
        << "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
           "privilegi di scrittura nella cartella di installazione del programma."
        << "Attenzione: il sistema non permette di accedere all'archivio.\n\nAccertarsi di possedere i "
           "privilegi di scrittura nella cartella di installazione del programma.";
}

void TstTesto::interruzioniNormali()
{
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QCOMPARE(InterruzioniNormali(testo), atteso);
}

QTEST_GUILESS_MAIN(TstTesto)
#include "tst_testo.moc"
