#include "gui/app/Avvio.h"
#include "gui/editor/Fumetti.h"
#include "gui/ui/Immagine.h"
#include "support/Ambiente.h"

#include <QScreen>
#include <QStandardPaths>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An X server of its own with a real window manager on it, started before
// the application object connects to it: windows get title bars, and
// maximising and un-maximising are the manager's doing, as on a desktop.
class ServerConGestore
{
public:
    ServerConGestore()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || openbox.isEmpty()) {
            m_assenza = "Xvfb or openbox is not installed: no window manager to try";
            return;
        }
        // The server writes its display number on the pipe once it accepts
        // connections.
        int tubo[2];
        if (pipe(tubo) != 0) {
            m_assenza = "no pipe to the X server";
            return;
        }
        const QByteArray descrittore = QByteArray::number(tubo[1]);
        m_server = avvia({xvfb.toLocal8Bit(), "-displayfd", descrittore, "-screen", "0", "1280x1024x24",
                          "-nolisten", "tcp"},
                         tubo[1]);
        close(tubo[1]);
        QByteArray numero;
        char c;
        pollfd attesa{tubo[0], POLLIN, 0};
        while (poll(&attesa, 1, 30000) == 1 && read(tubo[0], &c, 1) == 1 && c != '\n')
            numero.append(c);
        close(tubo[0]);
        if (m_server <= 0 || numero.isEmpty()) {
            m_assenza = "the X server did not start";
            return;
        }
        qputenv("DISPLAY", ":" + numero);
        qputenv("QT_QPA_PLATFORM", "xcb");
        // The manager runs its start-up command once it has taken charge of
        // the screen; that command tells us on the pipe standing for its output.
        if (pipe(tubo) != 0) {
            m_assenza = "no pipe to the window manager";
            return;
        }
        m_gestore = avvia({openbox.toLocal8Bit(), "--sm-disable", "--startup", QByteArray("echo ") + Pronto},
                          -1, tubo[1]);
        close(tubo[1]);
        if (!attendi(tubo[0], Pronto))
            m_assenza = "openbox did not start";
        close(tubo[0]);
    }

    ~ServerConGestore()
    {
        for (const pid_t processo : {m_gestore, m_server}) {
            if (processo > 0) {
                kill(processo, SIGTERM);
                waitpid(processo, nullptr, 0);
            }
        }
    }

    // Why there is nothing to try on; null when there is.
    const char* assenza() const { return m_assenza; }

private:
    static constexpr char Pronto[] = "albografo-gestore-pronto";

    // uscita: the descriptor to stand for the standard output, or -1.
    static pid_t avvia(QList<QByteArray> argomenti, int daTenere, int uscita = -1)
    {
        const pid_t processo = fork();
        if (processo != 0)
            return processo;
        if (uscita >= 0)
            dup2(uscita, STDOUT_FILENO);
        std::vector<char*> argv;
        for (QByteArray& argomento : argomenti)
            argv.push_back(argomento.data());
        argv.push_back(nullptr);
        // Only the server keeps the pipe's end it writes on.
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != daTenere)
                close(fd);
        execv(argv[0], argv.data());
        _exit(127);
    }

    // Reads lines until one is riga; false at the end of the output or when
    // nothing comes for half a minute.
    static bool attendi(int descrittore, const char* riga)
    {
        QByteArray letta;
        pollfd attesa{descrittore, POLLIN, 0};
        char c;
        while (poll(&attesa, 1, 30000) == 1 && read(descrittore, &c, 1) == 1) {
            if (c != '\n') {
                letta.append(c);
                continue;
            }
            if (letta == riga)
                return true;
            letta.clear();
        }
        return false;
    }

    pid_t m_server = 0;
    pid_t m_gestore = 0;
    const char* m_assenza = nullptr;
};

const ServerConGestore* g_server = nullptr;

// The window manager's answers come when they come: wait for them.
constexpr int Attesa = 10000;

} // namespace

// The maximised windows under a real window manager.
class TstGestoreFinestre : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void massimizzataOgniVolta();

private:
    // Un-maximised by the user: the window manager puts it back where it was
    // before it was maximised.
    void smassimizza();
    // The frame, title bar included, lies wholly on the screen.
    bool sulloSchermo() const;

    std::unique_ptr<Ambiente> m_ambiente;
    TfrmFumetti* m_editor = nullptr;
    QRect m_disponibile;
};

void TstGestoreFinestre::initTestCase()
{
    if (g_server->assenza())
        QSKIP(g_server->assenza());
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(Collocazione::gestoreFinestre());
}

void TstGestoreFinestre::init()
{
    m_ambiente = std::make_unique<Ambiente>();
    m_editor = m_ambiente->finestre().frmFumetti();
    m_disponibile = QGuiApplication::primaryScreen()->availableGeometry();
}

void TstGestoreFinestre::cleanup()
{
    m_ambiente.reset();
}

void TstGestoreFinestre::smassimizza()
{
    m_editor->showNormal();
    QTRY_VERIFY_WITH_TIMEOUT(!(m_editor->windowState() & Qt::WindowMaximized), Attesa);
    QTRY_VERIFY_WITH_TIMEOUT(m_editor->frameGeometry().height() < m_disponibile.height(), Attesa);
}

bool TstGestoreFinestre::sulloSchermo() const
{
    return m_disponibile.contains(m_editor->frameGeometry()) &&
           m_editor->frameGeometry().top() < m_editor->geometry().top(); // it has a title bar
}

void TstGestoreFinestre::massimizzataOgniVolta()
{
    const QString file = m_ambiente->raccolta(QStringLiteral("Albi"), {QStringLiteral("Uno")});
    m_editor->apriRaccolta(QStringLiteral("Albi"), file);
    Collocazione::mostra(m_editor);
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->frameGeometry(), m_disponibile, Attesa);
    QVERIFY(m_editor->windowState() & Qt::WindowMaximized);

    // Un-maximised: a window of its own size in the middle of the screen,
    // whose title bar the user can take to move it.
    smassimizza();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(sulloSchermo(), Attesa);
    QCOMPARE(m_editor->size(), m_editor->sizeHint());
    const QPoint centro = m_editor->geometry().center() - m_disponibile.center();
    QVERIFY2(qAbs(centro.x()) <= 1 && qAbs(centro.y()) <= 1,
             qPrintable(QStringLiteral("%1, %2 from the centre").arg(centro.x()).arg(centro.y())));
    const QPoint spostata = m_editor->pos() + QPoint(-40, 30);
    m_editor->move(spostata);
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->pos(), spostata, Attesa);

    // Closed and opened again, as from the start window: maximised once more.
    QTest::mouseClick(m_editor->findChild<Immagine*>(QStringLiteral("cmdEsci")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->isVisible(), Attesa);
    TfrmAvvio* avvio = m_ambiente->finestre().frmAvvio();
    QVERIFY(avvio->isVisible());
    m_editor->apriRaccolta(QStringLiteral("Albi"), file);
    Collocazione::passa(avvio, m_editor);
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->frameGeometry(), m_disponibile, Attesa);
    QVERIFY(m_editor->windowState() & Qt::WindowMaximized);

    // Un-maximised again: where the user left it.
    smassimizza();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(sulloSchermo(), Attesa);
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->pos(), spostata, Attesa);
}

int main(int argc, char* argv[])
{
    const ServerConGestore server;
    g_server = &server;
    Applicazione applicazione(argc, argv);
    TstGestoreFinestre prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_gestorefinestre.moc"
