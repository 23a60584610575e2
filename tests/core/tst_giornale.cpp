#include "core/collections/Raccolte.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/GiornaleScheda.h"
#include "support/FileProva.h"
#include "support/SenzaPrivilegi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int D = TSchedaFumetto::Dimensione;
using Passo = ArchivioSchede::Passo;
using Modo = ArchivioSchede::Modo;

// The title is repeated in the first and the last fields, so that a card
// half old, half new shows at once.
TSchedaFumetto Scheda(const QString& titolo)
{
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::Titolo, titolo);
    scheda.impostaTesto(Campo::Note, titolo);
    scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    scheda.impostaTesto(Campo::Desc03, titolo);
    return scheda;
}

QByteArray Byte(const TSchedaFumetto& scheda)
{
    return QByteArray(reinterpret_cast<const char*>(scheda.dati()), D);
}

// What the probe throws to stop a write where a crash might.
struct Interruzione
{
};

// Stops every write of this process at one step while it lives.
class FermaA
{
public:
    explicit FermaA(Passo fermata)
    {
        ArchivioSchede::impostaSonda([fermata](Passo passo) {
            if (passo == fermata)
                throw Interruzione{};
        });
    }
    ~FermaA() { ArchivioSchede::impostaSonda({}); }
};

// Writes bytes over part of a file, as a write cut short by a power cut would.
bool ScriviA(const QString& percorso, qint64 offset, const QByteArray& byte)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadWrite) && file.seek(offset) && file.write(byte) == byte.size();
}

// Runs prova in a child process, which may change its own limits freely.
bool NelFiglio(const std::function<bool()>& prova)
{
    const pid_t figlio = ::fork();
    if (figlio < 0)
        return false;
    if (figlio == 0)
        ::_exit(prova() ? 0 : 1);
    int stato = 0;
    return ::waitpid(figlio, &stato, 0) == figlio && WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
}

} // namespace

class TstGiornale : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void interrotta_data();
    void interrotta();
    void giornaleTroncato();
    void giornaleDanneggiato_data();
    void giornaleDanneggiato();
    void scritturaFinisceQuellaInterrotta();
    void lettoreSenzaPermessi();
    void nessunGiornaleVecchioPerUnaNuovaRaccolta();
    void accodamentoFallitoAnnullato();
    void ogniScritturaSincronizzata();
    void solaLettura();
    void giornaleCheNonEUnFile_data();
    void giornaleCheNonEUnFile();
    void linkAlPostoDelGiornale();
    void nomeLungo();

private:
    // The collection as a failed write to it found it: two cards, "Vecchia 1" and "Vecchia 2".
    QByteArray prepara();
    // The journal of overwriting card 2 with "Nuova", as a write stopped
    // right after syncing it leaves it.
    QByteArray giornaleDiNuova();

    QTemporaryDir m_cartella;
    QString m_file;
    QString m_giornale;
};

void TstGiornale::init()
{
    QVERIFY(m_cartella.isValid());
    m_file = m_cartella.filePath(QStringLiteral("Albi rari.fum"));
    m_giornale = GiornaleScheda::percorso(m_file);
    QCOMPARE(m_giornale, m_file + QStringLiteral(".journal"));
    QFile::remove(m_file);
    QFile::remove(m_giornale);
    QDir().rmdir(m_giornale);
}

void TstGiornale::cleanup()
{
    ArchivioSchede::impostaSonda({});
    ArchivioSchede::impostaAvvisi({});
}

QByteArray TstGiornale::prepara()
{
    const QByteArray byte =
        Byte(Scheda(QStringLiteral("Vecchia 1"))) + Byte(Scheda(QStringLiteral("Vecchia 2")));
    return ScriviFile(m_file, byte) ? byte : QByteArray();
}

QByteArray TstGiornale::giornaleDiNuova()
{
    FermaA ferma(Passo::GiornaleSincronizzato);
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    try {
        archivio.ScriviScheda(2, Scheda(QStringLiteral("Nuova")));
    } catch (const Interruzione&) {
        return LeggiFile(m_giornale);
    }
    return {};
}

