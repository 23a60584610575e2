#include "gui/app/Applicazione.h"
#include "gui/app/IstanzaUnica.h"
#include "gui/ui/PrimoPiano.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <memory>
#include <thread>

#include <signal.h>

namespace {

// What avvia() gives when called on another thread, while this one turns the
// event loop, as a later start would while the first program runs.
IstanzaUnica::Esito AvviaAltrove(IstanzaUnica& istanza, int attesaMs = 10000)
{
    std::atomic<bool> fatto = false;
    IstanzaUnica::Esito esito = IstanzaUnica::Esito::SenzaBlocco;
    std::thread filo([&] {
        esito = istanza.avvia(attesaMs);
        fatto = true;
    });
    QElapsedTimer tempo;
    tempo.start();
    while (!fatto && tempo.elapsed() < attesaMs + 5000)
        QTest::qWait(10);
    filo.join();
    return esito;
}

} // namespace

class TstIstanzaUnica : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void nomi();
    void stessaCartellaInoltrata();
    void altraCartellaIndipendente();
    void chiusaLaPrimaSiRiparte();
    void bloccoSenzaRisposta();
    void richiesteEstraneeIgnorate();
    void secondoProgrammaInoltra();
    void programmaCadutoNonBlocca();
    void primoPianoFinestraGiusta();

private:
    // Starts the program on a folder, offscreen.
    std::unique_ptr<QProcess> programma(const QString& cartella)
    {
        auto processo = std::make_unique<QProcess>();
        processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo->start(QStringLiteral(ALBOGRAFO), {QStringLiteral("--cartella"), cartella});
        return processo;
    }

    QTemporaryDir m_radice;
    QString m_cartella;
    QString m_altra;
};

void TstIstanzaUnica::init()
{
    QVERIFY(m_radice.isValid());
    static int prova = 0;
    ++prova;
    m_cartella = m_radice.filePath(QStringLiteral("dati%1").arg(prova));
    m_altra = m_radice.filePath(QStringLiteral("altri%1").arg(prova));
    QVERIFY(QDir().mkpath(m_cartella) && QDir().mkpath(m_altra));
}

// The folder is known by its canonical path, whatever path names it; both
// names are the user's own, in the runtime folder.
void TstIstanzaUnica::nomi()
{
    const QString collegamento = m_radice.filePath(QStringLiteral("collegamento"));
    QVERIFY(QFile::link(m_cartella, collegamento));
    const QString blocco = IstanzaUnica::percorsoBlocco(m_cartella);
    QCOMPARE(IstanzaUnica::percorsoBlocco(m_cartella + QStringLiteral("/")), blocco);
    QCOMPARE(IstanzaUnica::percorsoBlocco(m_cartella + QStringLiteral("/./../") + QFileInfo(m_cartella).fileName()),
             blocco);
    QCOMPARE(IstanzaUnica::percorsoBlocco(collegamento), blocco);
    QCOMPARE(IstanzaUnica::nomeServer(collegamento), IstanzaUnica::nomeServer(m_cartella));
    QVERIFY(IstanzaUnica::percorsoBlocco(m_altra) != blocco);
    QVERIFY(IstanzaUnica::nomeServer(m_altra) != IstanzaUnica::nomeServer(m_cartella));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        QCOMPARE(QFileInfo(blocco).absolutePath(), QFileInfo(runtime).absoluteFilePath());
        QCOMPARE(QFileInfo(IstanzaUnica::nomeServer(m_cartella)).absolutePath(),
                 QFileInfo(runtime).absoluteFilePath());
    }
}

void TstIstanzaUnica::stessaCartellaInoltrata()
{
    IstanzaUnica prima(m_cartella);
    QSignalSpy chieste(&prima, &IstanzaUnica::attivazioneChiesta);
    QCOMPARE(prima.avvia(), IstanzaUnica::Esito::Prima);

    // Named another way: the same folder.
    IstanzaUnica seconda(m_cartella + QStringLiteral("/."));
    QCOMPARE(AvviaAltrove(seconda), IstanzaUnica::Esito::Inoltrata);
    QTRY_COMPARE(chieste.size(), 1);

    IstanzaUnica terza(m_cartella);
    QCOMPARE(AvviaAltrove(terza), IstanzaUnica::Esito::Inoltrata);
    QTRY_COMPARE(chieste.size(), 2);
}

void TstIstanzaUnica::altraCartellaIndipendente()
{
    IstanzaUnica prima(m_cartella);
    QSignalSpy chieste(&prima, &IstanzaUnica::attivazioneChiesta);
    QCOMPARE(prima.avvia(), IstanzaUnica::Esito::Prima);
    IstanzaUnica altra(m_altra);
    QSignalSpy chiesteAltra(&altra, &IstanzaUnica::attivazioneChiesta);
    QElapsedTimer tempo;
    tempo.start();
    QCOMPARE(altra.avvia(), IstanzaUnica::Esito::Prima);
    QVERIFY(tempo.elapsed() < 1000);

    IstanzaUnica seconda(m_altra);
    QCOMPARE(AvviaAltrove(seconda), IstanzaUnica::Esito::Inoltrata);
    QTRY_COMPARE(chiesteAltra.size(), 1);
    QTest::qWait(50);
    QCOMPARE(chieste.size(), 0);
}

