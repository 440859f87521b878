// The help window.
#include "shell/ui/HelpWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "res/Resources.h"

// Qt::Window makes the widget a top-level window even though it has a parent.
CHelpWindow::CHelpWindow(QString helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_strFolder(std::move(helpFolder)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("墨澜通 使用帮助"));
    setWindowIcon(res::AppIcon());
    m_pBrowser = new QTextBrowser(this);
    m_pBrowser->setOpenExternalLinks(true);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* back = bar->addAction(QStringLiteral("后退"), m_pBrowser, &QTextBrowser::backward);
    QAction* forward = bar->addAction(QStringLiteral("前进"), m_pBrowser, &QTextBrowser::forward);
    bar->addAction(QStringLiteral("目录"), this, [this] { ShowTopic(kContents); });
    // The close action belongs to the window, so Escape and the platform's Close keys work
    // whichever child has the focus.
    auto* close = new QAction(this);
    close->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // Both start disabled while the history is empty; the browser's availability signals enable
    // them as pages are visited.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Each new page puts its HTML title before the help title; a page without a title leaves the
    // help title alone.
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_pBrowser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("墨澜通 使用帮助")
                                       : title + QStringLiteral(" - 墨澜通 使用帮助"));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_pBrowser);
    resize(720, 600);
}

bool CHelpWindow::ShowTopic(const QString& topic) {
    // For example "options.html#fonts" gives page "options.html" and anchor "fonts"; without '#'
    // the anchor is empty, and with several '#' the anchor keeps everything after the first.
    const QString page = topic.section(QLatin1Char('#'), 0, 0);
    const QString anchor = topic.section(QLatin1Char('#'), 1);
    const QString path = m_strFolder + QLatin1Char('/') + page;
    // A missing page returns before the browser or window is touched, so the current page stays.
    if (!QFileInfo(path).isFile())
        return false;
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    m_pBrowser->setSource(url);
    // showNormal() takes a minimized window out of that state before it is raised and activated.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    return true;
}
