/*
 * Tests FiltroSchede, which matches a TSchedaFumetto card against ten text boxes, one per field in
 * a fixed order. A card passes when every filled box's text occurs in its field's stored text,
 * with only A–Z folded to lower case. A box holding only blanks or controls is unfilled and passes
 * every card. Rows write raw stored bytes (length byte, then code-page characters) to reach the
 * byte-level matcher. Riferimento restates the rule on decoded text, and one test compares the two
 * over 100000 random cards.
 */
#include "core/search/FiltroSchede.h"
#include "core/storage/LettereAZ.h"
#include "core/storage/Testo.h"

#include <QTest>

#include <cstring>
#include <random>

namespace {

// Box indices of the fields used here, in the order caselleNelLoroOrdine checks: Titolo 0, Numero
// 1, Autore 2, Note 9.
constexpr int CasellaTitolo = 0, CasellaNumero = 1, CasellaAutore = 2, CasellaNote = 9;

// Writes raw bytes (length byte first) at a field's place, as another program
// might have; bytes past the field's width spill into the next field.
void ScriviCampo(TSchedaFumetto& scheda, Campo campo, const QByteArray& byte)
{
    const int offset = TSchedaFumetto::descrizione(campo).offset;
    // The copy is clipped at the record's end, so a long row can spill into later fields but never
    // past dati().
    std::memcpy(scheda.dati() + offset, byte.constData(),
                std::min<qsizetype>(byte.size(), TSchedaFumetto::Dimensione - offset));
}

QByteArray ConLunghezza(const QByteArray& byte)
{
    // The length goes into one byte, so it is right only up to 255. The longest row here is 250.
    return char(byte.size()) + byte;
}

// The matching rule written out on decoded text, to hold the byte-level
// matcher to: every box whose trimmed text is not empty must occur, as typed,
// in its field's text, both with only A–Z lower-cased.
QString SoloAZMinuscole(QString testo)
{
    // Adding 32 moves 'A'..'Z' onto 'a'..'z' and leaves every other character as it is. That is
    // why È and è stay different.
    for (QChar& c : testo) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return testo;
}

bool Riferimento(const QStringList& caselle, const TSchedaFumetto& scheda)
{
    for (int i = 0; i < FiltroSchede::NumeroCaselle; ++i) {
        // Only the emptiness test uses the trimmed box. The match itself uses the box as typed, so
        // "Tex " needs a blank after Tex in the field.
        if (Rifila(caselle[i]).isEmpty())
            continue;
        // The "stored blanks trimmed" rows show the field's text is compared with its outer blanks
        // and controls already dropped.
        if (!SoloAZMinuscole(scheda.testo(FiltroSchede::campo(i))).contains(SoloAZMinuscole(caselle[i])))
            return false;
    }
    return true;
}

} // namespace

class TstFiltro : public QObject
{
    Q_OBJECT

private slots:
    void caselleNelLoroOrdine();
    void ogniCasellaSulSuoCampo();
    void casellaSingola_data();
    void casellaSingola();
    void caselleRiempite_data();
    void caselleRiempite();
    void dueCaselle();
    void cambiareUnaCasella();
    void ugualeAlConfrontoSulTesto();
    void minuscoleSoloAZ();
};

void TstFiltro::caselleNelLoroOrdine()
{
    QStringList nomi;
    for (int i = 0; i < FiltroSchede::NumeroCaselle; ++i)
        nomi << QLatin1String(TSchedaFumetto::descrizione(FiltroSchede::campo(i)).nome);
    QCOMPARE(nomi, (QStringList{"Titolo", "Numero", "Autore", "Data", "Editore", "Disegnatore", "Storia",
                                "Etichetta", "Personaggi", "Note"}));
}

void TstFiltro::ogniCasellaSulSuoCampo()
{
    for (int casella = 0; casella < FiltroSchede::NumeroCaselle; ++casella) {
        TSchedaFumetto scheda;
        scheda.impostaTesto(FiltroSchede::campo(casella), QStringLiteral("qwz"));
        for (int altra = 0; altra < FiltroSchede::NumeroCaselle; ++altra) {
            FiltroSchede filtro;
            filtro.impostaTesto(altra, QStringLiteral("QWZ"));
            QVERIFY2(
                filtro.corrisponde(scheda) == (altra == casella),
                qPrintable(QStringLiteral("casella %1, campo della casella %2").arg(altra).arg(casella)));
        }
    }
}