void TstGiornale::interrotta_data()
{
    QTest::addColumn<Passo>("fermata");
    QTest::addColumn<bool>("accoda");
    QTest::addColumn<bool>("strappata"); // part of the new card reached the file before the stop
    QTest::addColumn<QString>("apertura");

    const struct
    {
        const char* nome;
        Passo fermata;
        bool accoda;
        bool strappata;
    } casi[] = {
        {"overwrite, after the journal", Passo::GiornaleSincronizzato, false, false},
        {"overwrite, after the journal, card torn", Passo::GiornaleSincronizzato, false, true},
        {"overwrite, card written, not synced", Passo::SchedaScritta, false, false},
        {"overwrite, card synced", Passo::SchedaSincronizzata, false, false},
        {"append, after the journal", Passo::GiornaleSincronizzato, true, false},
        {"append, after the journal, half a card", Passo::GiornaleSincronizzato, true, true},
        {"append, card synced", Passo::SchedaSincronizzata, true, false},
    };
    for (const auto& caso : casi) {
        for (const char* apertura : {"store", "store read-only", "albografo-cli"})
            QTest::addRow("%s; opened by %s", caso.nome, apertura)
                << caso.fermata << caso.accoda << caso.strappata << QString::fromLatin1(apertura);
    }
}

void TstGiornale::interrotta()
{
    QFETCH(Passo, fermata);
    QFETCH(bool, accoda);
    QFETCH(bool, strappata);
    QFETCH(QString, apertura);

    const QByteArray prima = prepara();
    const TSchedaFumetto nuova = Scheda(QStringLiteral("Nuova"));
    const qint64 posizione = accoda ? 3 : 2;
    {
        FermaA ferma(fermata);
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file);
        QVERIFY_THROWS_EXCEPTION(Interruzione, accoda ? (void)archivio.AccodaScheda(nuova)
                                                      : archivio.ScriviScheda(2, nuova));
    }
    QVERIFY(QFile::exists(m_giornale));
    if (fermata == Passo::GiornaleSincronizzato)
        QCOMPARE(LeggiFile(m_file), prima);
    if (strappata)
        QVERIFY(ScriviA(m_file, (posizione - 1) * D, Byte(nuova).left(2000)));

    if (apertura == QLatin1String("albografo-cli")) {
        QProcess cli;
        cli.start(QStringLiteral(ALBOGRAFO_CLI), {"mostra", m_file, QString::number(posizione)});
        QVERIFY(cli.waitForFinished(20000));
        QCOMPARE(cli.exitCode(), 0);
        const QJsonObject scheda = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        QCOMPARE(scheda.value("Titolo").toString(), QStringLiteral("Nuova"));
        QCOMPARE(scheda.value("Desc03").toString(), QStringLiteral("Nuova"));
    } else {
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file, apertura == QLatin1String("store") ? Modo::LetturaScrittura
                                                                         : Modo::SolaLettura);
        QCOMPARE(archivio.ContaSchede(), posizione);
        TSchedaFumetto letta;
        archivio.LeggiScheda(posizione, letta);
        QCOMPARE(Byte(letta), Byte(nuova));
    }
    QCOMPARE(LeggiFile(m_file), accoda ? prima + Byte(nuova) : prima.left(D) + Byte(nuova));
    QVERIFY(!QFile::exists(m_giornale));
}

void TstGiornale::giornaleTroncato()
{
    const QByteArray prima = prepara();
    const QByteArray giornale = giornaleDiNuova();
    QCOMPARE(giornale.size(), GiornaleScheda::Dimensione);
    QCOMPARE(LeggiFile(m_file), prima);
    const QByteArray dopo = prima.left(D) + Byte(Scheda(QStringLiteral("Nuova")));

    // A power cut while the journal was being written can leave any part of
    // it; only the whole journal is written in place.
    for (qsizetype lunghezza = 0; lunghezza <= giornale.size(); ++lunghezza) {
        QVERIFY(ScriviFile(m_giornale, giornale.left(lunghezza)));
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file, lunghezza % 2 ? Modo::SolaLettura : Modo::LetturaScrittura);
        archivio.ChiudiArchivio();
        const QByteArray atteso = lunghezza == giornale.size() ? dopo : prima;
        QVERIFY2(LeggiFile(m_file) == atteso,
                 qPrintable(QStringLiteral("journal of %1 bytes").arg(lunghezza)));
        QVERIFY2(!QFile::exists(m_giornale),
                 qPrintable(QStringLiteral("journal of %1 bytes").arg(lunghezza)));
    }
}

