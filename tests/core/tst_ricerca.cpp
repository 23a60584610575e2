/*
 * Tests the collection scans RicercaSchede::cerca and mancanti, which return 1-based card
 * positions with summary lines sorted by line, with equal lines kept in file order. Each test
 * writes raw card bytes into a fresh file in a temporary folder. It then compares the scan results
 * with positions known in advance, or with a card-by-card reading through ArchivioSchede. The
 * cases cover the progress callback and stopping through it, creation of a missing file, store
 * exceptions reaching the caller, agreement between the byte check and the decoded text for a
 * missing issue, and files that cross mapping blocks or end in a damaged card.
 */
#include "core/search/ElencoCompatto.h"
#include "core/search/FiltroSchede.h"
#include "core/search/RicercaSchede.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/ErroreArchivio.h"
#include "support/FileProva.h"
#include "support/RigaRiepilogo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

// One card's input: title and author as UTF-8 text, and the Mancante field as raw bytes, so tests
// can store exact byte patterns.
struct Dati
{
    const char* titolo;
    const char* autore;
    QByteArray mancante; // stored bytes, without the length byte
};

// Builds a card from Dati; tests that need a different length byte for Mancante write it into
// dati() afterwards.
TSchedaFumetto Scheda(const Dati& dati)
{
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::Titolo, QString::fromUtf8(dati.titolo));
    scheda.impostaTesto(Campo::Autore, QString::fromUtf8(dati.autore));
    scheda.impostaByte(Campo::Mancante, dati.mancante);
    return scheda;
}

// Written in one go: through the store every card would wait for its own sync.
void Scrivi(const QString& percorso, const QList<Dati>& schede)
{
    // Cards are concatenated as fixed blocks of TSchedaFumetto::Dimensione bytes in list order, so
    // the k-th entry becomes card k.
    QByteArray byte;
    for (const Dati& dati : schede)
        byte.append(reinterpret_cast<const char*>(Scheda(dati).dati()), TSchedaFumetto::Dimensione);
    QVERIFY(ScriviFile(percorso, byte));
}

// Reduces results to positions so QCOMPARE shows the whole order on a mismatch.
QList<qint64> Posizioni(const QList<VoceRiepilogo>& voci)
{
    QList<qint64> posizioni;
    for (const VoceRiepilogo& voce : voci)
        posizioni << voce.posizione;
    return posizioni;
}

} // namespace

class TstRicerca : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cercaEOrdina();
    void senzaFiltriTutte();
    void mancanti();
    void avanzamento();
    void interrotta();
    void fileMancanteCreatoVuoto();
    void erroriLasciatiPassare();
    void mancanteDaiByte_data();
    void mancanteDaiByte();
    void bloccoComeSchedaPerScheda_data();
    void bloccoComeSchedaPerScheda();

private:
    // One temporary folder serves every test; init deletes the collection file before each test
    // function and data row, so each starts from a missing file.
    QTemporaryDir m_cartella;
    QString m_file;
};

void TstRicerca::init()
{
    QVERIFY(m_cartella.isValid());
    m_file = m_cartella.filePath(QStringLiteral("Raccolta.fum"));
    QFile::remove(m_file);
}

void TstRicerca::cercaEOrdina()
{
    // Only cards 2, 4, 5 and 6 have author Bonelli, and the column-2 filter matches them even
    // though its text is upper case.
    Scrivi(m_file, {{"Zagor", "Guido Nolitta", "No"},
                    {"Tex Willer", "Bonelli", "No"},
                    {"Dylan Dog", "Sclavi", "No"},
                    {"Tex", "Bonelli", "No"},
                    {"Tex Willer", "Bonelli", "No"},
                    {"zagor", "Bonelli", "No"}});
    FiltroSchede filtro;
    filtro.impostaTesto(2, QStringLiteral("BONELLI"));
    const std::optional<QList<VoceRiepilogo>> voci = RicercaSchede::cerca(m_file, filtro);
    QVERIFY(voci);
    // Equal lines keep file order, each with its own card.
    QCOMPARE(Posizioni(*voci), (QList<qint64>{4, 2, 5, 6}));
    // Card 4's shorter title "Tex" sorts ahead of "Tex Willer", and the line has padding after the
    // title.
    QVERIFY(voci->at(0).riga.startsWith(QStringLiteral("Tex  ")));
    QCOMPARE(voci->at(1).riga, voci->at(2).riga);
    QVERIFY(voci->at(3).riga.startsWith(QStringLiteral("zagor  ")));
}

