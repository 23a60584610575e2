// Writer processes killed at random moments, over and over: after each round
// an independent reader finds every acknowledged card whole and current, and
// no card torn.
#include "core/storage/ArchivioSchede.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/GiornaleScheda.h"
#include "support/FileProva.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int D = TSchedaFumetto::Dimensione;
constexpr int Giri = 300;
constexpr int Scrittori = 2;
// Each writer appends until it owns this many cards, then overwrites its own.
constexpr int SchedePerScrittore = 20;
// Kills fall anywhere in a save, which syncs three times.
constexpr int AttesaMassimaMicrosecondi = 20000;

// A card that names its writer and its write, in its first and last fields
// and all through its middle, so that any mix of two cards shows.
TSchedaFumetto Scheda(int scrittore, qint64 scrittura)
{
    const QString marca = QStringLiteral("S%1 #%2 ").arg(scrittore).arg(scrittura);
    TSchedaFumetto scheda;
    for (int i = 0; i < TSchedaFumetto::NumeroCampi; ++i) {
        const Campo campo = TSchedaFumetto::campo(i);
        scheda.impostaTesto(campo, campo == Campo::Mancante
                                       ? TSchedaFumetto::No
                                       : marca.repeated(TSchedaFumetto::descrizione(campo).larghezza));
    }
    return scheda;
}

// What a card says of itself: writer and write, or nothing for a card that
// no writer could have written whole.
std::optional<std::pair<int, qint64>> Riconosci(const QByteArray& byte)
{
    TSchedaFumetto scheda;
    std::memcpy(scheda.dati(), byte.constData(), D);
    int scrittore = 0;
    qint64 scrittura = 0;
    if (std::sscanf(scheda.testo(Campo::Titolo).toLatin1().constData(), "S%d #%lld", &scrittore,
                    &scrittura) != 2)
        return std::nullopt;
    const TSchedaFumetto attesa = Scheda(scrittore, scrittura);
    if (std::memcmp(attesa.dati(), scheda.dati(), D) != 0)
        return std::nullopt;
    return std::make_pair(scrittore, scrittura);
}

// One save reported done to the parent through a pipe.
struct Conferma
{
    qint64 posizione;
    qint64 scrittura;
};

// The writer's loop, in a child process: every save it reports was done.
[[noreturn]] void Scrivi(const QString& file, int scrittore, QList<qint64> proprie, qint64 scrittura,
                         int condotto, quint32 seme)
{
    QRandomGenerator caso(seme);
    for (;; ++scrittura) {
        Conferma conferma{0, scrittura};
        try {
            ArchivioSchede archivio;
            archivio.ApriArchivio(file);
            if (proprie.size() < SchedePerScrittore) {
                conferma.posizione = archivio.AccodaScheda(Scheda(scrittore, scrittura));
                proprie << conferma.posizione;
            } else {
                conferma.posizione = proprie[caso.bounded(int(proprie.size()))];
                archivio.ScriviScheda(conferma.posizione, Scheda(scrittore, scrittura));
            }
            archivio.ChiudiArchivio();
        } catch (const ErroreArchivio&) {
            ::_exit(3);
        }
        if (::write(condotto, &conferma, sizeof conferma) != sizeof conferma)
            ::_exit(4);
    }
}

} // namespace

class TstInterruzioni : public QObject
{
    Q_OBJECT

private slots:
    void scrittoriUccisi();
};

