// Appending many cards at once, stopped at every one of its steps by an
// exception or by a kill: the next opening finds the file as it was before,
// byte for byte, or holding every card appended, never some of them.
#include "core/storage/AccodamentoSchede.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "support/FermataSonda.h"
#include "support/FileProva.h"
#include "support/SenzaPrivilegi.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int D = TSchedaFumetto::Dimensione;
using Passo = ArchivioSchede::Passo;
using Modo = ArchivioSchede::Modo;
// The cards of the collection before the append.
constexpr int Prima = 3;
// Cards in three blocks of writes: two whole ones and the rest.
constexpr int Aggiunte = 2100;

TSchedaFumetto Scheda(int numero)
{
    const QString titolo = QStringLiteral("Albo %1").arg(numero);
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::Titolo, titolo);
    scheda.impostaTesto(Campo::Numero, QString::number(numero));
    scheda.impostaTesto(Campo::Desc03, titolo);
    return scheda;
}

QByteArray Byte(int da, int a)
{
    QByteArray byte;
    for (int k = da; k <= a; ++k)
        byte.append(reinterpret_cast<const char*>(Scheda(k).dati()), D);
    return byte;
}

enum class Arresto
{
    Eccezione, // the probe throws, and the append's own end undoes it
    Uccisione, // the process is killed: the next opening undoes it
    Abbandono, // the append ends without conferma
};

} // namespace

class TstAccodamento : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void accodate_data();
    void accodate();
    void interrotto_data();
    void interrotto();
    void annullamentoInterrotto();
    void giornale_data();
    void giornale();
    void solaLetturaSenzaPermessi();
    void bloccaLaRaccolta();

private:
    // Appends cards Prima + 1 … Prima + quante to the collection.
    void accoda(int quante, bool conferma = true);
    QString percorsoGiornale() const { return AccodamentoSchede::percorsoGiornale(m_file); }

    std::unique_ptr<QTemporaryDir> m_cartella;
    QString m_file;
};

void TstAccodamento::init()
{
    m_cartella = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cartella->isValid());
    CartellaProgramma::imposta(m_cartella->path());
    m_file = CartellaProgramma::percorsoRaccolta(QStringLiteral("Albi"));
    QVERIFY(ScriviFile(m_file, Byte(1, Prima)));
}

void TstAccodamento::cleanup()
{
    ArchivioSchede::impostaSonda({});
    if (m_cartella)
        QProcess::execute(QStringLiteral("chmod"), {"-R", "u+rwx", m_cartella->path()});
}

void TstAccodamento::accoda(int quante, bool conferma)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    AccodamentoSchede accodamento(archivio);
    for (int k = Prima + 1; k <= Prima + quante; ++k)
        accodamento.accoda(Scheda(k));
    if (conferma)
        accodamento.conferma();
}

void TstAccodamento::accodate_data()
{
    QTest::addColumn<int>("quante");
    QTest::addColumn<QByteArray>("coda"); // bytes after the last card before the append

    QTest::newRow("none") << 0 << QByteArray();
    QTest::newRow("one") << 1 << QByteArray();
    QTest::newRow("one block") << 1024 << QByteArray();
    QTest::newRow("three blocks") << Aggiunte << QByteArray();
    QTest::newRow("over a card cut short") << 2 << QByteArray(100, 'x');
}

void TstAccodamento::accodate()
{
    QFETCH(int, quante);
    QFETCH(QByteArray, coda);
    QVERIFY(ScriviFile(m_file, Byte(1, Prima) + coda));
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    {
        AccodamentoSchede accodamento(archivio);
        QCOMPARE(accodamento.prima(), Prima + 1);
        for (int k = Prima + 1; k <= Prima + quante; ++k)
            accodamento.accoda(Scheda(k));
        accodamento.conferma();
        QCOMPARE(accodamento.schede(), quante);
        QVERIFY(!QFile::exists(percorsoGiornale()));
    }
    // The store counts them, and reads them, at once.
    QCOMPARE(archivio.ContaSchede(), Prima + quante);
    TSchedaFumetto scheda;
    archivio.LeggiScheda(Prima + quante, scheda);
    QCOMPARE(scheda.testo(Campo::Titolo), QStringLiteral("Albo %1").arg(Prima + quante));
    archivio.ChiudiArchivio();
    QCOMPARE(LeggiFile(m_file), Byte(1, Prima + quante));
}

