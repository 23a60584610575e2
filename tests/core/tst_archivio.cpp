/*
 * Tests ArchivioSchede, the store for files of fixed-size cards. It checks one card's byte layout
 * and field limits, and that opening creates a missing file, never truncates and fails on folders
 * or denied permissions. It checks reads and writes by 1-based position, sequential scans with
 * read-ahead, and blocks of cards handed out in place under a file lock. It covers a file cut by
 * another program, positions whose byte offset overflows, and appends and writes from other
 * processes that must wait for the lock. All tests share one temporary folder, and init gives each
 * a file that does not exist yet.
 */
#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/GiornaleScheda.h"
#include "support/FileProva.h"
#include "support/SchedeProva.h"
#include "support/SenzaPrivilegi.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include <cstring>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Bytes in one card, 3651, as disposizioneDeiByte checks.
constexpr int D = TSchedaFumetto::Dimensione;

// A file of quante cards titled "Albo 1", "Albo 2"…
bool ScriviAlbi(const QString& percorso, int quante)
{
    QByteArray byte;
    for (int i = 1; i <= quante; ++i) {
        const TSchedaFumetto s = SchedaConTitolo(QStringLiteral("Albo %1").arg(i));
        byte.append(reinterpret_cast<const char*>(s.dati()), D);
    }
    return ScriviFile(percorso, byte);
}

// indice counts from 0 within the block, so 0 is the card at schede.prima. The card is copied out
// of the in-place bytes before its title is read.
QString TitoloSulPosto(const ArchivioSchede::Schede& schede, qint64 indice)
{
    TSchedaFumetto scheda;
    // Where another program has cut the file under the block, these bytes are expected to read as
    // an empty title rather than fault.
    std::memcpy(scheda.dati(), schede.dati + indice * D, D);
    return scheda.testo(Campo::Titolo);
}

} // namespace

class TstArchivio : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void disposizioneDeiByte();
    void campiAlLimite();
    void fileVuotoEMancanteCreato();
    void byteFinaliIgnoratiESovrascritti();
    void letturaEScritturaPerPosizione();
    void scansioneABlocchi();
    void scansioneVedeLeSchedeAccodate();
    void schedeSulPostoTengonoIlBlocco();
    void fileAccorciatoDaAltriDuranteLaLettura();
    void altriSigbusRestanoFatali();
    void posizioniNonValide();
    void posizioniEnormi();
    void aperturaNonTroncaMai();
    void fallimentiDiApertura();
    void fallimentiDaUtenteNormale();
    void accodamentiConcorrenti();
    void scritturaAttendeIlBlocco_data();
    void scritturaAttendeIlBlocco();
    void percorsoFoto();

private:
    // Created once for the whole test object, not per test.
    QTemporaryDir m_cartella;
    QString m_file;
};

void TstArchivio::init()
{
    QVERIFY(m_cartella.isValid());
    m_file = m_cartella.filePath(QStringLiteral("Albi rari.fum"));
    // The folder survives from test to test, so a file left by an earlier test is removed.
    QFile::remove(m_file);
}