void TstInterruzioni::scrittoriUccisi()
{
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString file = cartella.filePath(QStringLiteral("Raccolta.fum"));
    const QString giornale = GiornaleScheda::percorso(file);
    QVERIFY(ScriviFile(file, {}));

    const quint32 seme = 20240612;
    QRandomGenerator caso(seme);
    QHash<qint64, std::pair<int, qint64>> confermate; // position → writer and the last write acknowledged
    QList<qint64> proprie[Scrittori];
    qint64 salvataggi = 0, giornaliCompleti = 0, giornaliIncompleti = 0;
    QElapsedTimer tempo;
    tempo.start();

    for (int giro = 0; giro < Giri; ++giro) {
        pid_t figli[Scrittori];
        int condotti[Scrittori];
        for (int s = 0; s < Scrittori; ++s) {
            int estremi[2];
            QCOMPARE(::pipe(estremi), 0);
            const qint64 prima = (qint64(giro) * Scrittori + s) * 1000000;
            const quint32 semeFiglio = caso.generate();
            figli[s] = ::fork();
            QVERIFY(figli[s] >= 0);
            if (figli[s] == 0) {
                ::close(estremi[0]);
                Scrivi(file, s, proprie[s], prima, estremi[1], semeFiglio);
            }
            ::close(estremi[1]);
            condotti[s] = estremi[0];
        }
        // Once each writer has saved at least once, at a random moment, both die.
        QList<Conferma> arrivate[Scrittori];
        for (int s = 0; s < Scrittori; ++s) {
            Conferma conferma;
            QCOMPARE(::read(condotti[s], &conferma, sizeof conferma), qint64(sizeof conferma));
            arrivate[s] << conferma;
        }
        ::usleep(caso.bounded(AttesaMassimaMicrosecondi));
        for (const pid_t figlio : figli)
            ::kill(figlio, SIGKILL);
        for (int s = 0; s < Scrittori; ++s) {
            int stato = 0;
            QCOMPARE(::waitpid(figli[s], &stato, 0), figli[s]);
            QVERIFY2(WIFSIGNALED(stato), "a writer stopped on its own");
            Conferma conferma;
            while (::read(condotti[s], &conferma, sizeof conferma) == sizeof conferma)
                arrivate[s] << conferma;
            ::close(condotti[s]);
            for (const Conferma& c : arrivate[s]) {
                confermate[c.posizione] = {s, c.scrittura};
                if (!proprie[s].contains(c.posizione))
                    proprie[s] << c.posizione;
                ++salvataggi;
            }
        }

        if (QFile::exists(giornale)) {
            TSchedaFumetto scheda;
            ++(GiornaleScheda::decodifica(LeggiFile(giornale), scheda) ? giornaliCompleti
                                                                       : giornaliIncompleti);
        }
        // Any opening finishes what the kills interrupted: here the
        // command-line tool's, in a process of its own.
        QProcess conta;
        conta.start(QStringLiteral(ALBOGRAFO_CLI), {"conta", file});
        QVERIFY(conta.waitForFinished(30000));
        QCOMPARE(conta.exitCode(), 0);
        QVERIFY(!QFile::exists(giornale));

        // The reader: the file's bytes, card by card, without the store.
        const QByteArray byte = LeggiFile(file);
        QVERIFY2(byte.size() % D == 0,
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(giro).arg(byte.size())));
        QCOMPARE(conta.readAllStandardOutput().trimmed().toLongLong(), byte.size() / D);
        for (qint64 p = 1; p <= byte.size() / D; ++p) {
            const auto scheda = Riconosci(byte.mid((p - 1) * D, D));
            QVERIFY2(scheda, qPrintable(QStringLiteral("round %1: card %2 torn").arg(giro).arg(p)));
            if (confermate.contains(p)) {
                // Never older than the last write acknowledged; a later one
                // may have landed just before the kill.
                QCOMPARE(scheda->first, confermate[p].first);
                QVERIFY2(scheda->second >= confermate[p].second,
                         qPrintable(QStringLiteral("round %1: card %2 lost its last save").arg(giro).arg(p)));
            } else if (!proprie[scheda->first].contains(p)) {
                // Appended, but killed before saying so: it is its writer's.
                proprie[scheda->first] << p;
            }
            confermate[p] = *scheda;
        }
        for (auto it = confermate.cbegin(); it != confermate.cend(); ++it)
            QVERIFY2(it.key() <= byte.size() / D,
                     qPrintable(QStringLiteral("card %1 vanished").arg(it.key())));
    }
    qInfo("%d rounds of %d writers killed, %lld saves acknowledged and found whole, "
          "%lld complete and %lld incomplete journals left by the kills, %lld cards, %.1f s",
          Giri, Scrittori, salvataggi, giornaliCompleti, giornaliIncompleti, confermate.size(),
          tempo.elapsed() / 1000.0);
}

QTEST_GUILESS_MAIN(TstInterruzioni)
#include "tst_interruzioni.moc"
