// CSingleInstance: the socket handshake between the first copy and later ones.
#include "shell/ui/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

#include <unistd.h>

namespace {

const QByteArray kActivate = "activate\n";
constexpr int kConnectTimeoutMs = 1000;
constexpr int kWriteTimeoutMs = 2000;
constexpr int kLockTimeoutMs = 5000;
// A request is one short line; a peer that sends more than this is not one of us.
constexpr qint64 kMaxRequestBytes = 256;

}  // namespace

CSingleInstance::CSingleInstance(QString key, QObject* parent)
    : QObject(parent), m_strKey(std::move(key)) {}

QString CSingleInstance::DefaultKey() {
    return QStringLiteral("Quillmere-%1").arg(::getuid());
}

QString CSingleInstance::SocketPath(const QString& key) {
    if (QDir::isAbsolutePath(key))
        return key;
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        folder = QDir::tempPath();
    return QDir(folder).filePath(key);
}

bool CSingleInstance::Acquire() {
    if (m_pServer)
        return true;
    const QString path = SocketPath(m_strKey);

    // Two copies started at the same moment must not both find no one and both listen: the
    // check and the listen happen under a lock file (one left by a dead process is taken over).
    // Without the lock (it could not be had in time) only that guard is lost.
    QLockFile lock(path + QStringLiteral(".lock"));
    static_cast<void>(lock.tryLock(kLockTimeoutMs));

    QLocalSocket socket;
    socket.connectToServer(path);
    if (socket.waitForConnected(kConnectTimeoutMs)) {
        socket.write(kActivate);
        socket.waitForBytesWritten(kWriteTimeoutMs);
        socket.disconnectFromServer();
        return false;
    }

    // Nobody answers: a socket file still there was left by a copy that died.
    QLocalServer::removeServer(path);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        delete server;
        return true;
    }
    m_pServer = server;
    connect(m_pServer, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    return true;
}

void CSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequests(socket); });
        // The request may have arrived, and the peer gone, before we took the connection.
        ReadRequests(socket);
    }
}

void CSingleInstance::ReadRequests(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        if (socket->readLine(kMaxRequestBytes) == kActivate)
            emit activationRequested();
    }
    if (socket->bytesAvailable() > kMaxRequestBytes)
        socket->abort();
}

void CSingleInstance::BringToFront(QWidget* window) {
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}
