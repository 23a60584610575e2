/*
 * Tests ScansioneSchede::percorri. It walks a card file and hands each card, with its position
 * counted from 1, to one callback. It reports (cards read, total) to a progress callback every few
 * cards and once more at the end, and it returns false when that callback answers false. Scrivi
 * fills the file with cards titled "Albo N", and Letture counts the cards handed over and checks
 * that each title matches its position. Every slot rewrites the same m_file inside one temporary
 * directory. The slots cover step counts, a missing progress callback, stopping, cards appended
 * mid-scan and a missing file.
 */
#include "core/storage/ErroreArchivio.h"
#include "core/storage/ScansioneSchede.h"
#include "support/FileProva.h"
#include "support/SchedeProva.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Passi = QList<QPair<qint64, qint64>>; // lette, totale

// Encodes the position into the title, so a callback can tell from the card alone whether it
// arrived in its place.
QString Titolo(qint64 posizione)
{
    return QStringLiteral("Albo %1").arg(posizione);
}

// Concatenates the raw bytes of cards 1 to quante, each exactly TSchedaFumetto::Dimensione long.
// With quante 0 the file is written empty. A failing QVERIFY here returns from this helper only.
void Scrivi(const QString& percorso, int quante)
{
    QByteArray byte;
    for (int i = 1; i <= quante; ++i) {
        const TSchedaFumetto scheda = SchedaConTitolo(Titolo(i));
        byte.append(reinterpret_cast<const char*>(scheda.dati()), TSchedaFumetto::Dimensione);
    }
    QVERIFY(ScriviFile(percorso, byte));
}

// Every card handed over must be the one at its position, in file order.
struct Letture
{
    qint64 quante = 0;
    bool inOrdine = true;

    // The callback captures this, so the Letture object must outlive the percorri call it is
    // passed to.
    ScansioneSchede::OgniScheda ogni()
    {
        return [this](const TSchedaFumetto& scheda, qint64 posizione) {
            ++quante;
            // Once any card is out of place, inOrdine stays false. Because posizione must equal
            // the running count, the first position must be 1 and gaps or repeats fail.
            inOrdine = inOrdine && posizione == quante && scheda.testo(Campo::Titolo) == Titolo(posizione);
        };
    }
};

} // namespace

// Lets ArchivioSchede::Modo be used as a QTest data column in fileMancante_data.
Q_DECLARE_METATYPE(ArchivioSchede::Modo)

class TstScansione : public QObject
{
    Q_OBJECT

private slots:
    void passi_data();
    void passi();
    void senzaAvanzamento();
    void arresto_data();
    void arresto();
    void schedeAccodateDuranteLaScansione();
    void fileMancante_data();
    void fileMancante();

private:
    QTemporaryDir m_cartella;
    // Initialised from m_cartella, which is declared first, so the directory exists before the
    // path is built.
    QString m_file = m_cartella.filePath(QStringLiteral("Raccolta.fum"));
};

void TstScansione::passi_data()
{
    QTest::addColumn<int>("schede");
    QTest::addColumn<qint64>("ogni");
    QTest::addColumn<Passi>("attesi");
    // The rows show the rule: one call after each full step of ogni cards, then one final (total,
    // total) call. With 5 cards every 2 that gives 2, 4 and then 5. With 4 cards the final call
    // repeats {4, 4}. An empty file or a single card gets only the final call.
    QTest::newRow("file vuoto") << 0 << qint64(2) << Passi{{0, 0}};
    QTest::newRow("meno di un passo") << 1 << qint64(2) << Passi{{1, 1}};
    QTest::newRow("passi pieni") << 4 << qint64(2) << Passi{{2, 4}, {4, 4}, {4, 4}};
    QTest::newRow("passi e resto") << 5 << qint64(2) << Passi{{2, 5}, {4, 5}, {5, 5}};
    QTest::newRow("ogni scheda") << 3 << qint64(1) << Passi{{1, 3}, {2, 3}, {3, 3}, {3, 3}};
}

void TstScansione::passi()
{
    QFETCH(int, schede);
    QFETCH(qint64, ogni);
    QFETCH(Passi, attesi);
    Scrivi(m_file, schede);
    Letture letture;
    Passi passi;
    // The progress lambda records -1 instead of the total whenever fewer or more cards than lette
    // were handed over, so any lag shows up in the comparison.
    QVERIFY(ScansioneSchede::percorri(
        m_file, ArchivioSchede::Modo::SolaLettura, ogni,
        [&](qint64 lette, qint64 totale) {
            // Each step comes after the cards it counts were handed over.
            passi.append({lette, letture.quante == lette ? totale : -1});
            return true;
        },
        letture.ogni()));
    QCOMPARE(passi, attesi);
    QCOMPARE(letture.quante, schede);
    QVERIFY(letture.inOrdine);
}