void TstAccodamento::interrotto_data()
{
    QTest::addColumn<Passo>("fermata");
    QTest::addColumn<int>("volta");
    QTest::addColumn<Arresto>("arresto");
    QTest::addColumn<QString>("apertura");
    QTest::addColumn<bool>("aggiunte"); // whether the cards are in after it

    const struct
    {
        const char* nome;
        Passo passo;
        int volta;
        bool aggiunte;
    } passi[] = {
        {"journal synced", Passo::GiornaleAccodamentoSincronizzato, 1, false},
        {"first block written", Passo::SchedeAccodate, 1, false},
        {"last block written", Passo::SchedeAccodate, 3, false},
        {"file synced", Passo::AccodamentoSincronizzato, 1, false},
        {"journal removed", Passo::GiornaleAccodamentoRimosso, 1, true},
    };
    for (const auto& passo : passi) {
        QTest::addRow("%s; thrown", passo.nome)
            << passo.passo << passo.volta << Arresto::Eccezione << QStringLiteral("store") << passo.aggiunte;
        QTest::addRow("%s; killed", passo.nome)
            << passo.passo << passo.volta << Arresto::Uccisione << QStringLiteral("store") << passo.aggiunte;
    }
    QTest::newRow("ended without conferma")
        << Passo::GiornaleAccodamentoRimosso << 1 << Arresto::Abbandono << QStringLiteral("store") << false;
    // The other ways the program opens a collection undo it too.
    for (const char* apertura : {"store read-only", "albografo-cli"})
        QTest::addRow("first block written; killed; opened by %s", apertura)
            << Passo::SchedeAccodate << 1 << Arresto::Uccisione << QString::fromLatin1(apertura) << false;
}

void TstAccodamento::interrotto()
{
    QFETCH(Passo, fermata);
    QFETCH(int, volta);
    QFETCH(Arresto, arresto);
    QFETCH(QString, apertura);
    QFETCH(bool, aggiunte);

    switch (arresto) {
    case Arresto::Eccezione: {
        FermaA ferma(fermata, volta);
        QVERIFY_THROWS_EXCEPTION(Interruzione, accoda(Aggiunte));
        // Undone as it ended, unless it had ended already.
        QCOMPARE(QFile::exists(percorsoGiornale()), false);
        QCOMPARE(LeggiFile(m_file), aggiunte ? Byte(1, Prima + Aggiunte) : Byte(1, Prima));
        break;
    }
    case Arresto::Uccisione:
        QVERIFY(UccisoA(fermata, volta, [this] { accoda(Aggiunte); }));
        QCOMPARE(QFile::exists(percorsoGiornale()), !aggiunte);
        break;
    case Arresto::Abbandono:
        accoda(Aggiunte, false);
        QVERIFY(!QFile::exists(percorsoGiornale()));
        break;
    }

    const qint64 attese = aggiunte ? Prima + Aggiunte : Prima;
    if (apertura == QLatin1String("albografo-cli")) {
        QProcess cli;
        cli.start(QStringLiteral(ALBOGRAFO_CLI), {"--cartella", m_cartella->path(), "conta", m_file});
        QVERIFY(cli.waitForFinished(20000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(cli.readAllStandardOutput(), QByteArray::number(attese) + '\n');
    } else {
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file, apertura == QLatin1String("store") ? Modo::LetturaScrittura
                                                                         : Modo::SolaLettura);
        QCOMPARE(archivio.ContaSchede(), attese);
    }
    QCOMPARE(LeggiFile(m_file), Byte(1, int(attese)));
    QVERIFY(!QFile::exists(percorsoGiornale()));
}

void TstAccodamento::annullamentoInterrotto()
{
    // Killed while cards were written, then killed again while the next
    // opening cut them off, then stopped while an append's own end cut them
    // off: each undo can be done again.
    QVERIFY(UccisoA(Passo::SchedeAccodate, 2, [this] { accoda(Aggiunte); }));
    QVERIFY(UccisoA(Passo::AccodamentoAnnullato, 1, [this] {
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file);
    }));
    QVERIFY(QFile::exists(percorsoGiornale()));
    QCOMPARE(LeggiFile(m_file), Byte(1, Prima));
    {
        FermaA ferma(Passo::AccodamentoAnnullato, 2);
        // The first undo is of the journal left behind, the second the
        // append's own.
        accoda(Aggiunte, false);
    }
    QVERIFY(QFile::exists(percorsoGiornale()));
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    QCOMPARE(archivio.ContaSchede(), Prima);
    archivio.ChiudiArchivio();
    QCOMPARE(LeggiFile(m_file), Byte(1, Prima));
    QVERIFY(!QFile::exists(percorsoGiornale()));
}