void TstGiornale::giornaleDanneggiato_data()
{
    QTest::addColumn<int>("offset"); // the byte changed, or -1 for none
    QTest::addColumn<QByteArray>("giornale");

    const TSchedaFumetto nuova = Scheda(QStringLiteral("Nuova"));
    const QByteArray buono = GiornaleScheda::codifica(2, nuova);
    QTest::newRow("mark") << 0 << buono;
    QTest::newRow("position") << 8 << buono;
    QTest::newRow("card") << 16 + 1000 << buono;
    QTest::newRow("checksum") << GiornaleScheda::Dimensione - 1 << buono;
    QTest::newRow("one byte too many") << -1 << buono + '\0';
    QTest::newRow("position 0") << -1 << GiornaleScheda::codifica(0, nuova);
    QTest::newRow("position past the end") << -1 << GiornaleScheda::codifica(4, nuova);
    QTest::newRow("position far past the end")
        << -1 << GiornaleScheda::codifica(std::numeric_limits<qint64>::max(), nuova);
    QTest::newRow("negative position") << -1 << GiornaleScheda::codifica(-1, nuova);
}

void TstGiornale::giornaleDanneggiato()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, giornale);
    if (offset >= 0)
        giornale[offset] = static_cast<char>(giornale[offset] ^ 0x01);
    const QByteArray prima = prepara();
    QVERIFY(ScriviFile(m_giornale, giornale));
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    archivio.ChiudiArchivio();
    QCOMPARE(LeggiFile(m_file), prima);
    QVERIFY(!QFile::exists(m_giornale));
}

void TstGiornale::scritturaFinisceQuellaInterrotta()
{
    prepara();
    // A store left open across another process's crash: its next write
    // finishes the other's first, instead of replacing its journal.
    ArchivioSchede aperto;
    aperto.ApriArchivio(m_file);
    {
        FermaA ferma(Passo::GiornaleSincronizzato);
        ArchivioSchede altro;
        altro.ApriArchivio(m_file);
        QVERIFY_THROWS_EXCEPTION(Interruzione, altro.ScriviScheda(1, Scheda(QStringLiteral("Dell'altro"))));
    }
    QVERIFY(ScriviA(m_file, 0, Byte(Scheda(QStringLiteral("Dell'altro"))).left(1500)));
    aperto.ScriviScheda(2, Scheda(QStringLiteral("Di questo")));
    aperto.ChiudiArchivio();
    QCOMPARE(LeggiFile(m_file),
             Byte(Scheda(QStringLiteral("Dell'altro"))) + Byte(Scheda(QStringLiteral("Di questo"))));
    QVERIFY(!QFile::exists(m_giornale));
}

