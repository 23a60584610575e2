/*
 * Qt Test suite for reading card files into the gallery, filtering and ordering them, deciding
 * which cards have a cover, and making, caching and loading cover thumbnails. Before each test,
 * init makes a fresh temporary folder, points CartellaProgramma at it and writes a ten-card
 * fixture. The helpers write cards as raw fixed-size records and write JPEG covers that have a
 * dark top band, then compare colours with a tolerance. The model tests follow the order the
 * gallery needs: accoda a batch, then impostaOrdineSerie with the order that leggi returned, then
 * filters and visible rows, and attendiMiniature before any picture is checked.
 */
#include "core/search/FiltroSchede.h"
#include "core/search/RicercaSchede.h"
#include "core/search/SchedeGalleria.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "grafica/editor/CaricatoreMiniature.h"
#include "grafica/editor/MiniaturaFoto.h"
#include "grafica/editor/ModelloGalleria.h"
#include "support/FileProva.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The collection name: the fixture file is "Albi rari.fum", and its photos are named like "Albi
// rari_Foto_1.jpg".
const QString Nome = QStringLiteral("Albi rari");

// One card for a fixture. autore defaults to empty and mancante to false, so rows may give only a
// title and a number.
struct Dati
{
    const char* titolo;
    const char* numero;
    const char* autore = "";
    bool mancante = false;
};

// Each card becomes TSchedaFumetto::Dimensione bytes taken from scheda.dati(), appended in list
// order, so the card at index i is read back at position i + 1. A failed write fails the test, but
// only returns from this helper.
void Scrivi(const QString& percorso, const QList<Dati>& schede)
{
    QByteArray byte;
    for (const Dati& dati : schede) {
        TSchedaFumetto scheda;
        scheda.impostaTesto(Campo::Titolo, QString::fromUtf8(dati.titolo));
        scheda.impostaTesto(Campo::Numero, QString::fromUtf8(dati.numero));
        scheda.impostaTesto(Campo::Autore, QString::fromUtf8(dati.autore));
        // The missing flag is stored as the card's Si or No text, not as a bool.
        scheda.impostaTesto(Campo::Mancante, dati.mancante ? TSchedaFumetto::Si : TSchedaFumetto::No);
        byte.append(reinterpret_cast<const char*>(scheda.dati()), TSchedaFumetto::Dimensione);
    }
    QVERIFY(ScriviFile(percorso, byte));
}

// A cover of one colour with a dark band at its top, so that a thumbnail
// shows which way up it is.
QImage Copertina(const QSize& dimensione, const QColor& colore)
{
    // The band covers the top quarter of the rows, rows 0 to 9 of a 30x40 cover. Colore samples
    // below it, and miniaturaRidotta samples inside it to prove the thumbnail is not flipped.
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    for (int y = 0; y < dimensione.height() / 4; ++y)
        for (int x = 0; x < dimensione.width(); ++x)
            immagine.setPixel(x, y, qRgb(20, 20, 20));
    return immagine;
}

// The parent folder is made first because the photo and thumbnail folders under a fresh temporary
// directory do not exist yet.
bool ScriviJpeg(const QString& percorso, const QImage& immagine)
{
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    return QImageWriter(percorso, "jpeg").write(immagine);
}

// JPEG compression and scaling shift colours, so each channel only has to be within 39 of the
// expected value.
bool Simile(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 40 && qAbs(qGreen(a) - qGreen(b)) < 40 && qAbs(qBlue(a) - qBlue(b)) < 40;
}

// The colour in the middle of the lower half of a thumbnail.
QRgb Colore(const QImage& miniatura)
{
    // For a 150x200 thumbnail this reads pixel (75, 150), well below the band that ends at row 50.
    return miniatura.pixel(miniatura.width() / 2, miniatura.height() * 3 / 4);
}

// Positions in row order, so the list shows both the current filter and the current order.
QList<qint64> Posizioni(const ModelloGalleria& modello)
{
    QList<qint64> posizioni;
    for (int r = 0; r < modello.rowCount(); ++r)
        posizioni << modello.posizione(r);
    return posizioni;
}

// The thumbnail state comes back through a custom role as an int and is cast back to the enum.
ModelloGalleria::StatoMiniatura Stato(const ModelloGalleria& modello, int riga)
{
    return static_cast<ModelloGalleria::StatoMiniatura>(
        modello.index(riga).data(ModelloGalleria::RuoloStatoMiniatura).toInt());
}

} // namespace

// Needed so QTest::addColumn and QFETCH can carry these types in data-driven rows.
Q_DECLARE_METATYPE(Dati)
Q_DECLARE_METATYPE(ModelloGalleria::Mostra)

class TstGalleria : public QObject
{
    Q_OBJECT

private slots:
    // Run by Qt Test before every test function.
    void init();

    void letturaALotti();
    void letturaFileMancante();
    void filtroComeLaRicerca_data();
    void filtroComeLaRicerca();
    void ordinePerSerie_data();
    void ordinePerSerie();
    void ordineDeiNumeri_data();
    void ordineDeiNumeri();
    void modelloVerificato();
    void mostraEFiltro_data();
    void mostraEFiltro();
    void copertinaDalFileFoto_data();
    void copertinaDalFileFoto();

    void miniaturaRidotta_data();
    void miniaturaRidotta();
    void miniaturaDallaCache();
    void cacheInvalidata_data();
    void cacheInvalidata();
    void cacheRovinata();
    void senzaFoto();
    void miniaturaGrigia();