void TstFiltro::casellaSingola_data()
{
    QTest::addColumn<int>("casella");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QByteArray>("campo"); // stored bytes, length byte first
    QTest::addColumn<bool>("atteso");

    // The field's bytes are read through the code page. Going by the row names, 0x80 is the euro
    // sign, 0x85 the ellipsis and 0x81 comes back as U+0081.
    const int T = CasellaTitolo;
    QTest::newRow("capitals in the filter") << T << "TEX" << ConLunghezza("Tex Willer") << true;
    QTest::newRow("capitals in the field") << T << "willer" << ConLunghezza("TEX WILLER") << true;
    QTest::newRow("inside a word") << T << "x wi" << ConLunghezza("Tex Willer") << true;
    QTest::newRow("not there") << T << "zagor" << ConLunghezza("Tex Willer") << false;
    QTest::newRow("longer than the field") << T << "Tex Willer!" << ConLunghezza("Tex Willer") << false;
    QTest::newRow("accented same case") << T << "mystère" << ConLunghezza("Martin Myst\xe8re") << true;
    QTest::newRow("È is not è") << T << "MYSTÈRE" << ConLunghezza("Martin Myst\xe8re") << false;
    QTest::newRow("è is not È") << T << "mystère" << ConLunghezza("MARTIN MYST\xc8RE") << false;
    QTest::newRow("È matches È") << T << "mystÈre" << ConLunghezza("MARTIN MYST\xc8RE") << true;
    QTest::newRow("Œ is not œ") << T << "Œ" << ConLunghezza("\x9c") << false;
    QTest::newRow("euro sign") << T << "€ 3" << ConLunghezza("Prezzo \x80 3,50") << true;
    // The typed trailing blank must be matched. "Tex" alone has none, while "Tex Willer" has one
    // after Tex.
    QTest::newRow("trailing blank, field exactly Tex") << T << "Tex " << ConLunghezza("Tex") << false;
    QTest::newRow("trailing blank, Tex Willer") << T << "Tex " << ConLunghezza("Tex Willer") << true;
    QTest::newRow("leading blank, inside") << T << " willer" << ConLunghezza("Tex Willer") << true;
    QTest::newRow("leading blank, at the start") << T << " tex" << ConLunghezza("Tex Willer") << false;
    QTest::newRow("inner blanks as typed") << T << "tex  willer" << ConLunghezza("Tex Willer") << false;
    QTest::newRow("stored blanks trimmed, trailing") << T << "Tex " << ConLunghezza("  Tex  ") << false;
    QTest::newRow("stored blanks trimmed, leading") << T << " Tex" << ConLunghezza("  Tex  ") << false;
    QTest::newRow("stored blanks trimmed, word") << T << "tex" << ConLunghezza("  Tex  ") << true;
    QTest::newRow("stored controls trimmed") << T << "tex\x01" << ConLunghezza("\tTex\x01") << false;
    QTest::newRow("stored inner tab kept") << T << "x\tw" << ConLunghezza("Tex\tWiller") << true;
    // The length byte 3 limits the field to "Tex", so "Willer" after it is not searched.
    QTest::newRow("bytes past the length ignored") << T << "willer" << QByteArray("\x03Tex Willer") << false;
    QTest::newRow("a real question mark") << T << "?" << ConLunghezza("Chi?") << true;
    // A character the code page cannot hold never matches, not even a stored "?" that it might
    // have been written as.
    QTest::newRow("outside the code page") << T << "Ω" << ConLunghezza("?") << false;
    QTest::newRow("outside the code page, with a word") << T << "chi Ω" << ConLunghezza("Chi ?") << false;
    QTest::newRow("outside the basic plane") << T << "😀" << ConLunghezza("?") << false;
    QTest::newRow("C1 control the code page lacks")
        << T << QString(QChar(0x85)) << ConLunghezza("\x85") << false;
    QTest::newRow("ellipsis stored as 0x85") << T << "…" << ConLunghezza("\x85") << true;
    QTest::newRow("undefined byte 0x81 round trip")
        << T << QString(QChar(0x81)) << ConLunghezza("\x81") << true;
    // A length byte above the width reads as the width: the filter may not reach
    // into Autore, which follows Numero and here starts with a length byte "3".
    const QByteArray numeroLungo = "\xff" + QByteArray(20, '1') + "3456";
    // The 20 ones fill Numero, so "11" is found. "113" would need the Autore length byte that
    // follows, and is not found.
    QTest::newRow("length above width, inside") << CasellaNumero << "11" << numeroLungo << true;
    QTest::newRow("length above width, past the end") << CasellaNumero << "113" << numeroLungo << false;
    // 250 è bytes fill Note to its width, and a match at the end of the field is still found.
    QTest::newRow("full-width note") << CasellaNote << "èèè" << ConLunghezza(QByteArray(250, '\xe8')) << true;
}