void TstRicerca::senzaFiltriTutte()
{
    // Card 2's title is only blanks, and a filter of blanks counts as no filter, so all three
    // cards return with the blank title first: {2, 3, 1}.
    Scrivi(m_file, {{"Zagor", "", "No"}, {"  ", "", ""}, {"Tex", "", "No"}});
    FiltroSchede filtro;
    filtro.impostaTesto(0, QStringLiteral("  "));
    const std::optional<QList<VoceRiepilogo>> voci = RicercaSchede::cerca(m_file, filtro);
    QVERIFY(voci);
    QCOMPARE(Posizioni(*voci), (QList<qint64>{2, 3, 1}));
}

void TstRicerca::mancanti()
{
    // Only cards 1 and 7 hold the exact bytes for "Sì"; "si", the capital-accent form, a bare "S"
    // and an empty field must not count.
    Scrivi(m_file, {{"Zagor", "", "S\xec"},
                    {"Tex", "", "No"},
                    {"Dylan Dog", "", ""},
                    {"Diabolik", "", "si"},
                    {"Alan Ford", "", "S\xcc"},
                    {"Julia", "", "S"},
                    {"Dampyr", "", "S\xec"}});
    // Written by another program: a one-byte length over "Sì" stores "S".
    TSchedaFumetto tagliata = Scheda({"Nathan Never", "", "S\xec"});
    // Overwrites the length byte at the field's offset, leaving the accented byte stored but
    // outside the length.
    tagliata.dati()[TSchedaFumetto::descrizione(Campo::Mancante).offset] = 1;
    ArchivioSchede archivio;
    // Appending through the store gives this card position 8, and the scan must skip it.
    archivio.ApriArchivio(m_file);
    archivio.AccodaScheda(tagliata);
    archivio.ChiudiArchivio();

    const std::optional<QList<VoceRiepilogo>> voci = RicercaSchede::mancanti(m_file);
    QVERIFY(voci);
    // Dampyr (7) sorts before Zagor (1), so results follow line order, not file order.
    QCOMPARE(Posizioni(*voci), (QList<qint64>{7, 1}));
    QVERIFY(voci->at(0).riga.startsWith(QStringLiteral("Dampyr ")));
}

void TstRicerca::avanzamento()
{
    // With n cards per batch and 2n+500 cards, the callback fires after each full batch and once
    // more at the end: (n, total), (2n, total), (total, total).
    const qint64 quante = 2 * RicercaSchede::SchedePerAvanzamento + 500;
    QByteArray byte;
    const TSchedaFumetto scheda = Scheda({"Tex", "", "No"});
    for (qint64 i = 0; i < quante; ++i)
        byte.append(reinterpret_cast<const char*>(scheda.dati()), TSchedaFumetto::Dimensione);
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(byte);
    file.close();

    QList<std::pair<qint64, qint64>> chiamate;
    // Returning true lets the scan continue; every card holds "No", so the list is empty but
    // progress is still reported.
    const auto voci = RicercaSchede::mancanti(m_file, [&chiamate](qint64 lette, qint64 totale) {
        chiamate.append({lette, totale});
        return true;
    });
    QVERIFY(voci);
    QVERIFY(voci->isEmpty());
    const qint64 n = RicercaSchede::SchedePerAvanzamento;
    QCOMPARE(chiamate, (QList<std::pair<qint64, qint64>>{{n, quante}, {2 * n, quante}, {quante, quante}}));
}

void TstRicerca::interrotta()
{
    QList<Dati> schede;
    for (qint64 i = 0; i < 3 * RicercaSchede::SchedePerAvanzamento; ++i)
        schede.append({"Tex", "Bonelli", "S\xec"});
    Scrivi(m_file, schede);
    int chiamate = 0;
    // Returning false at the first report stops the scan: the result is an empty optional rather
    // than a partial list, and the callback is not called again.
    const auto voci = RicercaSchede::cerca(m_file, FiltroSchede(), [&chiamate](qint64, qint64) {
        ++chiamate;
        return false;
    });
    QVERIFY(!voci);
    QCOMPARE(chiamate, 1);
}

