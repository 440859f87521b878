// CDialogTextEdit: a multi-line plain-text box for dialogs, which leaves Enter to the
// dialog's default button.
#pragma once

#include <QPlainTextEdit>

/// Plain text only, with an input method. Tab moves the focus on; Enter (and the keypad's
/// Enter) presses the dialog's default button, while Ctrl+Enter or Shift+Enter starts a new
/// line, as in a multi-line box of a Windows dialog.
class CDialogTextEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit CDialogTextEdit(QWidget* parent = nullptr);

    /// Room for `lines` lines of text without scrolling: the box's least and preferred
    /// height (a dialog that grows gives it more).
    void SetVisibleLines(int lines);
    QSize sizeHint() const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