void TstAccodamento::giornale_data()
{
    QTest::addColumn<int>("lunghezza"); // the bytes kept from its start; -1: all
    QTest::addColumn<int>("alterato");  // a byte changed at this offset; -1: none
    QTest::addColumn<QByteArray>("aggiunto");
    QTest::addColumn<int>("schede"); // the file cut to this many cards first; -1: as the kill left it
    QTest::addColumn<bool>("annullato");

    QTest::newRow("whole") << -1 << -1 << QByteArray() << -1 << true;
    QTest::newRow("empty") << 0 << -1 << QByteArray() << -1 << false;
    QTest::newRow("mark only") << 8 << -1 << QByteArray() << -1 << false;
    QTest::newRow("one byte short") << 47 << -1 << QByteArray() << -1 << false;
    QTest::newRow("one byte more") << -1 << -1 << QByteArray("x") << -1 << false;
    QTest::newRow("mark changed") << -1 << 0 << QByteArray() << -1 << false;
    QTest::newRow("length changed") << -1 << 9 << QByteArray() << -1 << false;
    QTest::newRow("digest changed") << -1 << 47 << QByteArray() << -1 << false;
    // A journal of a longer file of the same name: the file is never lengthened.
    QTest::newRow("of a longer file") << -1 << -1 << QByteArray() << Prima - 1 << false;
}

void TstAccodamento::giornale()
{
    QFETCH(int, lunghezza);
    QFETCH(int, alterato);
    QFETCH(QByteArray, aggiunto);
    QFETCH(int, schede);
    QFETCH(bool, annullato);
    // A power cut while the journal was written leaves any part of it, and
    // no card written: a journal that is not whole is dropped without
    // touching the file, here holding cards the append wrote.
    QVERIFY(UccisoA(Passo::SchedeAccodate, 1, [this] { accoda(Aggiunte); }));
    QByteArray byte = LeggiFile(percorsoGiornale());
    QCOMPARE(byte.size(), 48);
    if (lunghezza >= 0)
        byte.truncate(lunghezza);
    if (alterato >= 0)
        byte[alterato] = char(byte[alterato] ^ 0x01);
    byte += aggiunto;
    QVERIFY(ScriviFile(percorsoGiornale(), byte));
    if (schede >= 0)
        QVERIFY(QFile::resize(m_file, qint64(schede) * D));
    const QByteArray lasciato = LeggiFile(m_file);
    QVERIFY(lasciato.size() > Prima * D || schede >= 0);

    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    archivio.ChiudiArchivio();
    QCOMPARE(LeggiFile(m_file), annullato ? Byte(1, Prima) : lasciato);
    QVERIFY(!QFile::exists(percorsoGiornale()));
}

void TstAccodamento::solaLetturaSenzaPermessi()
{
    // A reader who may not cut the file reads it as it was before the append.
    QVERIFY(UccisoA(Passo::SchedeAccodate, 1, [this] { accoda(Aggiunte); }));
    const QByteArray lasciato = LeggiFile(m_file);
    QVERIFY(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadOther));
    QVERIFY(QFile::setPermissions(m_cartella->path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                          QFile::ExeOther | QFile::WriteOwner));
    const QString file = m_file;
    QVERIFY(SenzaPrivilegi([file] {
        ArchivioSchede archivio;
        archivio.ApriArchivio(file, Modo::SolaLettura);
        if (archivio.ContaSchede() != Prima)
            return false;
        qint64 lette = 0;
        for (ArchivioSchede::Schede schede = archivio.LeggiBlocco(); schede.quante > 0;
             schede = archivio.LeggiBlocco())
            lette += schede.quante;
        TSchedaFumetto scheda;
        try {
            archivio.LeggiScheda(Prima + 1, scheda);
            return false;
        } catch (const ErroreArchivio&) {
        }
        archivio.LeggiScheda(Prima, scheda);
        return lette == Prima && scheda.testo(Campo::Titolo) == QStringLiteral("Albo %1").arg(Prima);
    }));
    QCOMPARE(LeggiFile(m_file), lasciato);
    QVERIFY(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner));
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    archivio.ChiudiArchivio();
    QCOMPARE(LeggiFile(m_file), Byte(1, Prima));
}

void TstAccodamento::bloccaLaRaccolta()
{
    // No other process reads or writes the file from the start of the
    // append to its end, so none sees some of its cards or puts its own
    // among them.
    const QByteArray file = QFile::encodeName(m_file);
    const int fd = ::open(file.constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    const auto libero = [fd] {
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
            return false;
        ::flock(fd, LOCK_UN);
        return true;
    };
    QList<bool> liberoAiPassi;
    ArchivioSchede::impostaSonda([&](Passo) { liberoAiPassi << libero(); });
    accoda(Aggiunte);
    ArchivioSchede::impostaSonda({});
    // Journal, three blocks, sync, removal.
    QCOMPARE(liberoAiPassi, QList<bool>(6, false));
    QVERIFY(libero());
    ::close(fd);
}

QTEST_GUILESS_MAIN(TstAccodamento)
#include "tst_accodamento.moc"