void TstGiornale::lettoreSenzaPermessi()
{
    // A collection torn by a power cut, with its journal, which a normal user
    // may read but neither repair nor tidy.
    const QByteArray prima = prepara();
    const QByteArray giornale = giornaleDiNuova();
    QVERIFY(ScriviA(m_file, D, Byte(Scheda(QStringLiteral("Nuova"))).left(2000)));
    const QByteArray strappato = LeggiFile(m_file);
    QVERIFY(strappato != prima);
    QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadOther);
    QFile::setPermissions(m_cartella.path(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString file = m_file;
    const bool letta = SenzaPrivilegi([file] {
        ArchivioSchede archivio;
        try {
            archivio.ApriArchivio(file);
            return false;
        } catch (const ErroreArchivio&) {
        }
        archivio.ApriArchivio(file, Modo::SolaLettura);
        TSchedaFumetto scheda;
        archivio.LeggiScheda(2, scheda);
        if (Byte(scheda) != Byte(Scheda(QStringLiteral("Nuova"))))
            return false;
        archivio.LeggiScheda(1, scheda);
        QStringList titoli;
        while (!archivio.FineArchivio()) {
            archivio.LeggiProssima(scheda);
            titoli << scheda.testo(Campo::Titolo) + QLatin1Char('/') + scheda.testo(Campo::Desc03);
        }
        if (titoli != QStringList{"Nuova/Nuova"})
            return false;
        // Scans that look at cards in place see the journal's card too.
        archivio.ApriArchivio(file, Modo::SolaLettura);
        const ArchivioSchede::Schede blocco = archivio.LeggiBlocco();
        return blocco.quante == 2 &&
               QByteArray(reinterpret_cast<const char*>(blocco.dati), 2 * D) ==
                   Byte(Scheda(QStringLiteral("Vecchia 1"))) + Byte(Scheda(QStringLiteral("Nuova")));
    });
    QFile::setPermissions(m_cartella.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(letta);
    QCOMPARE(LeggiFile(m_file), strappato);
    QCOMPARE(LeggiFile(m_giornale), giornale);
}

void TstGiornale::nessunGiornaleVecchioPerUnaNuovaRaccolta()
{
    const QByteArray vecchio = GiornaleScheda::codifica(1, Scheda(QStringLiteral("Di prima")));
    // The store creating a missing collection.
    QVERIFY(ScriviFile(m_giornale, vecchio));
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    QCOMPARE(archivio.ContaSchede(), 0);
    archivio.ChiudiArchivio();
    QCOMPARE(LeggiFile(m_file), QByteArray());
    QVERIFY(!QFile::exists(m_giornale));

    // The creation window's routine, and deletion.
    CartellaProgramma::imposta(m_cartella.path());
    QFile::remove(m_file);
    QVERIFY(ScriviFile(m_giornale, vecchio));
    Raccolte::crea(QStringLiteral("Albi rari"));
    QVERIFY(!QFile::exists(m_giornale));
    archivio.ApriArchivio(m_file);
    QCOMPARE(archivio.ContaSchede(), 0);
    archivio.ChiudiArchivio();
    QVERIFY(ScriviFile(m_giornale, vecchio));
    Raccolte::elimina(QStringLiteral("Albi rari.fum"));
    QVERIFY(!QFile::exists(m_file));
    QVERIFY(!QFile::exists(m_giornale));
}

void TstGiornale::accodamentoFallitoAnnullato()
{
    // The file may not grow past 1000 bytes beyond its two cards: the append
    // fails in the middle of its card, as on a full disk.
    const QByteArray prima = prepara();
    const QString file = m_file, giornale = m_giornale;
    QVERIFY(NelFiglio([file, giornale] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{2 * D + 1000, 2 * D + 1000};
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0)
            return false;
        ArchivioSchede archivio;
        archivio.ApriArchivio(file);
        try {
            archivio.AccodaScheda(Scheda(QStringLiteral("Nuova")));
        } catch (const ErroreArchivio&) {
            return !QFile::exists(giornale);
        }
        return false;
    }));
    // Undone whole: it does not come back at the next opening.
    QCOMPARE(LeggiFile(m_file), prima);
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    QCOMPARE(archivio.ContaSchede(), 2);
}

void TstGiornale::ogniScritturaSincronizzata()
{
    QList<Passo> passi;
    ArchivioSchede::impostaSonda([&passi](Passo passo) { passi << passo; });
    const QList<Passo> scrittura = {Passo::GiornaleSincronizzato, Passo::SchedaScritta,
                                    Passo::SchedaSincronizzata};
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(archivio.AccodaScheda(Scheda(QString::number(i))), i);
        // Done means on disk: the last step before returning was the card's sync.
        QCOMPARE(passi, scrittura);
        passi.clear();
        QVERIFY(!QFile::exists(m_giornale));
    }
    archivio.ScriviScheda(2, Scheda(QStringLiteral("due")));
    QCOMPARE(passi, scrittura);
    passi.clear();
    // Reading writes nothing.
    TSchedaFumetto scheda;
    archivio.LeggiScheda(3, scheda);
    archivio.ChiudiArchivio();
    archivio.ApriArchivio(m_file, Modo::SolaLettura);
    while (!archivio.FineArchivio())
        archivio.LeggiProssima(scheda);
    QCOMPARE(passi, QList<Passo>());
}

