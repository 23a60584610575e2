#include "gui/app/IstanzaUnica.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <unistd.h>

const QByteArray IstanzaUnica::Richiesta = QByteArrayLiteral("albografo: in primo piano\n");
const QByteArray IstanzaUnica::Risposta = QByteArrayLiteral("albografo: fatto\n");

namespace {

// A socket's path must fit in sockaddr_un (108 bytes with its final zero).
constexpr qsizetype LunghezzaMassimaSocket = 100;

QString CartellaRuntime()
{
    // Qt checks that the folder is the user's own and not open to others
    // (and makes /tmp/runtime-USER so when XDG_RUNTIME_DIR is not set).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

IstanzaUnica::IstanzaUnica(const QString& cartella, QObject* genitore) : QObject(genitore), m_cartella(cartella)
{}

IstanzaUnica::~IstanzaUnica()
{
    // The socket goes before the lock, so that a start that takes the lock
    // next finds no server of ours to talk to.
    delete m_server;
    m_server = nullptr;
}

QString IstanzaUnica::base(const QString& cartella)
{
    const QFileInfo info(cartella);
    QString canonica = info.canonicalFilePath();
    if (canonica.isEmpty())
        canonica = QDir::cleanPath(info.absoluteFilePath());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(static_cast<qulonglong>(::getuid())) + '\0');
    hash.addData(QFile::encodeName(canonica));
    return QStringLiteral("albografo-") + QString::fromLatin1(hash.result().toHex().left(32));
}

QString IstanzaUnica::percorsoBlocco(const QString& cartella)
{
    return CartellaRuntime() + QLatin1Char('/') + base(cartella) + QStringLiteral(".lock");
}

QString IstanzaUnica::nomeServer(const QString& cartella)
{
    const QString percorso = CartellaRuntime() + QLatin1Char('/') + base(cartella) + QStringLiteral(".socket");
    // Too long a runtime path: a bare name, which Qt puts in the temporary
    // folder; the user's id is in the hash all the same.
    return QFile::encodeName(percorso).size() <= LunghezzaMassimaSocket ? percorso : base(cartella);
}

IstanzaUnica::Esito IstanzaUnica::avvia(int attesaMs)
{
    m_blocco = std::make_unique<QLockFile>(percorsoBlocco(m_cartella));
    // Never stale by age: only a lock whose program is gone is.
    m_blocco->setStaleLockTime(0);
    const QDeadlineTimer scadenza(attesaMs);
    for (;;) {
        if (m_blocco->tryLock(0)) {
            ascolta();
            return Esito::Prima;
        }
        if (m_blocco->error() != QLockFile::LockFailedError) {
            m_blocco.reset();
            return Esito::SenzaBlocco;
        }
        if (inoltra(std::clamp<qint64>(scadenza.remainingTime(), 0, 2000)))
            return Esito::Inoltrata;
        // Not listening yet, or gone in the meantime: try again, the lock first.
        if (scadenza.hasExpired()) {
            m_blocco.reset();
            return Esito::Irraggiungibile;
        }
        QThread::msleep(50);
    }
}

bool IstanzaUnica::inoltra(int attesaMs) const
{
    const QDeadlineTimer scadenza(attesaMs);
    QLocalSocket socket;
    socket.connectToServer(nomeServer(m_cartella));
    if (!socket.waitForConnected(static_cast<int>(scadenza.remainingTime())))
        return false;
    socket.write(Richiesta);
    if (!socket.waitForBytesWritten(static_cast<int>(scadenza.remainingTime())))
        return false;
    QByteArray risposta;
    while (!risposta.endsWith('\n') && risposta.size() < Risposta.size()) {
        if (!socket.waitForReadyRead(static_cast<int>(scadenza.remainingTime())))
            return false;
        risposta += socket.read(Risposta.size() - risposta.size());
    }
    return risposta == Risposta;
}

void IstanzaUnica::ascolta()
{
    const QString nome = nomeServer(m_cartella);
    // Holding the lock, whatever socket is there was left by a program that
    // is gone.
    QLocalServer::removeServer(nome);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &IstanzaUnica::nuovaConnessione);
    if (!m_server->listen(nome))
        qWarning("Albografo: impossibile ascoltare sul socket \"%s\": %s", qPrintable(nome),
                 qPrintable(m_server->errorString()));
}

void IstanzaUnica::nuovaConnessione()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one request, whole, is answered; anything else ends the talk.
            if (socket->bytesAvailable() < Richiesta.size())
                return;
            const QByteArray richiesta = socket->read(Richiesta.size());
            if (richiesta != Richiesta) {
                socket->abort();
                return;
            }
            socket->write(Risposta);
            socket->flush();
            socket->disconnectFromServer();
            emit attivazioneChiesta();
        });
    }
}
