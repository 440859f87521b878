// The multi-line box of the program's dialogs.
#include "widgets/DialogTextEdit.h"

#include <QKeyEvent>

CDialogTextEdit::CDialogTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab moves the focus instead of inserting a tab character, so Tab can leave the box as it
    // does from any other dialog control.
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CDialogTextEdit::SetVisibleLines(int lines) {
    const QMargins margins = contentsMargins();
    // Three lines at a line spacing of 16 give 48 pixels, plus twice the document margin and the
    // top and bottom contents margins.
    const int height = fontMetrics().lineSpacing() * lines +
                       static_cast<int>(2 * document()->documentMargin()) + margins.top() +
                       margins.bottom();
    setMinimumHeight(height);
    updateGeometry();
}

QSize CDialogTextEdit::sizeHint() const {
    // The preferred height is whatever SetVisibleLines last set as the minimum; only the width
    // comes from the base class.
    return {QPlainTextEdit::sizeHint().width(), minimumHeight()};
}

void CDialogTextEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
            insertPlainText(QStringLiteral("\n"));
            event->accept();
        } else {
            event->ignore();  // the dialog presses its default button
        }
        // Plain Enter never reaches the base class, which would insert a line break, and the
        // ignored event goes on to the dialog.
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