void TstGiornale::solaLettura()
{
    ArchivioSchede archivio;
    // A missing file is not created.
    try {
        archivio.ApriArchivio(m_file, Modo::SolaLettura);
        QFAIL("a missing file opened");
    } catch (const ErroreArchivio& e) {
        QVERIFY2(e.messaggio().contains(QStringLiteral("il file non esiste")), qPrintable(e.messaggio()));
    }
    QVERIFY(!archivio.aperto());
    QVERIFY(!QFile::exists(m_file));

    const QByteArray prima = prepara();
    archivio.ApriArchivio(m_file, Modo::SolaLettura);
    QCOMPARE(archivio.ContaSchede(), 2);
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.AccodaScheda(Scheda(QStringLiteral("No"))));
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.ScriviScheda(1, Scheda(QStringLiteral("No"))));
    archivio.ChiudiArchivio();
    QCOMPARE(LeggiFile(m_file), prima);

    // Neither a folder nor a FIFO is a collection, and the FIFO does not hang the opening.
    const QString cartella = m_cartella.filePath(QStringLiteral("cartella.fum"));
    QVERIFY(QDir().mkpath(cartella));
    const QString fifo = m_cartella.filePath(QStringLiteral("fifo.fum"));
    QFile::remove(fifo);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& percorso : {cartella, fifo}) {
        for (const Modo modo : {Modo::SolaLettura, Modo::LetturaScrittura}) {
            QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.ApriArchivio(percorso, modo));
            QVERIFY(!archivio.aperto());
        }
    }
}

void TstGiornale::giornaleCheNonEUnFile_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("cartella") << QStringLiteral("cartella");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("link a un file") << QStringLiteral("link");
    QTest::newRow("link a un giornale valido altrove") << QStringLiteral("link al giornale");
    QTest::newRow("link che non porta a nulla") << QStringLiteral("link rotto");
}

