// CFrameStatusBar: the main window's status bar: command prompts or the idle text, the idiom
// shown, and the CAP, NUM and SCRL indicators.
#pragma once

#include <QStatusBar>

class QLabel;
class QTimer;

/// Pane 0 shows the prompt of the command under the mouse and otherwise the idle text;
/// pane 1 (200 pixels) the idiom shown; then the keyboard's lock indicators, each blank
/// while its lock is off or the platform does not report it.
class CFrameStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    explicit CFrameStatusBar(const QString& idleText, QWidget* parent = nullptr);

    void SetIdiomText(const QString& text);
    QString GetIdiomText() const;
    /// Reads the keyboard's lock states into the indicators.
    void UpdateIndicators();

  private:
    QLabel* m_pIdle;
    QLabel* m_pIdiom;
    QLabel* m_pCaps;
    QLabel* m_pNum;
    QLabel* m_pScroll;
    QTimer* m_pIdleTimer;
};
