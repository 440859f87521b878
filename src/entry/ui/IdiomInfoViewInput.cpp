// The entry view in use: selecting with the mouse, select all and copy, and scrolling with
// the keyboard and the wheel.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "entry/EntryHitTest.h"
#include "entry/EntrySelection.h"
#include "entry/IdiomInfoDoc.h"
#include "entry/ui/IdiomInfoView.h"
#include "entry/ui/PageGeometry.h"
#include "platform/ui/GbkQString.h"

std::int64_t CIdiomInfoView::HitTest(const QPoint& viewportPoint) {
    CEntryHitTest hit(viewportPoint.x(),
                      std::int64_t{viewportPoint.y()} + verticalScrollBar()->value());
    return hit.Boundary(WalkLayout(hit));
}

void CIdiomInfoView::RepaintSelection() {
    RepaintSelectionChange(m_document.GetOldSelection(), m_document.GetSelection());
}

void CIdiomInfoView::RepaintSelectionChange(const EntrySelection& before,
                                            const EntrySelection& after) {
    CSelectionRepaint repaint(before, after);
    WalkLayout(repaint);
    const int scroll = verticalScrollBar()->value();
    const QRect visible = viewport()->rect();
    for (const EntryCharCell& cell : repaint.Changed()) {
        const QRect rect = CellRect(cell, scroll);
        if (rect.intersects(visible))
            viewport()->update(rect);
    }
}

void CIdiomInfoView::OnSelectAll() {
    const EntrySelection before = m_document.GetSelection();
    m_document.SelectAll();
    RepaintSelectionChange(before, m_document.GetSelection());
    emit selectionChanged();
}

void CIdiomInfoView::CopySelection() {
    QGuiApplication::clipboard()->setText(ui::FromGbk(m_document.GetClipboardText()));
}

void CIdiomInfoView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // The press holds the mouse: moves reach the view until the release, also outside it.
    m_bDragging = true;
    if (m_document.BeginMouseSelection(HitTest(event->position().toPoint()))) {
        viewport()->update();  // the old marking goes
        emit selectionChanged();
    }
    event->accept();
}

void CIdiomInfoView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bDragging) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    m_document.ExtendMouseSelection(HitTest(event->position().toPoint()));
    RepaintSelection();
    event->accept();
}

void CIdiomInfoView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_bDragging) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_bDragging = false;
    emit selectionChanged();
    event->accept();
}

void CIdiomInfoView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    switch (event->key()) {
        case Qt::Key_PageUp:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Home:
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case Qt::Key_End:
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        case Qt::Key_Up:
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Down:
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        default:  // Left and Right reach the horizontal bar, which has nothing to scroll
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    event->accept();
}

void CIdiomInfoView::wheelEvent(QWheelEvent* event) {
    // The page moves by the wheel's own distance (a notch of 120 moves 120 units), then
    // the scroll bar adds its wheel step. A touchpad's small deltas move it a little each:
    // the scroll bar keeps the fractions of its steps until they make a whole one.
    QScrollBar* bar = verticalScrollBar();
    const qint64 wanted = qint64{bar->value()} - event->angleDelta().y();
    const int position =
        static_cast<int>(std::clamp<qint64>(wanted, bar->minimum(), bar->maximum()));
    if (position != bar->value())
        bar->setValue(position);
    QAbstractScrollArea::wheelEvent(event);
}