// An empty std::function as progress must still let every card through and report success.
void TstScansione::senzaAvanzamento()
{
    Scrivi(m_file, 3);
    Letture letture;
    QVERIFY(ScansioneSchede::percorri(m_file, ArchivioSchede::Modo::SolaLettura, 2, {}, letture.ogni()));
    QCOMPARE(letture.quante, 3);
    QVERIFY(letture.inOrdine);
}

void TstScansione::arresto_data()
{
    // Five cards every 2 give calls after 2, 4 and the final 5, so stopping at call N leaves
    // exactly the lette cards of that row handed over.
    QTest::addColumn<int>("fermaAlla"); // the call that answers false, from 1
    QTest::addColumn<qint64>("lette");
    QTest::newRow("al primo passo") << 1 << qint64(2);
    QTest::newRow("al secondo passo") << 2 << qint64(4);
    QTest::newRow("alla chiamata finale") << 3 << qint64(5);
}

void TstScansione::arresto()
{
    QFETCH(int, fermaAlla);
    QFETCH(qint64, lette);
    Scrivi(m_file, 5);
    Letture letture;
    int chiamate = 0;
    // percorri returns false when the progress callback stops it.
    QVERIFY(!ScansioneSchede::percorri(
        m_file, ArchivioSchede::Modo::SolaLettura, 2, [&](qint64, qint64) { return ++chiamate < fermaAlla; },
        letture.ogni()));
    // Nothing is read, nor told, after the answer that stops the scan.
    QCOMPARE(chiamate, fermaAlla);
    QCOMPARE(letture.quante, lette);
    QVERIFY(letture.inOrdine);
}

void TstScansione::schedeAccodateDuranteLaScansione()
{
    Scrivi(m_file, 3);
    Letture letture;
    Passi passi;
    QVERIFY(ScansioneSchede::percorri(
        m_file, ArchivioSchede::Modo::SolaLettura, 2,
        [&](qint64 lette, qint64 totale) {
            // Appends only on the first progress call, after cards 1 and 2, so cards 4 and 5 are
            // added exactly once.
            if (passi.isEmpty()) {
                // Another store appends while the scan is under way.
                ArchivioSchede altro;
                altro.ApriArchivio(m_file);
                altro.AccodaScheda(SchedaConTitolo(Titolo(4)));
                altro.AccodaScheda(SchedaConTitolo(Titolo(5)));
                // The second store is closed inside the callback, before percorri goes on reading.
                altro.ChiudiArchivio();
            }
            passi.append({lette, totale});
            return true;
        },
        letture.ogni()));
    // The total counted at the opening grows with the cards read past it.
    QCOMPARE(passi, (Passi{{2, 3}, {4, 4}, {5, 5}}));
    QCOMPARE(letture.quante, 5);
    QVERIFY(letture.inOrdine);
}

void TstScansione::fileMancante_data()
{
    QTest::addColumn<ArchivioSchede::Modo>("modo");
    QTest::addColumn<bool>("creato");
    // Read-only must throw ErroreArchivio without calling progress or creating the file.
    // Read-write must create an empty file and report a single {0, 0}.
    QTest::newRow("sola lettura") << ArchivioSchede::Modo::SolaLettura << false;
    QTest::newRow("lettura e scrittura") << ArchivioSchede::Modo::LetturaScrittura << true;
}

void TstScansione::fileMancante()
{
    QFETCH(ArchivioSchede::Modo, modo);
    QFETCH(bool, creato);
    // Ensures each row starts without the file; the return value is ignored when it is already
    // absent.
    QFile::remove(m_file);
    Letture letture;
    Passi passi;
    // Wrapped in a lambda so the same call can be run directly or inside QVERIFY_THROWS_EXCEPTION.
    const auto scansione = [&] {
        return ScansioneSchede::percorri(
            m_file, modo, 2,
            [&](qint64 lette, qint64 totale) {
                passi.append({lette, totale});
                return true;
            },
            letture.ogni());
    };
    if (creato) {
        QVERIFY(scansione());
        QCOMPARE(passi, (Passi{{0, 0}}));
    } else {
        QVERIFY_THROWS_EXCEPTION(ErroreArchivio, scansione());
        QVERIFY(passi.isEmpty());
    }
    QCOMPARE(QFile::exists(m_file), creato);
    QCOMPARE(letture.quante, 0);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstScansione)
#include "tst_scansione.moc"