void TstRicerca::fileMancanteCreatoVuoto()
{
    // Opening creates a missing collection, as the store always does.
    const std::optional<QList<VoceRiepilogo>> voci = RicercaSchede::cerca(m_file, FiltroSchede());
    QVERIFY(voci);
    QVERIFY(voci->isEmpty());
    QVERIFY(QFile::exists(m_file));
}

void TstRicerca::erroriLasciatiPassare()
{
    // A folder with the collection's name cannot be read as a file; the store's ErroreArchivio
    // must reach the caller from both scans rather than becoming an empty optional.
    QVERIFY(QDir(m_cartella.path()).mkdir(QStringLiteral("cartella.fum")));
    const QString cartella = m_cartella.filePath(QStringLiteral("cartella.fum"));
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, RicercaSchede::cerca(cartella, FiltroSchede()));
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, RicercaSchede::mancanti(cartella));
}

void TstRicerca::mancanteDaiByte_data()
{
    QTest::addColumn<QByteArray>("campo"); // length byte and the field's bytes
    QTest::addColumn<bool>("mancante");

    // In each row the first byte is the length and the rest are the stored bytes.
    QTest::newRow("Sì") << QByteArray("\x02S\xec") << true;
    // A length of 0xff, larger than the stored bytes, still reads as "Sì" in every check.
    QTest::newRow("length over the width") << QByteArray("\xffS\xec") << true;
    // Length 1 keeps only "S", so the accented byte after it does not count.
    QTest::newRow("length cuts to S") << QByteArray("\x01S\xec") << false;
    QTest::newRow("empty") << QByteArray("\x00S\xec", 3) << false;
    QTest::newRow("blank before") << QByteArray("\x02 S") << false;
    QTest::newRow("NUL after") << QByteArray("\x02S\x00", 3) << false;
    QTest::newRow("lower case") << QByteArray("\x02s\xec") << false;
    QTest::newRow("capital accent") << QByteArray("\x02S\xcc") << false;
    QTest::newRow("no accent") << QByteArray("\x02Si") << false;
    QTest::newRow("No") << QByteArray("\x02No") << false;
}

void TstRicerca::mancanteDaiByte()
{
    // The scan compares bytes; the editor's check box reads the decoded text.
    // Both must agree on every card.
    QFETCH(QByteArray, campo);
    QFETCH(bool, mancante);
    // The card starts with an empty Mancante field, then memcpy lays the row's length byte and
    // data over it at the field offset.
    TSchedaFumetto scheda = Scheda({"Tex", "", {}});
    std::memcpy(scheda.dati() + TSchedaFumetto::descrizione(Campo::Mancante).offset, campo.constData(),
                campo.size());
    // The decoded-text check, the mancanti scan and elencoMancanti on a one-card file must all
    // give the row's answer.
    QCOMPARE(scheda.testo(Campo::Mancante) == TSchedaFumetto::Si, mancante);
    QVERIFY(ScriviFile(m_file,
                       QByteArray(reinterpret_cast<const char*>(scheda.dati()), TSchedaFumetto::Dimensione)));
    const std::optional<QList<VoceRiepilogo>> voci = RicercaSchede::mancanti(m_file);
    QVERIFY(voci);
    QCOMPARE(voci->size(), mancante ? 1 : 0);
    QCOMPARE(RicercaSchede::elencoMancanti(m_file).size(), mancante ? 1 : 0);
}

void TstRicerca::bloccoComeSchedaPerScheda_data()
{
    QTest::addColumn<qint64>("schede");
    QTest::addColumn<int>("coda"); // bytes of a damaged last card after them

    // Rows sit around multiples of the store's mapping block size b; rows with a tail add bytes
    // that do not make a whole card.
    const qint64 b = ArchivioSchede::SchedePerMappatura;
    QTest::newRow("empty") << qint64(0) << 0;
    QTest::newRow("only a damaged card") << qint64(0) << 100;
    QTest::newRow("one") << qint64(1) << 0;
    QTest::newRow("one short of a block") << b - 1 << 0;
    QTest::newRow("one block") << b << 0;
    QTest::newRow("one over a block") << b + 1 << 0;
    QTest::newRow("blocks and a damaged card") << 2 * b + 3 << 100;
    // Dimensione-1 trailing bytes fall one byte short of a card, so they must not be counted as
    // one.
    QTest::newRow("a block and a card short of a byte") << b << TSchedaFumetto::Dimensione - 1;
}