    void miniatureNelModello();
    void memoriaLimitata();
    void richiesteTrattenute();
    void mancantiInGrigio();

private:
    // The model over the fixture, read as the gallery reads it.
    void leggi(ModelloGalleria& modello, const QString& file);

    // Held by pointer so that each init can replace the folder.
    std::unique_ptr<QTemporaryDir> m_cartella;
    QString m_file;
};

void TstGalleria::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder. Photos
    // and thumbnails from one test therefore never reach the next.
    m_cartella = std::make_unique<QTemporaryDir>();
    // Every path from percorsoFoto, percorsoMiniatura and cartellaFoto is built under this folder;
    // miniaturaRidotta checks the Raccolta_Fumetti/.miniature layout.
    CartellaProgramma::imposta(m_cartella->path());
    m_file = m_cartella->filePath(Nome + QStringLiteral(".fum"));
    // Ten cards at positions 1 to 10, chosen for the filter and ordering edge cases: blanks around
    // titles (3, 7), a case difference between 2 and 5, capital È against è (8, 9), and an accent
    // inside a word (10).
    Scrivi(m_file, {
                       {"Tex Willer", "1", "Bonelli"},
                       {"zagor", "12", "Nolitta"},
                       {"  Il ritorno di Tex  ", "3", "Bonelli"},
                       {"Tex", "2", "Bonelli"},
                       {"Zagor", "12", "Castelli"},
                       {"Dylan Dog", "1", "Sclavi"},
                       {"Tex ", "2", "Bonelli"},
                       {"Èva Kant", "7", "Giussani"},
                       {"èva kant", "8", "Giussani"},
                       {"Martin Mystère", "100", "Castelli"},
                   });
}

// Reads with no progress callback and with the collection name, so covers are looked up. The batch
// is appended first, and only then is the series order, given as positions, handed over.
void TstGalleria::leggi(ModelloGalleria& modello, const QString& file)
{
    SchedeGalleria lotto;
    // An empty optional means no order came back, which is what a stopped read gives.
    const std::optional<std::vector<qint64>> ordine = SchedeGalleria::leggi(file, lotto, {}, Nome);
    QVERIFY(ordine);
    modello.accoda(lotto);
    modello.impostaOrdineSerie(*ordine);
}

void TstGalleria::letturaALotti()
{
    QList<Dati> molte;
    for (int i = 0; i < 2500; ++i)
        molte.append(Dati{i % 2 ? "Zagor" : "Tex", "1"});
    const QString file = m_cartella->filePath(QStringLiteral("Molte.fum"));
    Scrivi(file, molte);

    // Each report hands over the cards read since the one before.
    SchedeGalleria lotto;
    SchedeGalleria prese;
    QList<qsizetype> dimensioni;
    // The callback is called after every 1000 cards and once at the end, so 2500 cards give
    // batches of 1000, 1000 and 500. std::exchange moves the batch out and leaves lotto empty, so
    // each report sees only the cards read since the last one.
    const std::optional<std::vector<qint64>> ordine = SchedeGalleria::leggi(file, lotto, [&](qint64, qint64) {
        dimensioni << lotto.size();
        prese.accoda(std::exchange(lotto, SchedeGalleria()));
        return true;
    });
    QVERIFY(ordine);
    QCOMPARE(dimensioni, QList<qsizetype>({1000, 1000, 500}));
    QCOMPARE(prese.size(), 2500);
    QVERIFY(lotto.isEmpty());
    for (qsizetype i = 0; i < prese.size(); ++i) {
        // Positions are 1-based and follow file order.
        QCOMPARE(prese.posizione(i), i + 1);
        QCOMPARE(prese.titolo(i), i % 2 ? QStringLiteral("Zagor") : QStringLiteral("Tex"));
    }
    // All the Tex first, then all the Zagor, each in file order.
    QCOMPARE(ordine->size(), 2500u);
    // Tex is at odd positions 1 to 2499, 1250 cards filling indices 0 to 1249. Zagor starts at
    // index 1250 with position 2.
    QCOMPARE(ordine->front(), 1);
    QCOMPARE((*ordine)[1249], 2499);
    QCOMPARE((*ordine)[1250], 2);

    // A stop at a report ends the reading.
    SchedeGalleria altro;
    // Stopping at the first report gives no order, but altro keeps the 1000 cards already read
    // before it.
    QVERIFY(!SchedeGalleria::leggi(file, altro, [](qint64, qint64) { return false; }));
    QCOMPARE(altro.size(), 1000);
}

void TstGalleria::letturaFileMancante()
{
    SchedeGalleria lotto;
    const QString file = m_cartella->filePath(QStringLiteral("Nessuna.fum"));
    // A missing file throws ErroreArchivio, and reading does not create the file.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, SchedeGalleria::leggi(file, lotto));
    QVERIFY(!QFile::exists(file));
}