void TstFiltro::casellaSingola()
{
    QFETCH(int, casella);
    QFETCH(QString, testo);
    QFETCH(QByteArray, campo);
    QFETCH(bool, atteso);

    TSchedaFumetto scheda;
    ScriviCampo(scheda, FiltroSchede::campo(casella), campo);
    FiltroSchede filtro;
    filtro.impostaTesto(casella, testo);
    QVERIFY(filtro.riempita(casella));
    // The box keeps its text exactly as typed, including blanks, and each row's text counts as
    // filled.
    QCOMPARE(filtro.testo(casella), testo);
    QCOMPARE(filtro.corrisponde(scheda), atteso);
    // The rule on decoded text agrees, so the row states the rule.
    QStringList caselle(FiltroSchede::NumeroCaselle);
    caselle[casella] = testo;
    // An empty QStringList entry counts as unfilled, so only the row's box takes part in the
    // reference match.
    QCOMPARE(Riferimento(caselle, scheda), atteso);
}

void TstFiltro::caselleRiempite_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("riempita");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("tab and newline") << "\t\n " << false;
    // Tab, newline and C0 controls count as blank for filling, but a no-break space does not.
    QTest::newRow("controls") << QString("\x01\x1f") << false;
    QTest::newRow("no-break space fills") << QString(QChar(0xa0)) << true;
    QTest::newRow("a letter among blanks") << "  x " << true;
}

void TstFiltro::caselleRiempite()
{
    QFETCH(QString, testo);
    QFETCH(bool, riempita);

    // A box that is not filled lets every card pass, even one whose field could
    // never hold its text.
    TSchedaFumetto vuota, tex;
    tex.impostaTesto(Campo::Autore, QStringLiteral("Gian Luigi Bonelli"));
    FiltroSchede filtro;
    filtro.impostaTesto(CasellaAutore, testo);
    QCOMPARE(filtro.riempita(CasellaAutore), riempita);
    // Neither card's Autore holds any of these texts, so a filled box rejects both, while an
    // unfilled one lets both pass.
    QCOMPARE(filtro.corrisponde(vuota), !riempita);
    QCOMPARE(filtro.corrisponde(tex), !riempita);
}

void TstFiltro::dueCaselle()
{
    auto scheda = [](const char* titolo, const char* autore) {
        TSchedaFumetto s;
        s.impostaTesto(Campo::Titolo, QString::fromUtf8(titolo));
        s.impostaTesto(Campo::Autore, QString::fromUtf8(autore));
        return s;
    };
    const TSchedaFumetto entrambi = scheda("Tex Willer", "Gian Luigi Bonelli");
    const TSchedaFumetto soloTitolo = scheda("Tex Willer", "Claudio Nizzi");
    const TSchedaFumetto soloAutore = scheda("Zagor", "Guido Nolitta, alias Sergio Bonelli");

    FiltroSchede filtro;
    filtro.impostaTesto(CasellaTitolo, QStringLiteral("tex"));
    filtro.impostaTesto(CasellaAutore, QStringLiteral("BONELLI"));
    // Boxes combine with AND: a card must satisfy the title and the author box alike.
    QVERIFY(filtro.corrisponde(entrambi));
    QVERIFY(!filtro.corrisponde(soloTitolo));
    QVERIFY(!filtro.corrisponde(soloAutore));

    // A box that can never match rules out every card, whatever the others do.
    filtro.impostaTesto(CasellaNote, QStringLiteral("Ω"));
    QVERIFY(!filtro.corrisponde(entrambi));
}

