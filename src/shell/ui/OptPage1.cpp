// The options page 系统.
#include "shell/ui/OptPage1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/MessageSink.h"
#include "shell/AppSettings.h"
#include "shell/OptionLists.h"

namespace {

// Auto-repeat steps the value while the button is held down. NoFocus leaves the focus in the text
// box, so typing can continue after a click.
QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return button;
}

}  // namespace

// Builds the three groups. The box's text changes, the check box clicks and the slider's value
// changes all feed one modified signal, which is muted while PutData fills the controls.
COptPage1::COptPage1(QWidget* parent) : QWidget(parent) {
    auto* start = new QGroupBox(QStringLiteral("启动"), this);
    m_pAutoRun = new QCheckBox(QStringLiteral("开机时自动运行本软件"), start);
    m_pMinimize = new QCheckBox(QStringLiteral("最小化到托盘区"), start);
    auto* startLayout = new QVBoxLayout(start);
    startLayout->addWidget(m_pAutoRun);
    startLayout->addWidget(m_pMinimize);

    auto* recent = new QGroupBox(QStringLiteral("最近查询列表最大条目数"), this);
    m_pRecentTotal = new QLineEdit(recent);
    // Wide enough for about eight average characters, which covers a value up to 100 with room to
    // spare.
    m_pRecentTotal->setFixedWidth(fontMetrics().averageCharWidth() * 8);
    // Routed through eventFilter so the Up and Down keys step the value.
    m_pRecentTotal->installEventFilter(this);
    m_pUp = ArrowButton(Qt::UpArrow, recent);
    m_pDown = ArrowButton(Qt::DownArrow, recent);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(m_pUp);
    arrows->addWidget(m_pDown);
    auto* recentLayout = new QHBoxLayout(recent);
    recentLayout->addWidget(m_pRecentTotal);
    recentLayout->addLayout(arrows);
    recentLayout->addStretch();

    auto* precision = new QGroupBox(QStringLiteral("音近搜索精度"), this);
    m_pSearchParam = new QSlider(Qt::Horizontal, precision);
    // The precision slider spans 0 to 100.
    m_pSearchParam->setRange(0, 100);
    m_pSearchParam->setTickPosition(QSlider::NoTicks);
    auto* precisionLayout = new QHBoxLayout(precision);
    precisionLayout->addWidget(new QLabel(QStringLiteral("低"), precision));
    precisionLayout->addWidget(m_pSearchParam, 1);
    precisionLayout->addWidget(new QLabel(QStringLiteral("高"), precision));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(start);
    layout->addWidget(recent);
    layout->addWidget(precision);
    layout->addStretch();

    const auto changed = [this] {
        // Without this guard, PutData's own setText and setValue calls would mark the page
        // modified as soon as it is shown.
        if (!m_bExchanging)
            emit modified();
    };
    // clicked fires only for the user, not for setChecked, so the check boxes need no guard.
    // textChanged and valueChanged do fire for programmatic changes.
    connect(m_pAutoRun, &QCheckBox::clicked, this, changed);
    connect(m_pMinimize, &QCheckBox::clicked, this, changed);
    connect(m_pRecentTotal, &QLineEdit::textChanged, this, changed);
    connect(m_pSearchParam, &QSlider::valueChanged, this, changed);
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

// Only the page's copy changes. The controls show the new values only after PutData.
void COptPage1::Load(const CAppSettings& settings) {
    m_nAutoRun = settings.m_nAutoRun;
    m_nMinimize = settings.m_nMinimize;
    m_nRecentTotal = settings.m_nRecentTotal;
    m_nSearchParam = settings.m_nSearchParam;
}

void COptPage1::Store(CAppSettings& settings) const {
    settings.m_nAutoRun = m_nAutoRun;
    settings.m_nMinimize = m_nMinimize;
    settings.m_nRecentTotal = m_nRecentTotal;
    settings.m_nSearchParam = m_nSearchParam;
}

// Writes the copy into the controls with m_bExchanging set, so none of these changes emits
// modified.
void COptPage1::PutData() {
    m_bExchanging = true;
    m_pAutoRun->setChecked(m_nAutoRun != 0);
    m_pMinimize->setChecked(m_nMinimize != 0);
    m_pRecentTotal->setText(QString::number(m_nRecentTotal));
    m_pSearchParam->setValue(m_nSearchParam);
    m_bExchanging = false;
}

// The recent total is validated before anything is written. For example, "abc" gets the
// enter-an-integer message and an out-of-range number gets the range message, and in both cases
// all four values stay as they were.
bool COptPage1::TakeData() {
    const std::optional<std::int32_t> recent =
        options::ParseDialogInteger(m_pRecentTotal->text().toStdString());
    if (!recent || *recent < options::kRecentTotalMin || *recent > options::kRecentTotalMax) {
        platform::ShowMessage(recent ? options::RecentTotalRangeText()
                                     : std::string(options::kEnterIntegerText),
                              platform::MessageIcon::Warning);
        m_pRecentTotal->setFocus();
        m_pRecentTotal->selectAll();
        return false;
    }
    // Check boxes are stored as 1 or 0.
    m_nAutoRun = m_pAutoRun->isChecked() ? 1 : 0;
    m_nMinimize = m_pMinimize->isChecked() ? 1 : 0;
    m_nRecentTotal = *recent;
    m_nSearchParam = m_pSearchParam->value();
    return true;
}

// Moves the recent total by one step per call.
void COptPage1::Step(int step) {
    const std::optional<std::int32_t> shown =
        options::ParseDialogInteger(m_pRecentTotal->text().toStdString());
    // For example, if the box holds "x", the step starts from the page's current value.
    m_nRecentTotal = options::StepRecentTotal(shown.value_or(m_nRecentTotal), step);
    // The page's copy changes here, before TakeData, and setText then emits modified because
    // m_bExchanging is false.
    m_pRecentTotal->setText(QString::number(m_nRecentTotal));  // marks the page modified
}

bool COptPage1::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys in the box step it as the arrows beside it do.
    if (watched == m_pRecentTotal && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Returning true consumes the key, so the box itself never sees it.
            return true;
        }
    }
    // Every other event goes on to the base class.
    return QWidget::eventFilter(watched, event);
}
