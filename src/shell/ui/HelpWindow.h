// CHelpWindow: the program's help, its HTML pages shown in a window of their own with back,
// forward and contents buttons.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

/// A top-level window over the help folder (help/ beside the program). Links between the
/// pages stay in the window; web and mail links go to the desktop's handlers.
class CHelpWindow : public QWidget {
    Q_OBJECT
  public:
    /// `helpFolder` holds index.html and the topics.
    explicit CHelpWindow(QString helpFolder, QWidget* parent = nullptr);

    /// Shows `topic` (a page of the help folder, optionally with "#anchor") and brings the
    /// window to the front. False, showing nothing, when the page does not exist.
    bool ShowTopic(const QString& topic);
    QTextBrowser* Browser() const { return m_pBrowser; }

    static constexpr const char* kContents = "index.html";
    static constexpr const char* kOptionsTopic = "options.html";

  private:
    QString m_strFolder;
    QTextBrowser* m_pBrowser;
};