void TstArchivio::disposizioneDeiByte()
{
    TSchedaFumetto scheda;
    // Every field gets its own text "c<i>", so the offset of each field can be found in the bytes.
    for (int i = 0; i < TSchedaFumetto::NumeroCampi; ++i)
        scheda.impostaTesto(TSchedaFumetto::campo(i), QStringLiteral("c%1").arg(i));
    // The blanks are trimmed away: the file holds length 3 and then "Tex".
    scheda.impostaTesto(Campo::Titolo, QStringLiteral("  Tex  "));
    scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::Si);

    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    QCOMPARE(archivio.AccodaScheda(scheda), 1);
    archivio.ChiudiArchivio();

    const QByteArray byte = LeggiFile(m_file);
    // A single card: the file is exactly one card long.
    QCOMPARE(byte.size(), 3651);
    QCOMPARE(byte.mid(0, 4), QByteArray("\x03Tex"));
    QCOMPARE(byte.mid(2142, 3), QByteArray("\x02S\xec"));
    // Fields 1 to 21 in order. Each field is a length byte followed by its Latin-1 bytes, at a
    // fixed offset.
    const int offset[] = {121, 142,  193,  244,  265,  316,  367,  418,  469,  520, 571,
                          822, 1073, 1324, 1445, 1496, 1547, 1598, 1619, 1640, 1891};
    for (int i = 1; i <= 21; ++i) {
        const QByteArray atteso = QStringLiteral("c%1").arg(i).toLatin1();
        QCOMPARE(byte.mid(offset[i - 1], 1 + atteso.size()), char(atteso.size()) + atteso);
    }
    // Fields 23 to 28 lie 251 bytes apart, starting at 2145.
    const int allegati[] = {2145, 2396, 2647, 2898, 3149, 3400};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(byte.mid(allegati[i], 4), QByteArray("\x03") + QStringLiteral("c%1").arg(23 + i).toLatin1());

    scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    // Rewriting card 1 in place changes the Mancante bytes at 2142 from the Si form to "No".
    archivio.ApriArchivio(m_file);
    archivio.ScriviScheda(1, scheda);
    archivio.ChiudiArchivio();
    QCOMPARE(LeggiFile(m_file).mid(2142, 3), QByteArray("\x02No"));
}

void TstArchivio::campiAlLimite()
{
    // A length byte of 255 in a 50-wide field reads as the field's 50 bytes and
    // nothing of the next field.
    QByteArray byte(D, '\0');
    // The field starting at 142 is 50 wide: a length byte and 50 text bytes end at 192, and
    // Nazione's length byte is at 193. The stated 255 is clamped to 50, so "Italy" is not read
    // into Autore.
    byte[142] = char(255);
    byte.replace(143, 50, QByteArray(50, 'a'));
    byte[193] = char(5);
    byte.replace(194, 5, "Italy");
    QVERIFY(ScriviFile(m_file, byte));

    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    TSchedaFumetto scheda;
    archivio.LeggiScheda(1, scheda);
    QCOMPARE(scheda.testo(Campo::Autore), QString(50, 'a'));
    QCOMPARE(scheda.byteCampo(Campo::Autore).size(), 50);
    QCOMPARE(scheda.testo(Campo::Nazione), QStringLiteral("Italy"));

    // Writing a full-width title fills all 120 bytes and leaves Numero alone.
    scheda.impostaTesto(Campo::Numero, QStringLiteral("42"));
    // 121 characters are cut to the field's 120 bytes, and Numero, the next field, stays "42".
    scheda.impostaTesto(Campo::Titolo, QString(121, 'T'));
    QCOMPARE(scheda.byteCampo(Campo::Titolo), QByteArray(120, 'T'));
    QCOMPARE(scheda.testo(Campo::Numero), QStringLiteral("42"));
}

void TstArchivio::fileVuotoEMancanteCreato()
{
    // A missing file is created empty. It holds zero cards, and a scan is at its end at once.
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    QVERIFY(QFile::exists(m_file));
    QCOMPARE(QFileInfo(m_file).size(), 0);
    QCOMPARE(archivio.ContaSchede(), 0);
    QVERIFY(archivio.FineArchivio());
    archivio.ChiudiArchivio();
    QVERIFY(!archivio.aperto());
}