void TstGiornale::giornaleCheNonEUnFile()
{
    QFETCH(QString, tipo);

    // A whole journal for card 2, kept elsewhere: through a link it must not
    // be taken for a write to this collection.
    const QByteArray prima = prepara();
    const QString altrove = m_cartella.filePath(QStringLiteral("altrove"));
    QVERIFY(ScriviFile(altrove, giornaleDiNuova()));
    QVERIFY(QFile::remove(m_giornale));
    QCOMPARE(LeggiFile(m_file), prima);

    const QByteArray nome = QFile::encodeName(m_giornale);
    if (tipo == QLatin1String("cartella"))
        QVERIFY(QDir().mkdir(m_giornale));
    else if (tipo == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(nome.constData(), 0600), 0);
    else if (tipo == QLatin1String("link"))
        QCOMPARE(::symlink(QFile::encodeName(m_file).constData(), nome.constData()), 0);
    else if (tipo == QLatin1String("link al giornale"))
        QCOMPARE(::symlink(QFile::encodeName(altrove).constData(), nome.constData()), 0);
    else
        QCOMPARE(::symlink("/nessun/file", nome.constData()), 0);

    QStringList avvisi;
    ArchivioSchede::impostaAvvisi([&avvisi](const QString& testo) { avvisi << testo; });
    // Every opening reads the file's own cards; the user hears of the
    // journal once, by its name.
    for (const Modo modo : {Modo::LetturaScrittura, Modo::SolaLettura, Modo::LetturaScrittura}) {
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file, modo);
        QCOMPARE(archivio.ContaSchede(), 2);
        TSchedaFumetto letta;
        archivio.LeggiScheda(2, letta);
        QCOMPARE(Byte(letta), Byte(Scheda(QStringLiteral("Vecchia 2"))));
    }
    QCOMPARE(avvisi.size(), 1);
    QVERIFY2(avvisi[0].contains(m_giornale), qPrintable(avvisi[0]));
    QProcess cli;
    cli.start(QStringLiteral(ALBOGRAFO_CLI), {"cerca", m_file});
    QVERIFY(cli.waitForFinished(20000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(cli.readAllStandardOutput().count('\n'), 2);
    const QString errori = QString::fromUtf8(cli.readAllStandardError());
    QCOMPARE(errori.count(m_giornale), 1);

    // A save says why it cannot be made, and neither the cards nor what
    // stands under the journal's name change.
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    try {
        archivio.ScriviScheda(1, Scheda(QStringLiteral("Nuova")));
        QFAIL("saved with a journal that is not a file");
    } catch (const ErroreArchivio& e) {
        QVERIFY2(e.messaggio().contains(m_giornale) &&
                     e.messaggio().contains(QStringLiteral("non è un file")),
                 qPrintable(e.messaggio()));
    }
    archivio.ChiudiArchivio();
    QCOMPARE(LeggiFile(m_file), prima);
    QVERIFY(QFileInfo(m_giornale).isSymLink() || QFileInfo::exists(m_giornale));
}

void TstGiornale::linkAlPostoDelGiornale()
{
    // Whoever can write a shared folder keeps putting a link to a file of the
    // user's where the journal is about to be made. No save may write there.
    const QString vittima = m_cartella.filePath(QStringLiteral("vittima"));
    QVERIFY(ScriviFile(vittima, "da non toccare"));
    const QByteArray nomeVittima = QFile::encodeName(vittima);
    const QByteArray nomeGiornale = QFile::encodeName(m_giornale);
    std::atomic<bool> fine = false;
    std::thread intruso([&] {
        while (!fine) {
            ::symlink(nomeVittima.constData(), nomeGiornale.constData());
            std::this_thread::yield();
        }
    });
    int salvate = 0;
    ArchivioSchede archivio;
    for (int i = 0; i < 2000; ++i) {
        try {
            archivio.ApriArchivio(m_file);
            archivio.AccodaScheda(Scheda(QString::number(i)));
            ++salvate;
            archivio.ChiudiArchivio();
        } catch (const ErroreArchivio&) {
            // Refused: the journal's name was taken. Tried again, as the user would.
        }
        ::unlink(nomeGiornale.constData());
    }
    fine = true;
    intruso.join();
    QCOMPARE(LeggiFile(vittima), QByteArray("da non toccare"));
    // The saves that went through are whole.
    archivio.ApriArchivio(m_file, Modo::SolaLettura);
    QCOMPARE(archivio.ContaSchede(), salvate);
}

void TstGiornale::nomeLungo()
{
    // 250 bytes with ".fum": the name fits a folder, the journal's name with
    // ".journal" would not.
    const QString file = m_cartella.filePath(QString(246, QLatin1Char('A')) + QStringLiteral(".fum"));
    const QString giornale = GiornaleScheda::percorso(file);
    QCOMPARE(QFileInfo(giornale).path(), QFileInfo(file).path());
    QVERIFY(QFileInfo(giornale).fileName().size() <= 255);
    QVERIFY(giornale.endsWith(QStringLiteral(".journal")));
    QVERIFY(GiornaleScheda::percorso(m_cartella.filePath(QString(246, QLatin1Char('B')) + ".fum")) !=
            giornale);

    {
        ArchivioSchede archivio;
        archivio.ApriArchivio(file);
        QCOMPARE(archivio.AccodaScheda(Scheda(QStringLiteral("Prima"))), 1);
        FermaA ferma(Passo::GiornaleSincronizzato);
        QVERIFY_THROWS_EXCEPTION(Interruzione, archivio.ScriviScheda(1, Scheda(QStringLiteral("Nuova"))));
    }
    QVERIFY(QFile::exists(giornale));
    // The next opening finds the journal under that name and ends the write.
    ArchivioSchede archivio;
    archivio.ApriArchivio(file, Modo::SolaLettura);
    TSchedaFumetto letta;
    archivio.LeggiScheda(1, letta);
    QCOMPARE(Byte(letta), Byte(Scheda(QStringLiteral("Nuova"))));
    QVERIFY(!QFile::exists(giornale));
}

QTEST_GUILESS_MAIN(TstGiornale)
#include "tst_giornale.moc"
