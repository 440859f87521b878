// CSearchEdit: the query box of the query bar, where the user types an idiom, its pinyin or
// any text to look up.
#pragma once

#include <QLineEdit>

/// A line edit that asks for a query when Enter is released in it. The Enter that commits an
/// input method's composition runs nothing, and holding Enter runs the query once. Esc clears
/// the box; the first click into the box selects its whole text.
class CSearchEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit CSearchEdit(QWidget* parent = nullptr);

  signals:
    /// Enter was released: run the query on the box's text.
    void queryRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool m_bComposing = false;     ///< an input method holds uncommitted text
    bool m_bEnterDown = false;     ///< this box saw Enter go down outside a composition
    bool m_bClickFocused = false;  ///< the focus came with a click not yet handled
};