void TstArchivio::byteFinaliIgnoratiESovrascritti()
{
    QByteArray byte;
    TSchedaFumetto a = SchedaConTitolo(QStringLiteral("A")), b = SchedaConTitolo(QStringLiteral("B"));
    byte.append(reinterpret_cast<const char*>(a.dati()), D);
    byte.append(reinterpret_cast<const char*>(b.dati()), D);
    // 100 extra bytes, less than a card: they count for nothing and are not scanned.
    byte.append(QByteArray(100, 'x'));
    QVERIFY(ScriviFile(m_file, byte));

    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    QCOMPARE(archivio.ContaSchede(), 2);
    TSchedaFumetto letta;
    QStringList titoli;
    while (!archivio.FineArchivio()) {
        archivio.LeggiProssima(letta);
        titoli << letta.testo(Campo::Titolo);
    }
    QCOMPARE(titoli, (QStringList{"A", "B"}));

    // The append lands at position 3, at byte 2·D, over the stray bytes. The file ends exactly
    // three cards long.
    QCOMPARE(archivio.AccodaScheda(SchedaConTitolo(QStringLiteral("C"))), 3);
    archivio.ChiudiArchivio();
    const QByteArray dopo = LeggiFile(m_file);
    QCOMPARE(dopo.size(), 3 * D);
    QCOMPARE(dopo.mid(2 * D, 2), QByteArray("\x01"
                                            "C"));
}

void TstArchivio::letturaEScritturaPerPosizione()
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    // AccodaScheda returns the new card's 1-based position.
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(archivio.AccodaScheda(SchedaConTitolo(QString::number(i))), i);
    archivio.ScriviScheda(4, SchedaConTitolo(QStringLiteral("quattro")));
    QCOMPARE(archivio.ContaSchede(), 5);

    TSchedaFumetto scheda;
    archivio.LeggiScheda(4, scheda);
    QCOMPARE(scheda.testo(Campo::Titolo), QStringLiteral("quattro"));
    // After reading card 4 a scan goes on from card 5.
    QCOMPARE(archivio.LeggiProssima(scheda), 5);
    QCOMPARE(scheda.testo(Campo::Titolo), QStringLiteral("5"));
    QVERIFY(archivio.FineArchivio());
    archivio.LeggiScheda(1, scheda);
    QCOMPARE(scheda.testo(Campo::Titolo), QStringLiteral("1"));
}

void TstArchivio::scansioneABlocchi()
{
    // More cards than one read-ahead block, and a card overwritten mid-scan.
    const int quante = 700;
    {
        QByteArray byte;
        for (int i = 1; i <= quante; ++i) {
            const TSchedaFumetto s = SchedaConTitolo(QStringLiteral("Albo %1").arg(i));
            byte.append(reinterpret_cast<const char*>(s.dati()), D);
        }
        QVERIFY(ScriviFile(m_file, byte));
    }
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    TSchedaFumetto scheda;
    qint64 attesa = 1;
    while (!archivio.FineArchivio()) {
        const qint64 posizione = archivio.LeggiProssima(scheda);
        QCOMPARE(posizione, attesa);
        QCOMPARE(scheda.testo(Campo::Titolo),
                 posizione == 301 ? QStringLiteral("Nuovo") : QStringLiteral("Albo %1").arg(attesa));
        // Card 301 is already in the read-ahead when it is overwritten, yet the scan must show the
        // new title. Reading card 300 puts the scan back, so the next card read is 301.
        if (posizione == 300) {
            // Overwrite a card already read ahead, then go back to where the scan was.
            archivio.ScriviScheda(301, SchedaConTitolo(QStringLiteral("Nuovo")));
            archivio.LeggiScheda(300, scheda);
        }
        ++attesa;
    }
    QCOMPARE(attesa, quante + 1);
}

void TstArchivio::scansioneVedeLeSchedeAccodate()
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    archivio.AccodaScheda(SchedaConTitolo(QStringLiteral("1")));
    TSchedaFumetto scheda;
    QCOMPARE(archivio.LeggiProssima(scheda), 1);
    QVERIFY(archivio.FineArchivio());

    // Another writer appends while this store is open.
    ArchivioSchede altro;
    altro.ApriArchivio(m_file);
    altro.AccodaScheda(SchedaConTitolo(QStringLiteral("2")));
    altro.ChiudiArchivio();
    // FineArchivio looks at the file again, so a card appended by another store after this one
    // reached the end becomes visible.
    QVERIFY(!archivio.FineArchivio());
    QCOMPARE(archivio.LeggiProssima(scheda), 2);
    QCOMPARE(scheda.testo(Campo::Titolo), QStringLiteral("2"));
}

