// CSizingControlBar: per-placement sizes, minimum sizes and the floating frame.
#include "widgets/SizingControlBar.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>

CSizingControlBar::CSizingControlBar(const QString& caption, QWidget* parent)
    : QDockWidget(caption, parent) {
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setMinimumSize(GetMinimumSize(Placement::Floating));
    // Both signals go to one handler, which compares the placement itself because either signal
    // can fire when the placement has not changed.
    connect(this, &QDockWidget::topLevelChanged, this, &CSizingControlBar::OnPlacementMaybeChanged);
    connect(this, &QDockWidget::dockLocationChanged, this,
            &CSizingControlBar::OnPlacementMaybeChanged);
}

QMainWindow* CSizingControlBar::Frame() const {
    return qobject_cast<QMainWindow*>(parentWidget());
}

CSizingControlBar::Placement CSizingControlBar::GetPlacement() const {
    const QMainWindow* frame = Frame();
    if (isFloating() || !frame)
        return Placement::Floating;
    // The default case covers a parent main window that does not hold the bar in any dock area.
    switch (frame->dockWidgetArea(const_cast<CSizingControlBar*>(this))) {
        case Qt::TopDockWidgetArea:
        case Qt::BottomDockWidgetArea:
            return Placement::Horizontal;
        case Qt::LeftDockWidgetArea:
        case Qt::RightDockWidgetArea:
            return Placement::Vertical;
        default:
            return Placement::Floating;
    }
}

QSize CSizingControlBar::GetRememberedSize(Placement placement) const {
    // Remembered returns a reference and so is not const; the cast reuses its choice of field, and
    // the size is returned by value.
    return const_cast<CSizingControlBar*>(this)->Remembered(placement);
}

QSize& CSizingControlBar::Remembered(Placement placement) {
    switch (placement) {
        case Placement::Horizontal:
            return m_szHorz;
        case Placement::Vertical:
            return m_szVert;
        case Placement::Floating:
            break;
    }
    // Floating leaves the switch, so every path returns a reference to a field.
    return m_szFloat;
}

QSize CSizingControlBar::GetMinimumSize(Placement placement) {
    return placement == Placement::Floating ? QSize(37, 32) : QSize(33, 32);
}

void CSizingControlBar::OnPlacementMaybeChanged() {
    const Placement placement = GetPlacement();
    // While an apply is pending, every call goes on to update the placement and emit the signal,
    // but only one timer is ever queued.
    if (placement == m_placed && !m_bApplyPending)
        return;
    m_placed = placement;
    setMinimumSize(GetMinimumSize(placement));
    // The main window finishes placing the bar after these signals; the remembered size is
    // applied once it has.
    if (!m_bApplyPending) {
        m_bApplyPending = true;
        QTimer::singleShot(0, this, &CSizingControlBar::ApplyRememberedSize);
    }
    emit placementChanged(placement);
}

void CSizingControlBar::ApplyRememberedSize() {
    m_bApplyPending = false;
    // The placement is read again because the bar may have moved between queuing and running.
    m_placed = GetPlacement();
    const QSize size = Remembered(m_placed);
    QMainWindow* frame = Frame();
    switch (m_placed) {
        case Placement::Horizontal:
            if (frame)
                frame->resizeDocks({this}, {size.height()}, Qt::Vertical);
            break;
        case Placement::Vertical:
            if (frame)
                frame->resizeDocks({this}, {size.width()}, Qt::Horizontal);
            break;
        case Placement::Floating:
            // A remembered 20 x 50 becomes 37 x 50.
            resize(size.expandedTo(GetMinimumSize(Placement::Floating)));
            break;
    }
}

void CSizingControlBar::resizeEvent(QResizeEvent* event) {
    QDockWidget::resizeEvent(event);
    // Resize events that arrive during a move or before the remembered size is applied are not
    // recorded, so they cannot overwrite the size stored for the new placement.
    if (!m_bApplyPending && isVisible() && GetPlacement() == m_placed)
        Remembered(m_placed) = size();
}

void CSizingControlBar::closeEvent(QCloseEvent* event) {
    if (isFloating())
        QDockWidget::closeEvent(event);
    else
        event->ignore();
}

void CSizingControlBar::paintEvent(QPaintEvent* event) {
    QDockWidget::paintEvent(event);
    // Floating, the bar is its own frameless window: give it a thin frame.
    if (isFloating()) {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Dark));
        // With a one-pixel pen, drawRect outlines one pixel past the width and height, so the
        // rectangle is shrunk by one pixel to keep the frame inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
