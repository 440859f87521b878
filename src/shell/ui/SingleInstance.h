// CSingleInstance: keeps a second copy of the program from running. The first copy listens on
// a local socket named for the user; a later copy asks it to show its window and exits.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QWidget;

class CSingleInstance : public QObject {
    Q_OBJECT

  public:
    /// `key` names the socket; a key that is an absolute path is the socket's path itself.
    explicit CSingleInstance(QString key = DefaultKey(), QObject* parent = nullptr);

    /// "Quillmere-" and the user's id.
    static QString DefaultKey();
    /// Where the socket of `key` lives: the user's runtime folder ($XDG_RUNTIME_DIR), the
    /// temporary folder when that is unset; an absolute path is used as it is.
    static QString SocketPath(const QString& key);

    /// True when this process is now the only instance (it listens from now on); false when
    /// another instance answered and was asked to show itself (this process should exit).
    /// A socket left behind by a copy that died does not count as an instance. When the
    /// socket cannot be created at all, this process runs unguarded and true is returned.
    bool Acquire();
    /// Listening for later copies (Acquire returned true and the socket could be created).
    bool IsListening() const { return m_pServer != nullptr; }

    /// Restores `window` if it is minimised, shows it and brings it to the front.
    static void BringToFront(QWidget* window);

  signals:
    /// A later copy asked us to show our window.
    void activationRequested();

  private:
    void OnNewConnection();
    void ReadRequests(QLocalSocket* socket);

    QString m_strKey;
    QLocalServer* m_pServer = nullptr;
};