void TstArchivio::schedeSulPostoTengonoIlBlocco()
{
    // Cards handed out in place change if written meanwhile, so writers of
    // other processes wait until the reader moves on; writes of the same
    // store let go of them first instead of waiting for themselves.
    QVERIFY(ScriviAlbi(m_file, 3));
    QFile altro(m_file);
    QVERIFY(altro.open(QIODevice::ReadWrite));
    // Tries a non-blocking exclusive flock on a second descriptor of the file. This fails while
    // the store holds any flock on it, even in this same process.
    const auto libero = [&] {
        if (::flock(altro.handle(), LOCK_EX | LOCK_NB) != 0)
            return false;
        ::flock(altro.handle(), LOCK_UN);
        return true;
    };
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    QVERIFY(libero());
    // The block starts at the scan position and holds cards 1 to 3 in place. It keeps the lock
    // held until the store moves on.
    ArchivioSchede::Schede schede = archivio.LeggiBlocco();
    QCOMPARE(schede.prima, 1);
    QCOMPARE(schede.quante, 3);
    QVERIFY(!libero());

    // The store's own write lets go of the block's lock first, so it does not wait on itself.
    archivio.ScriviScheda(2, SchedaConTitolo(QStringLiteral("Nuovo")));
    QVERIFY(libero());
    TSchedaFumetto scheda;
    // Reading card 1 puts the scan at 2, so the next block holds cards 2 and 3 and shows the new
    // title.
    archivio.LeggiScheda(1, scheda);
    schede = archivio.LeggiBlocco();
    QCOMPARE(schede.prima, 2);
    QCOMPARE(schede.quante, 2);
    QCOMPARE(TitoloSulPosto(schede, 0), QStringLiteral("Nuovo"));
    QCOMPARE(TitoloSulPosto(schede, 1), QStringLiteral("Albo 3"));
    QVERIFY(!libero());
    // At the end a block has no cards, and the lock is released.
    QCOMPARE(archivio.LeggiBlocco().quante, 0);
    QVERIFY(libero());

    // After card 3 nothing is left to hand out. After card 1, two cards are.
    archivio.LeggiScheda(3, scheda);
    QCOMPARE(archivio.LeggiBlocco().quante, 0);
    archivio.LeggiScheda(1, scheda);
    QCOMPARE(archivio.LeggiBlocco().quante, 2);
    QVERIFY(!libero());
    archivio.ChiudiArchivio();
    QVERIFY(libero());
}

void TstArchivio::fileAccorciatoDaAltriDuranteLaLettura()
{
    // A program that ignores the lock cuts the file while a scan looks at its
    // cards in place: the scan neither crashes nor passes off what it saw as
    // the file.
    QVERIFY(ScriviAlbi(m_file, 300));
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file, ArchivioSchede::Modo::SolaLettura);
    const ArchivioSchede::Schede schede = archivio.LeggiBlocco();
    QCOMPARE(schede.quante, 300);
    // Cuts the file to 10 cards while the 300-card block is held in place. Card 5 still reads,
    // while cards 201 and 300 now read as empty titles.
    QCOMPARE(::truncate(QFile::encodeName(m_file).constData(), 10 * D), 0);
    QCOMPARE(TitoloSulPosto(schede, 4), QStringLiteral("Albo 5"));
    QCOMPARE(TitoloSulPosto(schede, 200), QString());
    QCOMPARE(TitoloSulPosto(schede, 299), QString());
    QString messaggio;
    try {
        // The next block request reports the cut once, with a message naming the file. After that
        // the scan, now past card 10, gets no cards, and the count is 10.
        archivio.LeggiBlocco();
    } catch (const ErroreArchivio& errore) {
        messaggio = errore.messaggio();
    }
    QCOMPARE(messaggio, QStringLiteral("Impossibile leggere l'archivio \"%1\": un altro programma lo ha "
                                       "accorciato durante la lettura.")
                            .arg(m_file));
    // Told once; the file now ends where it was cut.
    QCOMPARE(archivio.LeggiBlocco().quante, 0);
    QCOMPARE(archivio.ContaSchede(), 10);
}

