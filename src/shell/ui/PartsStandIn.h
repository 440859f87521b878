// Plain Qt stand-ins for window parts that are built separately: the pane bar, the tab
// control, the program's images, the single-instance guard and the keyboard indicators.
// Each has the interface of the real part, so that using the real one changes one include.
#pragma once

#include <QApplication>
#include <QDockWidget>
#include <QIcon>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStyle>
#include <QTabWidget>

#include <optional>

namespace standin {

/// The pane bar: a dock widget with a caption.
class CCoolBar : public QDockWidget {
  public:
    CCoolBar(const QString& caption, QWidget* parent) : QDockWidget(caption, parent) {}
};

/// The tab control of the pane bar, tabs at the bottom.
class CCoolTabCtrl : public QTabWidget {
    Q_OBJECT
  public:
    explicit CCoolTabCtrl(QWidget* parent, int style = 0x2) : QTabWidget(parent) {
        setTabPosition(style == 0x2 ? QTabWidget::South : QTabWidget::North);
        connect(this, &QTabWidget::currentChanged, this, &CCoolTabCtrl::activePageChanged);
    }
    int AddPage(QWidget* page, const QString& caption, const QIcon& icon) {
        return addTab(page, icon, caption);
    }
    void SetActivePage(int index) { setCurrentIndex(index); }
    int GetActivePage() const { return currentIndex(); }
    QWidget* GetPage(int index) const { return widget(index); }
    void UpdateWindow() { update(); }

  signals:
    void activePageChanged(int index);
};

/// A second copy asks the first to show itself over a local socket, then exits.
class CSingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit CSingleInstance(QString key = DefaultKey()) : m_key(std::move(key)) {}
    static QString DefaultKey() {
        return QStringLiteral("Quillmere-") + qEnvironmentVariable("USER");
    }
    bool Acquire() {
        QLocalSocket probe;
        probe.connectToServer(m_key);
        if (probe.waitForConnected(500)) {
            probe.write("show\n");
            probe.waitForBytesWritten(500);
            return false;
        }
        QLocalServer::removeServer(m_key);  // a socket left by a crashed copy
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* peer = m_server.nextPendingConnection()) {
                connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
                emit activationRequested();
            }
        });
        return m_server.listen(m_key);
    }

  signals:
    void activationRequested();

  private:
    QString m_key;
    QLocalServer m_server;
};

struct KeyboardLocks {
    std::optional<bool> caps, num, scroll;
};
inline KeyboardLocks ReadKeyboardLocks() {
    return {};
}

}  // namespace standin

namespace standin::res {
inline QIcon Std(QStyle::StandardPixmap pixmap) {
    return QApplication::style()->standardIcon(pixmap);
}
inline QIcon AppIcon() {
    return Std(QStyle::SP_FileDialogDetailedView);
}
inline QIcon TrayIcon() {
    return AppIcon();
}
inline QIcon TabIcon(int id) {
    return Std(id == 144 ? QStyle::SP_DirIcon : QStyle::SP_FileDialogContentsView);
}
inline QIcon ListImage(int index) {
    switch (index) {
        case 0:
            return Std(QStyle::SP_FileIcon);
        case 1:
            return Std(QStyle::SP_DirIcon);
        case 2:
            return Std(QStyle::SP_FileDialogContentsView);
        default:
            return Std(QStyle::SP_ArrowRight);
    }
}
inline QIcon CommandIcon(int) {
    return {};
}
inline QCursor BusyCursor() {
    return QCursor(Qt::WaitCursor);
}
}  // namespace standin::res