void TstGalleria::filtroComeLaRicerca_data()
{
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QList<qint64>>("posizioni");
    QTest::newRow("nessun filtro") << QString() << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // A title of blanks only counts as no filter at all.
    QTest::newRow("solo blank") << QStringLiteral("   ") << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Only A-Z fold: "tex" matches Tex Willer, Il ritorno di Tex, Tex and "Tex ", at positions 1,
    // 3, 4 and 7.
    QTest::newRow("A-Z senza maiuscole") << QStringLiteral("tex") << QList<qint64>{1, 3, 4, 7};
    QTest::newRow("blank finale conta") << QStringLiteral("Tex ") << QList<qint64>{1};
    QTest::newRow("blank iniziale conta") << QStringLiteral(" Tex") << QList<qint64>{3};
    // "È" matches Èva Kant at position 8 but not èva kant at position 9, so accented letters keep
    // their case.
    QTest::newRow("accentate distinte") << QStringLiteral("È") << QList<qint64>{8};
    QTest::newRow("dentro il titolo") << QStringLiteral("ystè") << QList<qint64>{10};
    // A character the card text cannot hold makes the filter match nothing, instead of being
    // dropped from it.
    QTest::newRow("carattere fuori codifica") << QStringLiteral("Tex ☺") << QList<qint64>{};
    QTest::newRow("nessuna") << QStringLiteral("Diabolik") << QList<qint64>{};
}

void TstGalleria::filtroComeLaRicerca()
{
    QFETCH(QString, titolo);
    QFETCH(QList<qint64>, posizioni);
    ModelloGalleria modello(Nome);
    leggi(modello, m_file);
    // The filter is set after the cards are in. Its result must equal RicercaSchede's, so both
    // follow one matching rule.
    modello.impostaFiltro(titolo);
    QCOMPARE(Posizioni(modello), posizioni);

    // Exactly the cards the search window lists for the same box.
    FiltroSchede filtro;
    filtro.impostaTesto(0, titolo);
    const auto trovate = RicercaSchede::cerca(m_file, filtro);
    QVERIFY(trovate);
    QList<qint64> cercate;
    for (const VoceRiepilogo& voce : *trovate)
        cercate << voce.posizione;
    // Sorted because the model lists by position in archive order, and the search results need not
    // come in that order.
    std::sort(cercate.begin(), cercate.end());
    QCOMPARE(Posizioni(modello), cercate);
}

void TstGalleria::ordinePerSerie_data()
{
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QList<qint64>>("posizioni");
    // Series by their folded titles, Èva Kant after Zagor as è comes after z;
    // "Tex" and "Tex ", the two Zagor 12, Èva and èva: one series, in file order.
    QTest::newRow("tutte") << QString() << QList<qint64>{6, 3, 10, 4, 7, 1, 2, 5, 8, 9};
    // The same series order restricted to the four cards that match "tex".
    QTest::newRow("filtrate") << QStringLiteral("tex") << QList<qint64>{3, 4, 7, 1};
}

void TstGalleria::ordinePerSerie()
{
    QFETCH(QString, titolo);
    QFETCH(QList<qint64>, posizioni);
    ModelloGalleria modello(Nome);
    leggi(modello, m_file);
    modello.impostaFiltro(titolo);
    modello.impostaOrdine(ModelloGalleria::Ordine::Serie);
    QCOMPARE(Posizioni(modello), posizioni);

    // Going back to archive order must list the rows by ascending position again.
    modello.impostaOrdine(ModelloGalleria::Ordine::Archivio);
    const QList<qint64> inArchivio = Posizioni(modello);
    QVERIFY(std::is_sorted(inArchivio.cbegin(), inArchivio.cend()));
}

void TstGalleria::ordineDeiNumeri_data()
{
    QTest::addColumn<QList<Dati>>("schede");
    QTest::addColumn<QStringList>("ordine"); // title and number of each card, in order

    // Numbers compare by value: 47 < 49 < 474 < 479, not as text, where 474 would come before 49.
    QTest::newRow("numbers by value")
        << QList<Dati>{{"Tex", "47"}, {"Tex", "474"}, {"Tex", "479"}, {"Tex", "49"}}
        << QStringList{"Tex 47", "Tex 49", "Tex 474", "Tex 479"};
    // "004" and "4" are both worth 4, so file order decides and "004", at position 2, comes first.
    QTest::newRow("leading zeros: equal values in file order")
        << QList<Dati>{{"Tex", "10"}, {"Tex", "004"}, {"Tex", "4"}}
        << QStringList{"Tex 004", "Tex 4", "Tex 10"};
    // Plain numbers 2 and 3 come first. "12 bis" is not a plain number and sorts as text after the
    // empty number. Case is folded, so "Speciale" comes before its longer match "speciale 2".
    QTest::newRow("numbers first, then the rest as text, a-z as A-Z")
        << QList<Dati>{{"Tex", "12 bis"}, {"Tex", "speciale 2"}, {"Tex", "3"},
                       {"Tex", ""},       {"Tex", "Speciale"},   {"Tex", "2"}}
        << QStringList{"Tex 2", "Tex 3", "Tex ", "Tex 12 bis", "Tex Speciale", "Tex speciale 2"};
    // Upper case, mixed case and a trailing blank make one series here, with È folding to è,
    // unlike the title filter. Numbers 1, 2 and 3 are ordered across the spellings.
    QTest::newRow("spellings of one series, numbers across them")
        << QList<Dati>{{"MARTIN MYSTÈRE", "2"},
                       {"Nathan Never", "1"},
                       {"Martin Mystère", "1"},
                       {"martin mystère ", "3"}}
        << QStringList{"Martin Mystère 1", "MARTIN MYSTÈRE 2", "martin mystère 3", "Nathan Never 1"};
    // With ß folded to ss, Straße and STRASSE are one series, and "strasb" sorts before "strass".
    QTest::newRow("series by full folding: ß as ss")
        << QList<Dati>{{"Straße", "1"}, {"STRASSE", "2"}, {"Strasbourg", "1"}}
        << QStringList{"Strasbourg 1", "Straße 1", "STRASSE 2"};
}