void TstArchivio::altriSigbusRestanoFatali()
{
    // Once a scan has guarded its cards, a fault on a mapping that is no
    // scan's must still end the program rather than read zeros.
    QVERIFY(ScriviAlbi(m_file, 3));
    QProcess processo;
    // The SIGBUS_ALTRUI program is given the file, and it must end by crashing.
    processo.start(QStringLiteral(SIGBUS_ALTRUI), {m_file});
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitStatus(), QProcess::CrashExit);
}

void TstArchivio::posizioniNonValide()
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    archivio.AccodaScheda(SchedaConTitolo(QStringLiteral("1")));
    TSchedaFumetto scheda;
    // Positions count from 1 up to the number of cards. Position 0 and the position one past the
    // last are refused both for reads and writes, and a refused write leaves the file one card
    // long.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.LeggiScheda(2, scheda));
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.LeggiScheda(0, scheda));
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.ScriviScheda(2, scheda));
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.ScriviScheda(0, scheda));
    archivio.ChiudiArchivio();
    QCOMPARE(QFileInfo(m_file).size(), D);
    // Once the store is closed, counting throws.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.ContaSchede());
}

void TstArchivio::posizioniEnormi()
{
    // A position whose byte offset, (posizione - 1) × 3651, wraps round to a
    // small offset inside the file when computed without a check.
    std::uint64_t inverso = D; // 3651 is odd, so it has an inverse modulo 2^64
    for (int i = 0; i < 6; ++i)
        inverso *= 2 - D * inverso;
    qint64 avvolta = 0;
    // Finds the smallest byte offset k for which k·inverso is positive as a qint64. Then (avvolta
    // − 1)·D wraps to k, a small offset inside the file.
    for (std::uint64_t offset = 1; avvolta <= 0; ++offset)
        avvolta = static_cast<qint64>(offset * inverso) + 1;
    // Position 1 or 2 would be a real card, so the position must be greater than both.
    QVERIFY(avvolta > 2);

    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    archivio.AccodaScheda(SchedaConTitolo(QStringLiteral("1")));
    archivio.AccodaScheda(SchedaConTitolo(QStringLiteral("2")));
    const QByteArray prima = LeggiFile(m_file);
    TSchedaFumetto scheda;
    for (const qint64 posizione :
         {avvolta, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
          std::numeric_limits<qint64>::max() / D + 2}) {
        QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.LeggiScheda(posizione, scheda));
        QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.ScriviScheda(posizione, scheda));
    }
    archivio.ChiudiArchivio();
    // None of the refused writes changed a byte.
    QCOMPARE(LeggiFile(m_file), prima);
}

void TstArchivio::aperturaNonTroncaMai()
{
    // One card plus 7 stray bytes. Opening and closing must leave even the stray bytes in place.
    QVERIFY(ScriviFile(m_file, QByteArray(D + 7, 'q')));
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    archivio.ChiudiArchivio();
    QCOMPARE(LeggiFile(m_file), QByteArray(D + 7, 'q'));
}

void TstArchivio::fallimentiDiApertura()
{
    ArchivioSchede archivio;
    // A folder where the collection file should be.
    QVERIFY(QDir(m_cartella.path()).mkdir(QStringLiteral("cartella.fum")));
    try {
        archivio.ApriArchivio(m_cartella.filePath(QStringLiteral("cartella.fum")));
        QFAIL("a folder opened as a collection");
    } catch (const ErroreArchivio& e) {
        // The error must say that the path is a folder.
        QVERIFY2(e.messaggio().contains(QStringLiteral("cartella")), qPrintable(e.messaggio()));
    }
    QVERIFY(!archivio.aperto());
    // A folder that does not exist.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio,
                             archivio.ApriArchivio(m_cartella.filePath(QStringLiteral("manca/x.fum"))));
    // Opening a file in a missing folder fails and does not create the folder.
    QVERIFY(!QFile::exists(m_cartella.filePath(QStringLiteral("manca"))));
}

