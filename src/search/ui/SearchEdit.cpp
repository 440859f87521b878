// The query box.
#include "search/ui/SearchEdit.h"

#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPalette>

#include "entry/ui/EntryFonts.h"

namespace {

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

CSearchEdit::CSearchEdit(QWidget* parent) : QLineEdit(parent) {
    // 11-point 宋体, or the installed CJK face that stands in for it.
    QFont font(ResolveEntryFontFamily(QStringLiteral("宋体")));
    font.setPointSize(11);
    setFont(font);
    // Red text on pale yellow.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(255, 255, 200));
    colours.setColor(QPalette::Text, QColor(255, 0, 0));
    setPalette(colours);
    // Real content, not a placeholder: querying it at once searches this text.
    setText(QStringLiteral("在此输入成语"));
}

void CSearchEdit::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        if (!event->isAutoRepeat())
            m_bEnterDown = !m_bComposing;
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !m_bComposing) {
        clear();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CSearchEdit::keyReleaseEvent(QKeyEvent* event) {
    if (IsEnter(event) && !event->isAutoRepeat()) {
        const bool run = m_bEnterDown && !m_bComposing;
        m_bEnterDown = false;
        if (run)
            emit queryRequested();
        event->accept();
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}

void CSearchEdit::inputMethodEvent(QInputMethodEvent* event) {
    m_bComposing = !event->preeditString().isEmpty();
    // The key that ended a composition belongs to the input method, not to the query.
    m_bEnterDown = false;
    QLineEdit::inputMethodEvent(event);
}

void CSearchEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (m_bClickFocused) {
        // The click that brought the focus selects everything, so that typing replaces the
        // old query; a click into the focused box places the caret.
        m_bClickFocused = false;
        selectAll();
    }
}

void CSearchEdit::focusInEvent(QFocusEvent* event) {
    m_bClickFocused = event->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(event);
}

void CSearchEdit::focusOutEvent(QFocusEvent* event) {
    m_bEnterDown = false;
    m_bClickFocused = false;
    QLineEdit::focusOutEvent(event);
}
