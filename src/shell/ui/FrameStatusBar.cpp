// The main window's status bar.
#include "shell/ui/FrameStatusBar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

#include "shell/ui/KeyboardIndicators.h"

namespace {

// The minimum width is the sample's width plus 8 pixels, so the pane keeps its size when its text
// switches between the name and blank.
QLabel* IndicatorPane(const QString& sample, QWidget* parent) {
    auto* pane = new QLabel(parent);
    pane->setAlignment(Qt::AlignCenter);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(sample) + 8);
    return pane;
}

void ShowIndicator(QLabel* pane, const QString& name, const std::optional<bool>& on) {
    // An unknown state falls back to false and shows blank, the same as a lock that is off.
    pane->setText(on.value_or(false) ? name : QString());
}

}  // namespace

CFrameStatusBar::CFrameStatusBar(const QString& idleText, QWidget* parent)
    : QStatusBar(parent),
      m_pIdle(new QLabel(idleText, this)),
      m_pIdiom(new QLabel(this)),
      m_pCaps(IndicatorPane(QStringLiteral("CAP"), this)),
      m_pNum(IndicatorPane(QStringLiteral("NUM"), this)),
      m_pScroll(IndicatorPane(QStringLiteral("SCRL"), this)),
      m_pIdleTimer(new QTimer(this)) {
    m_pIdiom->setFixedWidth(200);
    // A command prompt covers the idle text; the other panes stay.
    addWidget(m_pIdle, 1);
    addPermanentWidget(m_pIdiom);
    addPermanentWidget(m_pCaps);
    addPermanentWidget(m_pNum);
    addPermanentWidget(m_pScroll);
    // The lock keys can change while another window has the focus: look now and then.
    connect(m_pIdleTimer, &QTimer::timeout, this, &CFrameStatusBar::UpdateIndicators);
    // The timer polls every 250 ms; the call below fills the indicators at once instead of after
    // the first tick.
    m_pIdleTimer->start(250);
    UpdateIndicators();
}

void CFrameStatusBar::SetIdiomText(const QString& text) {
    m_pIdiom->setText(text);
    // repaint() paints at once rather than waiting for the event loop, so the new idiom shows
    // before control returns to it.
    m_pIdiom->repaint();
}

QString CFrameStatusBar::GetIdiomText() const {
    return m_pIdiom->text();
}

void CFrameStatusBar::UpdateIndicators() {
    const KeyboardLocks locks = ReadKeyboardLocks();
    ShowIndicator(m_pCaps, QStringLiteral("CAP"), locks.caps);
    ShowIndicator(m_pNum, QStringLiteral("NUM"), locks.num);
    ShowIndicator(m_pScroll, QStringLiteral("SCRL"), locks.scroll);
}