void TstArchivio::fallimentiDaUtenteNormale()
{
    // Permissions do not stop the super-user, so these run as a normal user.
    QFile::setPermissions(m_cartella.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ReadOther | QFile::ExeOther | QFile::WriteOther);
    QVERIFY(ScriviFile(m_file, QByteArray(D, 'q')));
    QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadOther);
    const QString file = m_file;
    QVERIFY(SenzaPrivilegi([file] {
        ArchivioSchede archivio;
        try {
            archivio.ApriArchivio(file);
        } catch (const ErroreArchivio& e) {
            return e.messaggio().contains(QStringLiteral("permesso negato"));
        }
        return false;
    }));
    QCOMPARE(LeggiFile(m_file), QByteArray(D, 'q'));

    const QString chiusa = m_cartella.filePath(QStringLiteral("chiusa"));
    QVERIFY(QDir().mkdir(chiusa));
    // A folder without write permission: creating a new collection fails and leaves no file
    // behind.
    QFile::setPermissions(chiusa, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QVERIFY(SenzaPrivilegi([chiusa] {
        ArchivioSchede archivio;
        try {
            archivio.ApriArchivio(chiusa + QStringLiteral("/nuova.fum"));
        } catch (const ErroreArchivio&) {
            return !QFile::exists(chiusa + QStringLiteral("/nuova.fum"));
        }
        return false;
    }));
}

void TstArchivio::accodamentiConcorrenti()
{
    const int perProcesso = 150;
    const QString via = m_cartella.filePath(QStringLiteral("via"));
    QProcess primo, secondo;
    // Each ACCODATORE process appends 150 cards tagged with its letter. The path via is passed to
    // both, and the file is created only after both have started.
    primo.start(QStringLiteral(ACCODATORE), {m_file, QString::number(perProcesso), QStringLiteral("A"), via});
    secondo.start(QStringLiteral(ACCODATORE),
                  {m_file, QString::number(perProcesso), QStringLiteral("B"), via});
    QVERIFY(primo.waitForStarted() && secondo.waitForStarted());
    QFile(via).open(QIODevice::WriteOnly);
    QVERIFY(primo.waitForFinished(60000) && secondo.waitForFinished(60000));
    QCOMPARE(primo.exitCode(), 0);
    QCOMPARE(secondo.exitCode(), 0);

    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    QCOMPARE(archivio.ContaSchede(), 2 * perProcesso);
    QSet<QString> titoli;
    TSchedaFumetto scheda;
    while (!archivio.FineArchivio()) {
        archivio.LeggiProssima(scheda);
        titoli.insert(scheda.testo(Campo::Titolo));
    }
    // 300 distinct titles and an exact size of 300 cards: no card was lost, overwritten or cut
    // short.
    QCOMPARE(titoli.size(), 2 * perProcesso);
    QCOMPARE(QFileInfo(m_file).size(), qint64(2 * perProcesso) * D);
}

void TstArchivio::scritturaAttendeIlBlocco_data()
{
    // With no extra argument the writer appends, landing at 3. With "1" it overwrites card 1.
    QTest::addColumn<QStringList>("comando"); // after the file and the title
    QTest::addColumn<qint64>("posizione");    // where the card lands
    QTest::newRow("append") << QStringList() << qint64(3);
    QTest::newRow("overwrite") << QStringList{"1"} << qint64(1);
}