// A program that ends leaves the folder to the next start.
void TstIstanzaUnica::chiusaLaPrimaSiRiparte()
{
    {
        IstanzaUnica prima(m_cartella);
        QCOMPARE(prima.avvia(), IstanzaUnica::Esito::Prima);
    }
    QVERIFY(!QFileInfo::exists(IstanzaUnica::percorsoBlocco(m_cartella)));
    IstanzaUnica dopo(m_cartella);
    QElapsedTimer tempo;
    tempo.start();
    QCOMPARE(dopo.avvia(), IstanzaUnica::Esito::Prima);
    QVERIFY(tempo.elapsed() < 1000);
}

// A program holding the folder that does not answer: the start gives up
// after the wait, without taking the folder.
void TstIstanzaUnica::bloccoSenzaRisposta()
{
    QLockFile muto(IstanzaUnica::percorsoBlocco(m_cartella));
    QVERIFY(muto.tryLock(0));
    IstanzaUnica seconda(m_cartella);
    QElapsedTimer tempo;
    tempo.start();
    QCOMPARE(seconda.avvia(700), IstanzaUnica::Esito::Irraggiungibile);
    QVERIFY(tempo.elapsed() >= 700);
    QVERIFY(tempo.elapsed() < 5000);
}

// Anything but the request ends the talk and raises nothing.
void TstIstanzaUnica::richiesteEstraneeIgnorate()
{
    IstanzaUnica prima(m_cartella);
    QSignalSpy chieste(&prima, &IstanzaUnica::attivazioneChiesta);
    QCOMPARE(prima.avvia(), IstanzaUnica::Esito::Prima);
    QLocalSocket socket;
    socket.connectToServer(IstanzaUnica::nomeServer(m_cartella));
    QVERIFY(socket.waitForConnected(2000));
    socket.write(QByteArray(IstanzaUnica::Richiesta.size(), 'x'));
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(chieste.size(), 0);
}

// The program itself: a second start on the folder the first (here this
// test) holds hands over and ends at once, with status 0, without a window.
void TstIstanzaUnica::secondoProgrammaInoltra()
{
    IstanzaUnica prima(m_cartella);
    QSignalSpy chieste(&prima, &IstanzaUnica::attivazioneChiesta);
    QCOMPARE(prima.avvia(), IstanzaUnica::Esito::Prima);
    auto seconda = programma(m_cartella + QStringLiteral("/"));
    QVERIFY(seconda->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(seconda->state(), QProcess::NotRunning, 20000);
    QCOMPARE(seconda->exitStatus(), QProcess::NormalExit);
    QCOMPARE(seconda->exitCode(), 0);
    QCOMPARE(chieste.size(), 1);
}

// A program killed on the folder leaves its lock file and its socket; the
// next start takes the folder at once all the same, and answers later ones.
void TstIstanzaUnica::programmaCadutoNonBlocca()
{
    auto caduto = programma(m_cartella);
    QVERIFY(caduto->waitForStarted());
    const QString socket = IstanzaUnica::nomeServer(m_cartella);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 20000);
    // A third start, while it runs, is handed over to it.
    auto inoltrato = programma(m_cartella);
    QVERIFY(inoltrato->waitForFinished(20000));
    QCOMPARE(inoltrato->exitCode(), 0);
    QCOMPARE(caduto->state(), QProcess::Running);

    ::kill(static_cast<pid_t>(caduto->processId()), SIGKILL);
    QVERIFY(caduto->waitForFinished(5000));
    QVERIFY(QFileInfo::exists(IstanzaUnica::percorsoBlocco(m_cartella)));
    QVERIFY(QFileInfo::exists(socket));

    IstanzaUnica dopo(m_cartella);
    QSignalSpy chieste(&dopo, &IstanzaUnica::attivazioneChiesta);
    QElapsedTimer tempo;
    tempo.start();
    QCOMPARE(dopo.avvia(), IstanzaUnica::Esito::Prima);
    QVERIFY(tempo.elapsed() < 2000);

    auto seconda = programma(m_cartella);
    QVERIFY(seconda->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(seconda->state(), QProcess::NotRunning, 20000);
    QCOMPARE(seconda->exitCode(), 0);
    QCOMPARE(chieste.size(), 1);
}

// What the running program brings forward: the dialog open over its window,
// else the window in use, else any shown; a minimised one is restored.
void TstIstanzaUnica::primoPianoFinestraGiusta()
{
    PrimoPiano primoPiano;
    QCOMPARE(primoPiano.finestra(), nullptr);
    primoPiano.porta(); // nothing shown: nothing to do

    QWidget principale;
    principale.setWindowTitle(QStringLiteral("principale"));
    principale.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principale));
    QCOMPARE(primoPiano.finestra(), &principale);

    QWidget altra;
    altra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&altra));
    altra.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &altra);
    principale.hide();
    QCOMPARE(primoPiano.finestra(), &altra);
    principale.show();
    principale.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &principale);

    // Another program has the focus: the one used last comes forward.
    altra.showMinimized();
    QTRY_VERIFY(altra.isMinimized());
    altra.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &altra);
    QCOMPARE(primoPiano.finestra(), &altra);
    primoPiano.porta();
    QTRY_VERIFY(!altra.isMinimized());
    QTRY_COMPARE(QApplication::activeWindow(), &altra);

    // A modal dialog comes first.
    QWidget dialogo(&principale, Qt::Dialog);
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    QCOMPARE(primoPiano.finestra(), &dialogo);
    primoPiano.porta();
    QTRY_COMPARE(QApplication::activeWindow(), &dialogo);
}

QTEST_MAIN(TstIstanzaUnica)
#include "tst_istanzaunica.moc"