void TstFiltro::cambiareUnaCasella()
{
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::Titolo, QStringLiteral("Zagor"));
    FiltroSchede filtro;
    filtro.impostaTesto(CasellaTitolo, QStringLiteral("Ω"));
    QVERIFY(!filtro.corrisponde(scheda));
    // Setting a box again replaces its earlier text, so a box that never matched can match
    // afterwards. A blank-only text makes the box unfilled again.
    filtro.impostaTesto(CasellaTitolo, QStringLiteral("zag"));
    QVERIFY(filtro.corrisponde(scheda));
    filtro.impostaTesto(CasellaTitolo, QStringLiteral("tex"));
    QVERIFY(!filtro.corrisponde(scheda));
    filtro.impostaTesto(CasellaTitolo, QStringLiteral(" "));
    QVERIFY(filtro.corrisponde(scheda));
}

void TstFiltro::ugualeAlConfrontoSulTesto()
{
    // Many small random cards and filters over an alphabet rich in what the
    // byte-level matcher must get right: both cases, accented capitals, blanks
    // and controls at the ends, "?" and characters the code page lacks.
    const QByteArray byteCampo("aAbB \t\x01\xe8\xc8?\x85\x81\0", 13);
    const QString caratteriFiltro = QStringLiteral("aAbB \tèÈ?…Ω") + QChar(0x85) + QChar(0x81);
    // The fixed seed makes every run draw the same cards, so a failure can be repeated.
    std::mt19937 casuale(20240607);
    auto tra = [&casuale](int da, int a) {
        return std::uniform_int_distribution<int>(da, a)(casuale);
    };

    int tenute = 0, scartate = 0;
    for (int prova = 0; prova < 100000; ++prova) {
        TSchedaFumetto scheda;
        QStringList caselle(FiltroSchede::NumeroCaselle);
        FiltroSchede filtro;
        // Numero and Note are among the three boxes used, so field widths other than Titolo's are
        // covered too.
        for (int casella : {CasellaTitolo, CasellaNumero, CasellaNote}) {
            QByteArray campo;
            for (int i = tra(0, 8); i > 0; --i)
                campo += byteCampo[tra(0, byteCampo.size() - 1)];
            ScriviCampo(scheda, FiltroSchede::campo(casella), ConLunghezza(campo));
            // About one box in three is left unfilled, so cards also pass through boxes that
            // accept everything.
            if (tra(0, 2) == 0)
                continue;
            for (int i = tra(0, 3); i > 0; --i)
                caselle[casella] += caratteriFiltro[tra(0, caratteriFiltro.size() - 1)];
            filtro.impostaTesto(casella, caselle[casella]);
        }
        const bool atteso = Riferimento(caselle, scheda);
        QVERIFY2(filtro.corrisponde(scheda) == atteso, qPrintable(caselle.join(QLatin1Char('|'))));
        // Counts how many cards pass and how many fail, for the check below.
        ++(atteso ? tenute : scartate);
    }
    // Both outcomes must be common for the comparison to mean something.
    QVERIFY2(tenute > 10000 && scartate > 10000,
             qPrintable(QStringLiteral("%1 %2").arg(tenute).arg(scartate)));
}

void TstFiltro::minuscoleSoloAZ()
{
    // '@', '[', '`' and '{' lie just outside 'A'..'Z' and 'a'..'z', so they test both ends of the
    // ranges. Accented capitals and Œ, Š are left as they are.
    QCOMPARE(MinuscoleAZ(QStringLiteral("ÀÈÌ Tex ZAGOR @[`{ ŒŠ")), QStringLiteral("ÀÈÌ tex zagor @[`{ ŒŠ"));
    QCOMPARE(MinuscolaAZ(std::uint8_t(0xc8)), std::uint8_t(0xc8));
    // Each helper changes only A–Z or a–z: byte 0xC8 and à come back unchanged.
    QCOMPARE(MinuscolaAZ(std::uint8_t('Q')), std::uint8_t('q'));
    QCOMPARE(MaiuscolaAZ(u'à'), u'à');
    QCOMPARE(MaiuscolaAZ(u'q'), u'Q');
}

QTEST_GUILESS_MAIN(TstFiltro)
#include "tst_filtro.moc"