void TstRicerca::bloccoComeSchedaPerScheda()
{
    // Scans look at cards where they lie in the store's blocks; reading each
    // card on its own must find the same lines in the same order.
    QFETCH(qint64, schede);
    QFETCH(int, coda);
    const qint64 b = ArchivioSchede::SchedePerMappatura;
    const char* titoli[] = {"Tex", "Zagor", "Dylan Dog", "tex willer", "Julia"};
    const QByteArray mancanti[] = {"S\xec", "No", {}, "S\xec", "si"};
    QByteArray byte;
    for (qint64 i = 0; i < schede; ++i) {
        // The cards either side of each block's end are kept by both lists.
        const bool aCavallo = (i + 1) % b == 0 || i % b == 0;
        // The author varies with i % 7, so cards with the same title still give different lines.
        const QByteArray autore = QByteArray::number(i % 7);
        const TSchedaFumetto scheda = Scheda({aCavallo ? "Tex" : titoli[i % 5], autore.constData(),
                                              aCavallo ? QByteArray("S\xec") : mancanti[i % 5]});
        byte.append(reinterpret_cast<const char*>(scheda.dati()), TSchedaFumetto::Dimensione);
    }
    // The trailing 'x' bytes form the damaged last card.
    byte.append(QByteArray(coda, 'x'));
    QVERIFY(ScriviFile(m_file, byte));

    FiltroSchede filtro;
    filtro.impostaTesto(0, QStringLiteral("TEX"));
    QList<VoceRiepilogo> attese;
    QList<VoceRiepilogo> attesiMancanti;
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file, ArchivioSchede::Modo::SolaLettura);
    // The partial card at the end is not counted, so the count equals the whole cards written.
    QCOMPARE(archivio.ContaSchede(), schede);
    // Reference results read each card on its own, filter and summarise it with the same helpers,
    // then sort with OrdinaRiepilogo.
    for (qint64 posizione = 1; posizione <= schede; ++posizione) {
        TSchedaFumetto scheda;
        archivio.LeggiScheda(posizione, scheda);
        if (filtro.corrisponde(scheda))
            attese.append({RigaRiepilogo(scheda), posizione});
        if (scheda.testo(Campo::Mancante) == TSchedaFumetto::Si)
            attesiMancanti.append({RigaRiepilogo(scheda), posizione});
    }
    archivio.ChiudiArchivio();
    OrdinaRiepilogo(attese);
    OrdinaRiepilogo(attesiMancanti);
    // Position 1 is always a block-edge "Tex" card, so any non-empty file has a hit and the
    // comparisons never pass on two empty lists alone.
    QCOMPARE(attese.isEmpty(), schede == 0);

    const auto confronta = [](const QList<VoceRiepilogo>& voci, const QList<VoceRiepilogo>& attese) {
        QCOMPARE(Posizioni(voci), Posizioni(attese));
        for (qsizetype i = 0; i < voci.size(); ++i)
            QCOMPARE(voci[i].riga, attese[i].riga);
    };
    // ElencoCompatto is checked through size, posizione and riga against the same reference lists
    // as the list results.
    const auto confrontaElenco = [](const ElencoCompatto& elenco, const QList<VoceRiepilogo>& attese) {
        QCOMPARE(elenco.size(), attese.size());
        for (qsizetype i = 0; i < elenco.size(); ++i) {
            QCOMPARE(elenco.posizione(i), attese[i].posizione);
            QCOMPARE(elenco.riga(i), attese[i].riga);
        }
    };
    confronta(*RicercaSchede::cerca(m_file, filtro), attese);
    confronta(*RicercaSchede::mancanti(m_file), attesiMancanti);
    confrontaElenco(RicercaSchede::elencoCerca(m_file, filtro), attese);
    confrontaElenco(RicercaSchede::elencoMancanti(m_file), attesiMancanti);
}

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TstRicerca)
#include "tst_ricerca.moc"