void TstGalleria::ordineDeiNumeri()
{
    QFETCH(QList<Dati>, schede);
    QFETCH(QStringList, ordine);
    const QString file = m_cartella->filePath(QStringLiteral("Numeri.fum"));
    Scrivi(file, schede);
    SchedeGalleria lette;
    const std::optional<std::vector<qint64>> posizioni = SchedeGalleria::leggi(file, lette);
    QVERIFY(posizioni);
    QStringList righe;
    for (qint64 posizione : *posizioni)
        righe << lette.titolo(posizione - 1) + u' ' + lette.numero(posizione - 1);
    QCOMPARE(righe, ordine);
}

void TstGalleria::modelloVerificato()
{
    ModelloGalleria modello(Nome);
    // The tester checks the model's invariants and signals after every change below, including the
    // rows added by accoda.
    QAbstractItemModelTester verifica(&modello, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Cards come in batches, with a filter and the list order set before the
    // order is known, as a user may do while the file is read.
    SchedeGalleria lotto;
    const std::optional<std::vector<qint64>> letto = SchedeGalleria::leggi(m_file, lotto);
    QVERIFY(letto);
    SchedeGalleria primo, secondo;
    // Rebuilds two batches: positions 1 to 4, then 5 to 10. Only title and number are copied, and
    // each card keeps its original position through aggiungi.
    for (qsizetype i = 0; i < lotto.size(); ++i) {
        TSchedaFumetto scheda;
        scheda.impostaTesto(Campo::Titolo, lotto.titolo(i));
        scheda.impostaTesto(Campo::Numero, lotto.numero(i));
        (i < 4 ? primo : secondo).aggiungi(scheda, lotto.posizione(i));
    }
    // A filter set before any card arrives. Among positions 1 to 4, only "zagor" at position 2
    // contains an a.
    modello.impostaFiltro(QStringLiteral("a"));
    modello.accoda(primo);
    QCOMPARE(Posizioni(modello), QList<qint64>({2}));
    // The series order is asked for before it is known. The next check shows that rows stay in
    // position order, {2, 5, 6, 8, 9, 10}, until it is given.
    modello.impostaOrdine(ModelloGalleria::Ordine::Serie);
    QVERIFY(!modello.ordineSerieNoto());
    modello.accoda(secondo);
    QCOMPARE(Posizioni(modello), QList<qint64>({2, 5, 6, 8, 9, 10}));
    // Once the order is known the series order applies: row 0 becomes Dylan Dog, at position 6.
    modello.impostaOrdineSerie(*letto);
    QVERIFY(modello.ordineSerieNoto());
    modello.impostaFiltro(QString());
    QCOMPARE(modello.rowCount(), 10);
    // Rows 0 to 9 are made visible and their thumbnail loads are awaited, so the tester also sees
    // the dataChanged that loading sends.
    modello.impostaRigheVisibili(0, 9);
    modello.attendiMiniature();

    const QModelIndex primaRiga = modello.index(0);
    QCOMPARE(primaRiga.data(Qt::DisplayRole).toString(), QStringLiteral("Dylan Dog"));
    QCOMPARE(primaRiga.data(ModelloGalleria::RuoloNumero).toString(), QStringLiteral("1"));
    QCOMPARE(primaRiga.data(ModelloGalleria::RuoloPosizione).toLongLong(), 6);
    // riga maps a position to its current row, and gives -1 once the filter hides that card.
    QCOMPARE(modello.riga(6), 0);
    // Trimmed as the card shows them.
    QCOMPARE(modello.index(modello.riga(3)).data().toString(), QStringLiteral("Il ritorno di Tex"));
    modello.impostaFiltro(QStringLiteral("zagor"));
    QCOMPARE(modello.riga(6), -1);
}

// Tex 1 owned with a photo, Tex 2 missing with a photo, Zagor 1 missing,
// Zagor 2 owned with a photo, Tex 3 missing.
void TstGalleria::mostraEFiltro_data()
{
    // Each row crosses a mostra choice with a title filter. For example ConCopertina with "tex"
    // keeps only Tex 1 and Tex 2, the Tex cards with a photo.
    QTest::addColumn<ModelloGalleria::Mostra>("mostra");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QList<qint64>>("posizioni");
    using M = ModelloGalleria::Mostra;
    QTest::newRow("tutte") << M::Tutte << QString() << QList<qint64>{1, 2, 3, 4, 5};
    QTest::newRow("tutte, Tex") << M::Tutte << QStringLiteral("tex") << QList<qint64>{1, 2, 5};
    QTest::newRow("con copertina") << M::ConCopertina << QString() << QList<qint64>{1, 2, 4};
    QTest::newRow("con copertina, Tex") << M::ConCopertina << QStringLiteral("tex") << QList<qint64>{1, 2};
    QTest::newRow("mancanti") << M::Mancanti << QString() << QList<qint64>{2, 3, 5};
    QTest::newRow("mancanti, Tex") << M::Mancanti << QStringLiteral("tex") << QList<qint64>{2, 5};
    QTest::newRow("posseduti") << M::Posseduti << QString() << QList<qint64>{1, 4};
    QTest::newRow("posseduti, Tex") << M::Posseduti << QStringLiteral("tex") << QList<qint64>{1};
    QTest::newRow("posseduti, nessuno") << M::Posseduti << QStringLiteral("Zagor 1") << QList<qint64>{};
}

void TstGalleria::mostraEFiltro()
{
    QFETCH(ModelloGalleria::Mostra, mostra);
    QFETCH(QString, titolo);
    QFETCH(QList<qint64>, posizioni);
    const QString file = m_cartella->filePath(QStringLiteral("Mostra.fum"));
    Scrivi(file, {{"Tex", "1"},
                  {"Tex", "2", "", true},
                  {"Zagor", "1", "", true},
                  {"Zagor", "2"},
                  {"Tex", "3", "", true}});
    // Photos exist only for positions 1, 2 and 4, under the collection name "Mostra", which
    // matches the file's base name.
    for (const char* posizione : {"1", "2", "4"})
        QVERIFY(
            ScriviJpeg(CartellaProgramma::percorsoFoto(QStringLiteral("Mostra"), QLatin1String(posizione)),
                       Copertina({30, 40}, Qt::red)));
    ModelloGalleria modello(QStringLiteral("Mostra"));
    QAbstractItemModelTester verifica(&modello, QAbstractItemModelTester::FailureReportingMode::QtTest);
    SchedeGalleria lotto;
    const std::optional<std::vector<qint64>> ordine =
        SchedeGalleria::leggi(file, lotto, {}, QStringLiteral("Mostra"));
    QVERIFY(ordine);
    // Chosen before the cards come, as while the file is read, and after.
    modello.impostaMostra(mostra);
    modello.accoda(lotto);
    modello.impostaOrdineSerie(*ordine);
    modello.impostaFiltro(titolo);
    QCOMPARE(Posizioni(modello), posizioni);
    // RuoloMancante must be true exactly for positions 2, 3 and 5, whatever rows are shown.
    for (int r = 0; r < modello.rowCount(); ++r)
        QCOMPARE(modello.index(r).data(ModelloGalleria::RuoloMancante).toBool(),
                 QList<qint64>({2, 3, 5}).contains(modello.posizione(r)));
    // The order by series filters the same cards.
    modello.impostaOrdine(ModelloGalleria::Ordine::Serie);
    QList<qint64> perSerie = Posizioni(modello);
    std::sort(perSerie.begin(), perSerie.end());
    QCOMPARE(perSerie, posizioni);

    // Resetting both choices must bring back all five cards.
    modello.impostaMostra(ModelloGalleria::Mostra::Tutte);
    modello.impostaFiltro(QString());
    QCOMPARE(modello.rowCount(), 5);
}

void TstGalleria::copertinaDalFileFoto_data()
{
    QTest::addColumn<QString>("file");   // written in Raccolta_Fumetti; a folder when it ends in /
    QTest::addColumn<bool>("immagine");  // a JPEG, or bytes that are no picture
    QTest::addColumn<QString>("nome");   // the collection named to the reading
    QTest::addColumn<bool>("copertina"); // card 1 has one
    // A photo is "<collection>_Foto_<position>.jpg" in cartellaFoto; this one belongs to card 1 of
    // Albi rari.
    const QString foto = QStringLiteral("Albi rari_Foto_1.jpg");
    QTest::newRow("foto") << foto << true << Nome << true;
    // The rule is the file's being there, as the editor shows it on the card.
    QTest::newRow("file che non e' una foto") << foto << false << Nome << true;
    QTest::newRow("nessun file") << QString() << true << Nome << false;
    QTest::newRow("foto di un'altra scheda")
        << QStringLiteral("Albi rari_Foto_2.jpg") << true << Nome << false;
    QTest::newRow("foto di un'altra raccolta") << QStringLiteral("Albi_Foto_1.jpg") << true << Nome << false;
    QTest::newRow("cartella col nome della foto") << foto + u'/' << true << Nome << false;
    QTest::newRow("lettura senza nome") << foto << true << QString() << false;
}

void TstGalleria::copertinaDalFileFoto()
{
    QFETCH(QString, file);
    QFETCH(bool, immagine);
    QFETCH(QString, nome);
    QFETCH(bool, copertina);
    const QString cartella = CartellaProgramma::cartellaFoto();
    QVERIFY(QDir().mkpath(cartella));
    // The row's file is laid out as a folder, a file that is no picture, or a real JPEG, as the
    // columns say.
    if (file.endsWith(u'/'))
        QVERIFY(QDir().mkpath(cartella + u'/' + file));
    else if (!file.isEmpty() && !immagine)
        QVERIFY(ScriviFile(cartella + u'/' + file, "non sono una foto"));
    else if (!file.isEmpty())
        QVERIFY(ScriviJpeg(cartella + u'/' + file, Copertina({30, 40}, Qt::red)));
    SchedeGalleria lette;
    QVERIFY(SchedeGalleria::leggi(m_file, lette, {}, nome));
    // Card index 0 is position 1, whose cover the file column either gives or does not.
    QCOMPARE(lette.foto(0), copertina);
    // Another card's photo is that card's alone.
    QCOMPARE(lette.foto(1), file == QStringLiteral("Albi rari_Foto_2.jpg") && !nome.isEmpty());
    for (qsizetype i = 2; i < lette.size(); ++i)
        QVERIFY(!lette.foto(i));
}

void TstGalleria::miniaturaRidotta_data()
{
    QTest::addColumn<QSize>("foto");
    QTest::addColumn<QSize>("miniatura");
    // Thumbnails fit within 150x200 and keep the aspect ratio. For example 800x400 is limited by
    // width, 150/800, to 150x75, and 300x1000 is limited by height to 60x200.
    QTest::newRow("copertina grande") << QSize(1200, 1600) << QSize(150, 200);
    QTest::newRow("più larga") << QSize(800, 400) << QSize(150, 75);
    QTest::newRow("più alta") << QSize(300, 1000) << QSize(60, 200);
    // A photo smaller than the box keeps its own size.
    QTest::newRow("piccola, mai ingrandita") << QSize(90, 60) << QSize(90, 60);
}

void TstGalleria::miniaturaRidotta()
{
    QFETCH(QSize, foto);
    QFETCH(QSize, miniatura);
    const QString percorsoFoto = CartellaProgramma::percorsoFoto(Nome, QStringLiteral("1"));
    QVERIFY(ScriviJpeg(percorsoFoto, Copertina(foto, Qt::red)));
    const QString percorsoMiniatura = CartellaProgramma::percorsoMiniatura(Nome, QStringLiteral("1"));
    // Thumbnails live in a hidden .miniature folder under Raccolta_Fumetti, named after the photo
    // with a .min ending.
    QCOMPARE(percorsoMiniatura,
             m_cartella->filePath(QStringLiteral("Raccolta_Fumetti/.miniature/Albi rari_Foto_1.min")));

    // Makes the thumbnail from the photo and also writes it to the cache path.
    const QImage fatta = MiniaturaFoto::leggi(percorsoFoto, percorsoMiniatura);
    QCOMPARE(fatta.size(), miniatura);
    QVERIFY(Simile(Colore(fatta), qRgb(255, 0, 0)));
    // Row 1 lies in the dark top band, so the thumbnail is the right way up.
    QVERIFY(Simile(fatta.pixel(fatta.width() / 2, 1), qRgb(20, 20, 20)));
    // Kept on disk for the photo as it is.
    const QImage riletta =
        MiniaturaFoto::leggiFile(percorsoMiniatura, *MiniaturaFoto::Firma::di(percorsoFoto));
    QCOMPARE(riletta.size(), miniatura);
}

void TstGalleria::miniaturaDallaCache()
{
    const QString percorsoFoto = CartellaProgramma::percorsoFoto(Nome, QStringLiteral("2"));
    const QString percorsoMiniatura = CartellaProgramma::percorsoMiniatura(Nome, QStringLiteral("2"));
    QVERIFY(ScriviJpeg(percorsoFoto, Copertina({600, 800}, Qt::red)));
    QVERIFY(!MiniaturaFoto::leggi(percorsoFoto, percorsoMiniatura).isNull());
    // A thumbnail that does not look like the photo, filed for the photo as
    // it is: it is what the next reading gives, so the photo was not decoded.
    const MiniaturaFoto::Firma firma = *MiniaturaFoto::Firma::di(percorsoFoto);
    // A green thumbnail is filed under the red photo's current signature.
    QVERIFY(MiniaturaFoto::scrivi(percorsoMiniatura, firma, Copertina({150, 200}, Qt::green)));
    QVERIFY(Simile(Colore(MiniaturaFoto::leggi(percorsoFoto, percorsoMiniatura)), qRgb(0, 255, 0)));
    // For another version of the photo the file is not read.
    QVERIFY(MiniaturaFoto::leggiFile(percorsoMiniatura, {firma.dimensione + 1, firma.modifica}).isNull());
    QVERIFY(MiniaturaFoto::leggiFile(percorsoMiniatura, {firma.dimensione, firma.modifica + 1}).isNull());
}

void TstGalleria::cacheInvalidata_data()
{
    QTest::addColumn<bool>("cambiaOra");
    QTest::addColumn<bool>("cambiaDimensione");
    QTest::addColumn<bool>("dallaCache");
    QTest::newRow("foto invariata") << false << false << true;
    QTest::newRow("altra ora") << true << false << false;
    QTest::newRow("altra dimensione, stessa ora") << false << true << false;
    QTest::newRow("altra ora e dimensione") << true << true << false;
}

void TstGalleria::cacheInvalidata()
{
    QFETCH(bool, cambiaOra);
    QFETCH(bool, cambiaDimensione);
    QFETCH(bool, dallaCache);
    const QString percorsoFoto = CartellaProgramma::percorsoFoto(Nome, QStringLiteral("3"));
    const QString percorsoMiniatura = CartellaProgramma::percorsoMiniatura(Nome, QStringLiteral("3"));
    QVERIFY(ScriviJpeg(percorsoFoto, Copertina({600, 800}, Qt::red)));
    // The first read fills the cache, and it is then overwritten in green, so a reading served
    // from the cache shows.
    MiniaturaFoto::leggi(percorsoFoto, percorsoMiniatura);
    QVERIFY(MiniaturaFoto::scrivi(percorsoMiniatura, *MiniaturaFoto::Firma::di(percorsoFoto),
                                  Copertina({150, 200}, Qt::green)));

    QFile foto(percorsoFoto);
    QVERIFY(foto.open(QIODevice::ReadWrite));
    const QDateTime ora = foto.fileTime(QFileDevice::FileModificationTime);
    // A 600x801 blue photo encodes to a different byte count. Its old modification time is put
    // back, so only the size differs.
    if (cambiaDimensione) {
        // A blue photo whose bytes differ in number, written back with the old time.
        foto.close();
        QVERIFY(ScriviJpeg(percorsoFoto, Copertina({600, 801}, Qt::blue)));
        QVERIFY(foto.open(QIODevice::ReadWrite));
        QVERIFY(foto.setFileTime(ora, QFileDevice::FileModificationTime));
    }
    // Moves the modification time 60 seconds back, which keeps the size but changes the signature.
    if (cambiaOra)
        QVERIFY(foto.setFileTime(ora.addSecs(-60), QFileDevice::FileModificationTime));
    foto.close();

    const QImage letta = MiniaturaFoto::leggi(percorsoFoto, percorsoMiniatura);
    // Unchanged gives the green cached image. A new size gives the blue photo decoded again. A new
    // time alone gives the red photo decoded again.
    const QRgb attesa = dallaCache ? qRgb(0, 255, 0) : cambiaDimensione ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
    QVERIFY(Simile(Colore(letta), attesa));
    // The thumbnail made again now stands for the photo as it is.
    const QImage suDisco =
        MiniaturaFoto::leggiFile(percorsoMiniatura, *MiniaturaFoto::Firma::di(percorsoFoto));
    QVERIFY(Simile(Colore(suDisco), attesa));
}

void TstGalleria::cacheRovinata()
{
    const QString percorsoFoto = CartellaProgramma::percorsoFoto(Nome, QStringLiteral("4"));
    const QString percorsoMiniatura = CartellaProgramma::percorsoMiniatura(Nome, QStringLiteral("4"));
    QVERIFY(ScriviJpeg(percorsoFoto, Copertina({600, 800}, Qt::red)));
    MiniaturaFoto::leggi(percorsoFoto, percorsoMiniatura);
    const QByteArray intera = LeggiFile(percorsoMiniatura);
    QVERIFY(intera.size() > 100);
    // Cut short, as a full disk or a crash may leave it, or not ours at all.
    for (const QByteArray& rovinata :
         {intera.left(intera.size() - 10), intera.left(20), QByteArray("ciao")}) {
        QVERIFY(ScriviFile(percorsoMiniatura, rovinata));
        const QImage letta = MiniaturaFoto::leggi(percorsoFoto, percorsoMiniatura);
        QVERIFY(Simile(Colore(letta), qRgb(255, 0, 0)));
        // The damaged file is replaced by a full thumbnail of the original size.
        QCOMPARE(LeggiFile(percorsoMiniatura).size(), intera.size());
    }
}

void TstGalleria::senzaFoto()
{
    const QString percorsoFoto = CartellaProgramma::percorsoFoto(Nome, QStringLiteral("5"));
    const QString percorsoMiniatura = CartellaProgramma::percorsoMiniatura(Nome, QStringLiteral("5"));
    // With no photo, or a file that does not decode, leggi returns a null image and writes no
    // cache file.
    QVERIFY(MiniaturaFoto::leggi(percorsoFoto, percorsoMiniatura).isNull());
    QVERIFY(!QFile::exists(percorsoMiniatura));
    QDir().mkpath(QFileInfo(percorsoFoto).absolutePath());
    QVERIFY(ScriviFile(percorsoFoto, "non sono una foto"));
    QVERIFY(MiniaturaFoto::leggi(percorsoFoto, percorsoMiniatura).isNull());
    QVERIFY(!QFile::exists(percorsoMiniatura));
}

void TstGalleria::miniaturaGrigia()
{
    const QImage colori = Copertina({30, 40}, QColor(200, 40, 40));
    // Greying keeps the size and makes each pixel's three channels equal.
    const QImage grigia = MiniaturaFoto::grigia(colori);
    QCOMPARE(grigia.size(), colori.size());
    for (const QPoint punto : {QPoint(15, 2), QPoint(15, 30)}) {
        const QColor prima = colori.pixelColor(punto);
        const QColor dopo = grigia.pixelColor(punto);
        QVERIFY(dopo.red() == dopo.green() && dopo.green() == dopo.blue());
        // Lighter than the plain grey of the same colour, and no white.
        QVERIFY(dopo.red() > qGray(prima.rgb()));
        QVERIFY(dopo.red() < 255);
    }
    // The dark band stays darker than the rest: the cover still shows.
    QVERIFY(grigia.pixelColor(15, 2).red() < grigia.pixelColor(15, 30).red());
    // A null image gives a null image.
    QVERIFY(MiniaturaFoto::grigia(QImage()).isNull());
}

void TstGalleria::miniatureNelModello()
{
    QVERIFY(ScriviJpeg(CartellaProgramma::percorsoFoto(Nome, QStringLiteral("2")),
                       Copertina({300, 400}, Qt::red)));
    QVERIFY(ScriviJpeg(CartellaProgramma::percorsoFoto(Nome, QStringLiteral("5")),
                       Copertina({400, 300}, Qt::blue)));
    ModelloGalleria modello(Nome);
    leggi(modello, m_file);
    // Counts the dataChanged signals sent as thumbnails arrive.
    QSignalSpy cambiate(&modello, &QAbstractItemModel::dataChanged);
    // Nothing is loaded until a row's picture is asked for.
    QCOMPARE(modello.miniatureInMemoria(), 0);
    for (int r = 0; r < 6; ++r)
        QCOMPARE(Stato(modello, r), ModelloGalleria::StatoMiniatura::InCaricamento);
    QVERIFY(!modello.index(1).data(Qt::DecorationRole).isValid());
    modello.attendiMiniature();

    QCOMPARE(modello.miniatureInMemoria(), 6);
    QCOMPARE(cambiate.size(), 6);
    // In archive order, row 1 is position 2 and row 4 is position 5, the two cards with photos.
    QCOMPARE(Stato(modello, 1), ModelloGalleria::StatoMiniatura::Pronta);
    QCOMPARE(Stato(modello, 4), ModelloGalleria::StatoMiniatura::Pronta);
    for (int r : {0, 2, 3, 5})
        QCOMPARE(Stato(modello, r), ModelloGalleria::StatoMiniatura::Assente);
    const QImage rossa = modello.index(1).data(Qt::DecorationRole).value<QImage>();
    QCOMPARE(rossa.size(), QSize(150, 200));
    QVERIFY(Simile(Colore(rossa), qRgb(255, 0, 0)));
    // 400x300 scaled by 150/400 gives 150x112.5, which is kept as 113.
    QCOMPARE(modello.index(4).data(Qt::DecorationRole).value<QImage>().size(), QSize(150, 113));
    QVERIFY(!modello.index(0).data(Qt::DecorationRole).isValid());
    // The rows that changed are the rows of the cards, wherever the order puts them.
    modello.impostaOrdine(ModelloGalleria::Ordine::Serie);
    // After reordering, riga(2) still finds the red thumbnail of position 2, so the signals and
    // the cache follow the card, not the row.
    QVERIFY(Simile(Colore(modello.index(modello.riga(2)).data(Qt::DecorationRole).value<QImage>()),
                   qRgb(255, 0, 0)));
}

void TstGalleria::memoriaLimitata()
{
    // 600 cards, each with its own photo, under the collection name "Molte".
    QList<Dati> molte(600, {"Tex", "1"});
    const QString file = m_cartella->filePath(QStringLiteral("Molte.fum"));
    Scrivi(file, molte);
    const QImage copertina = Copertina({300, 400}, Qt::red);
    for (int p = 1; p <= 600; ++p)
        QVERIFY(ScriviJpeg(CartellaProgramma::percorsoFoto(QStringLiteral("Molte"), QString::number(p)),
                           copertina));
    ModelloGalleria modello(QStringLiteral("Molte"));
    leggi(modello, file);
    // Scrolled from top to bottom, 40 rows on screen at a time.
    for (int prima = 0; prima < 600; prima += 40) {
        modello.impostaRigheVisibili(prima, prima + 39);
        for (int r = prima; r < prima + 40; ++r)
            modello.index(r).data(Qt::DecorationRole);
        modello.attendiMiniature();
        for (int r = prima; r < prima + 40; ++r)
            QCOMPARE(Stato(modello, r), ModelloGalleria::StatoMiniatura::Pronta);
        QVERIFY(modello.miniatureInMemoria() <= ModelloGalleria::MiniatureInMemoria + 40);
    }
    // At the end the bound is reached exactly.
    QCOMPARE(modello.miniatureInMemoria(), ModelloGalleria::MiniatureInMemoria + 40);
    // Thumbnails made then are all on disk.
    QCOMPARE(QDir(m_cartella->filePath(QStringLiteral("Raccolta_Fumetti/.miniature")))
                 .entryList(QDir::Files)
                 .size(),
             600);
}

void TstGalleria::richiesteTrattenute()
{
    CaricatoreMiniature caricatore;
    QSet<qint64> servite;
    connect(&caricatore, &CaricatoreMiniature::pronta, this,
            [&](qint64 chiave, const QImage&) { servite.insert(chiave); });
    QSet<qint64> chieste;
    // 300 requests for photos never written in this folder, so for the final equality to hold,
    // pronta must come even for keys with no picture.
    for (qint64 chiave = 1; chiave <= 300; ++chiave) {
        const QString numero = QString::number(chiave);
        caricatore.richiedi({chiave, CartellaProgramma::percorsoFoto(Nome, numero),
                             CartellaProgramma::percorsoMiniatura(Nome, numero)});
        chieste.insert(chiave);
    }
    const QSet<qint64> tenute{1, 2, 3, 150, 300};
    // trattieniSolo returns the keys it removed from the waiting requests; attendi then waits for
    // the rest to finish.
    const QList<qint64> tolte = caricatore.trattieniSolo(tenute);
    caricatore.attendi();
    // Whatever the workers had taken already is served; what was still
    // waiting is dropped unless kept; nothing is served twice or lost.
    const QSet<qint64> tolteInsieme(tolte.cbegin(), tolte.cend());
    // No key is removed twice.
    QCOMPARE(tolteInsieme.size(), tolte.size());
    QVERIFY(!tolteInsieme.intersects(tenute));
    QVERIFY(!tolteInsieme.intersects(servite));
    QCOMPARE(servite + tolteInsieme, chieste);
}

void TstGalleria::mancantiInGrigio()
{
    const QString file = m_cartella->filePath(QStringLiteral("Grigi.fum"));
    // An owned card and a missing card, both with the same red photo.
    Scrivi(file, {{"Tex", "1"}, {"Tex", "2", "", true}});
    for (const char* posizione : {"1", "2"})
        QVERIFY(ScriviJpeg(CartellaProgramma::percorsoFoto(QStringLiteral("Grigi"), QLatin1String(posizione)),
                           Copertina({300, 400}, Qt::red)));
    ModelloGalleria modello(QStringLiteral("Grigi"));
    leggi(modello, file);
    // Asking for both pictures starts their loads before the wait.
    for (int r : {0, 1})
        modello.index(r).data(Qt::DecorationRole);
    modello.attendiMiniature();
    const QImage posseduta = modello.index(0).data(Qt::DecorationRole).value<QImage>();
    const QImage mancante = modello.index(1).data(Qt::DecorationRole).value<QImage>();
    QVERIFY(Simile(Colore(posseduta), qRgb(255, 0, 0)));
    // Greyed once, when it came in: the same as greying the owned one.
    QCOMPARE(mancante, MiniaturaFoto::grigia(posseduta));
}

QTEST_MAIN(TstGalleria)
#include "tst_galleria.moc"
