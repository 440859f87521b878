// Tests of CSingleInstance: the first copy listens, a later one asks it to show itself and
// steps back, and a socket left by a copy that died does not block the next start.
#include "shell/ui/SingleInstance.h"

#include "ui/support/QtTestMain.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// Leaves a socket file at `path` with nobody listening, as a copy that crashed would.
bool LeaveStaleSocket(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (bytes.size() >= static_cast<int>(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       ::listen(fd, 1) == 0;
    ::close(fd);
    return bound;
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

  private slots:
    void socketLivesInTheUsersRuntimeFolder() {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        QCOMPARE(CSingleInstance::SocketPath(QStringLiteral("Quillmere-7")),
                 runtime + QStringLiteral("/Quillmere-7"));
        QCOMPARE(CSingleInstance::SocketPath(QStringLiteral("/elsewhere/q")),
                 QStringLiteral("/elsewhere/q"));
        QVERIFY(CSingleInstance::DefaultKey().startsWith(QStringLiteral("Quillmere")));
    }

    void laterCopyAsksTheFirstToShowItself() {
        CSingleInstance first(QStringLiteral("later-copy"));
        QSignalSpy activations(&first, &CSingleInstance::activationRequested);
        QVERIFY(first.Acquire());
        QVERIFY(first.IsListening());

        CSingleInstance second(QStringLiteral("later-copy"));
        QVERIFY(!second.Acquire());
        QVERIFY(!second.IsListening());
        QVERIFY(activations.wait(5000));
        QCOMPARE(activations.count(), 1);

        // Anything but the request is no request.
        QLocalSocket stranger;
        stranger.connectToServer(CSingleInstance::SocketPath(QStringLiteral("later-copy")));
        QVERIFY(stranger.waitForConnected(1000));
        stranger.write("show\n");
        QVERIFY(stranger.waitForBytesWritten(1000));
        QTest::qWait(100);
        QCOMPARE(activations.count(), 1);
    }

    void nextStartAfterTheFirstEndedAcquires() {
        {
            CSingleInstance first(QStringLiteral("ended"));
            QVERIFY(first.Acquire());
        }
        CSingleInstance next(QStringLiteral("ended"));
        QVERIFY(next.Acquire());
        QVERIFY(next.IsListening());
    }

    void socketLeftByACrashedCopyDoesNotBlock() {
        const QString path = CSingleInstance::SocketPath(QStringLiteral("crashed"));
        QVERIFY(LeaveStaleSocket(path));
        QVERIFY(QFileInfo::exists(path));

        CSingleInstance instance(QStringLiteral("crashed"));
        QSignalSpy activations(&instance, &CSingleInstance::activationRequested);
        QVERIFY(instance.Acquire());
        QVERIFY(instance.IsListening());
        // And it really answers the next copy.
        CSingleInstance later(QStringLiteral("crashed"));
        QVERIFY(!later.Acquire());
        QVERIFY(activations.wait(5000));
    }
};

QUILLMERE_QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