void TstArchivio::scritturaAttendeIlBlocco()
{
    // A write of another process while this one holds the file's lock waits
    // for it, every time: the test sees the writer asleep in flock with the
    // file untouched, and only then lets it go.
    QFETCH(QStringList, comando);
    QFETCH(qint64, posizione);
    {
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file);
        archivio.AccodaScheda(SchedaConTitolo(QStringLiteral("Uno")));
        archivio.AccodaScheda(SchedaConTitolo(QStringLiteral("Due")));
    }
    const QByteArray prima = LeggiFile(m_file);
    // If the journal appears, the writer began writing before it got the lock.
    const QString giornale = GiornaleScheda::percorso(m_file);

    QProcess scrittore;
    scrittore.start(QStringLiteral(ACCODATORE), QStringList{m_file, QStringLiteral("Attesa")} + comando);
    QVERIFY(scrittore.waitForReadyRead(60000));
    // The writer reports that the file is open before the test takes the lock, so what it waits on
    // later is its write, not its opening.
    QCOMPARE(scrittore.readLine(), QByteArray("aperto\n"));

    // Closed, and so unlocked, however the test ends.
    QFile bloccato(m_file);
    QVERIFY(bloccato.open(QIODevice::ReadWrite));
    // An exclusive lock on a descriptor of this process. The QFile closes on any exit from the
    // test, and that drops the lock.
    QCOMPARE(::flock(bloccato.handle(), LOCK_EX), 0);
    scrittore.write("via\n");
    QVERIFY(scrittore.waitForBytesWritten(60000));

    // The kernel says which call the writer's thread sleeps in. Nothing here
    // is timed: the wait ends when the writer is seen in flock, or fails the
    // moment it has written or ended; the deadline only stops a test that
    // would otherwise hang.
    const QString chiamata = QStringLiteral("/proc/%1/syscall").arg(scrittore.processId());
    // The first field of /proc/<pid>/syscall is the number of the call the thread is blocked in,
    // followed by a space.
    const QByteArray inFlock = QByteArray::number(SYS_flock) + ' ';
    const QDeadlineTimer limite(60000);
    for (;;) {
        QCOMPARE(LeggiFile(m_file), prima);
        QVERIFY2(!QFile::exists(giornale), "the writer began before the lock was free");
        QVERIFY2(!scrittore.waitForFinished(0), "the writer ended without waiting for the lock");
        const QByteArray stato = LeggiFile(chiamata);
        QVERIFY2(!stato.isEmpty(), qPrintable(chiamata + QStringLiteral(" cannot be read")));
        if (stato.startsWith(inFlock))
            break;
        QVERIFY2(!limite.hasExpired(), stato.constData());
        ::usleep(1000); // only paces the looking
    }
    QCOMPARE(LeggiFile(m_file), prima);

    // Releasing the lock lets the waiting write go through.
    bloccato.close();
    QVERIFY(scrittore.waitForFinished(60000));
    QCOMPARE(scrittore.exitStatus(), QProcess::NormalExit);
    QCOMPARE(scrittore.exitCode(), 0);
    // The writer prints the position where its card landed.
    QCOMPARE(scrittore.readAll(), QByteArray::number(posizione) + '\n');
    QCOMPARE(ContaSchede(m_file), qint64(2 + (comando.isEmpty() ? 1 : 0)));
    QCOMPARE(LeggiScheda(m_file, posizione).testo(Campo::Titolo), QStringLiteral("Attesa"));
    const QByteArray dopo = LeggiFile(m_file);
    // The other original card must be untouched byte for byte.
    for (qint64 p = 1; p <= 2; ++p) {
        if (p != posizione)
            QCOMPARE(dopo.mid((p - 1) * D, D), prima.mid((p - 1) * D, D));
    }
    QVERIFY(!QFile::exists(giornale));
}

void TstArchivio::percorsoFoto()
{
    CartellaProgramma::imposta(m_cartella.path());
    // Both names are trimmed. The photo lives in Raccolta_Fumetti as
    // "<collection>_Foto_<number>.jpg", while the collection file is "<collection>.fum" in the
    // program folder itself.
    QCOMPARE(CartellaProgramma::percorsoFoto(QStringLiteral(" Albi rari "), QStringLiteral("3 ")),
             m_cartella.path() + QStringLiteral("/Raccolta_Fumetti/Albi rari_Foto_3.jpg"));
    QCOMPARE(CartellaProgramma::percorsoRaccolta(QStringLiteral("Albi rari")), m_file);
}

QTEST_GUILESS_MAIN(TstArchivio)
#include "tst_archivio.moc"
