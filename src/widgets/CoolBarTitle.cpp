// CCoolBarTitle: drawing of the gripper, the caption and the close button, and the button's
// hover, press and click.
#include "widgets/CoolBarTitle.h"

#include "widgets/Draw3dRect.h"

#include <QApplication>
#include <QDockWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The close glyph: a cross of two-pixel strokes, 8 x 7 pixels.
void DrawCross(QPainter& p, QPoint origin, const QColor& color) {
    for (int i = 0; i < 7; ++i) {
        p.fillRect(QRect(origin.x() + i, origin.y() + i, 2, 1), color);
        p.fillRect(QRect(origin.x() + 6 - i, origin.y() + i, 2, 1), color);
    }
}

}  // namespace

CCoolBarTitle::CCoolBarTitle(QDockWidget* bar) : QWidget(bar), m_pBar(bar) {
    setMouseTracking(true);
    setToolTip(bar->windowTitle());
    connect(bar, &QDockWidget::windowTitleChanged, this, [this](const QString& title) {
        setToolTip(title);
        update();
    });
    // The floating caption is drawn active while a child of the bar has the focus.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (m_mode == Mode::Floating)
            update();
    });
}

void CCoolBarTitle::SetMode(Mode mode) {
    if (mode == m_mode)
        return;
    m_mode = mode;
    SetButtonState(false, false);
    m_bTracking = false;
    updateGeometry();
    update();
}

int CCoolBarTitle::FloatingHeight() const {
    return std::max(kStripThickness + 2, fontMetrics().height() + 6);
}

QSize CCoolBarTitle::sizeHint() const {
    switch (m_mode) {
        case Mode::DockedAtSide:
            return QSize(2 * kStripThickness, kStripThickness);
        case Mode::DockedInRow:
            return QSize(kStripThickness, 2 * kStripThickness);
        case Mode::Floating:
            break;
    }
    return QSize(fontMetrics().horizontalAdvance(m_pBar->windowTitle()) + 2 * kButtonSize,
                 FloatingHeight());
}

QSize CCoolBarTitle::minimumSizeHint() const {
    if (m_mode == Mode::DockedInRow)
        return QSize(kStripThickness, kButtonSize + 5);
    if (m_mode == Mode::DockedAtSide)
        return QSize(kButtonSize + 5, kStripThickness);
    return QSize(kButtonSize + 6, FloatingHeight());
}

QRect CCoolBarTitle::CloseButtonRect() const {
    switch (m_mode) {
        case Mode::DockedAtSide:
            // Right end of the strip: 5 pixels in from the right, 3 below the top.
            return QRect(width() - 5 - 12, 3, kButtonSize, kButtonSize);
        case Mode::DockedInRow:
            // Top of the strip: 3 pixels in from the left, 5 below the top.
            return QRect(3, 5, kButtonSize, kButtonSize);
        case Mode::Floating:
            break;
    }
    return QRect(width() - kButtonSize - 4, (height() - kButtonSize) / 2, kButtonSize, kButtonSize);
}

void CCoolBarTitle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_mode == Mode::Floating)
        PaintCaption(p);
    else
        PaintGripper(p);
    PaintCloseButton(p);
}

void CCoolBarTitle::PaintGripper(QPainter& p) const {
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QRect button = CloseButtonRect();
    // Two raised 3-pixel ridges side by side, centred on the close button's middle.
    if (m_mode == Mode::DockedAtSide) {
        const int left = 5, right = button.left() - 3;
        if (right <= left)
            return;
        const int top = button.center().y() - 2;
        for (int k = 0; k < 2; ++k)
            Draw3dRect(p, QRect(left, top + 3 * k, right - left, 3), light, dark);
    } else {
        const int top = button.bottom() + 1 + 16, bottom = height() - 5;
        if (bottom <= top)
            return;
        const int left = button.center().x() - 2;
        for (int k = 0; k < 2; ++k)
            Draw3dRect(p, QRect(left + 3 * k, top, 3, bottom - top), light, dark);
    }
}

void CCoolBarTitle::PaintCaption(QPainter& p) const {
    const bool active = m_pBar->isAncestorOf(QApplication::focusWidget());
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    p.fillRect(rect(), palette().color(group, active ? QPalette::Highlight : QPalette::Mid));
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(palette().color(group, active ? QPalette::HighlightedText : QPalette::ButtonText));
    const QRect text(6, 0, CloseButtonRect().left() - 10, height());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               QFontMetrics(font).elidedText(m_pBar->windowTitle(), Qt::ElideRight, text.width()));
}

void CCoolBarTitle::PaintCloseButton(QPainter& p) const {
    const QRect button = CloseButtonRect();
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    QColor glyph = palette().color(QPalette::ButtonText);
    if (m_mode == Mode::Floating) {
        // On the caption the button has a face of its own.
        p.fillRect(button, palette().color(QPalette::Button));
        if (!m_bPressed && !m_bHover)
            Draw3dRect(p, button, light, dark);
    }
    if (m_bPressed)
        Draw3dRect(p, button, dark, light);
    else if (m_bHover)
        Draw3dRect(p, button, light, dark);
    // Pressed, the glyph moves with the sunken face.
    const QPoint shift = m_bPressed ? QPoint(1, 1) : QPoint(0, 0);
    DrawCross(p, button.topLeft() + QPoint(3, 3) + shift, glyph);
}

void CCoolBarTitle::SetButtonState(bool hover, bool pressed) {
    if (hover == m_bHover && pressed == m_bPressed)
        return;
    m_bHover = hover;
    m_bPressed = pressed;
    update(CloseButtonRect());
}

void CCoolBarTitle::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton &&
        CloseButtonRect().contains(event->position().toPoint())) {
        m_bTracking = true;
        SetButtonState(true, true);
        event->accept();
        return;
    }
    // Anywhere else the press belongs to the bar, which starts dragging it.
    event->ignore();
}

void CCoolBarTitle::mouseMoveEvent(QMouseEvent* event) {
    const bool over = CloseButtonRect().contains(event->position().toPoint());
    if (m_bTracking) {
        SetButtonState(over, over);
        event->accept();
        return;
    }
    SetButtonState(over && !(event->buttons() & Qt::LeftButton), false);
    event->ignore();
}

void CCoolBarTitle::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_bTracking || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_bTracking = false;
    const bool over = CloseButtonRect().contains(event->position().toPoint());
    SetButtonState(over, false);
    event->accept();
    if (over)
        m_pBar->hide();
}

void CCoolBarTitle::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on the button is two clicks of the button, not a dock or float.
    if (CloseButtonRect().contains(event->position().toPoint())) {
        mousePressEvent(event);
        return;
    }
    event->ignore();
}

void CCoolBarTitle::leaveEvent(QEvent* event) {
    if (!m_bTracking)
        SetButtonState(false, false);
    QWidget::leaveEvent(event);
}
