// CSizingControlBar: a bar docked in the main window's dock areas, resizable by its edges,
// floatable, that remembers its size for each way it can sit (in a row across the top or
// bottom, in a column at the left or right, floating).
#pragma once

#include <QDockWidget>

class QMainWindow;

class CSizingControlBar : public QDockWidget {
    Q_OBJECT

  public:
    /// How the bar sits: docked at the top or bottom (a horizontal row), docked at the left
    /// or right (a vertical row), or floating in a window of its own.
    enum class Placement { Horizontal, Vertical, Floating };

    explicit CSizingControlBar(const QString& caption, QWidget* parent = nullptr);

    Placement GetPlacement() const;
    /// The size the bar takes when it next sits that way: the last size it had there, 200 x 200
    /// until then. Docked, only the thickness across the row is used (the height of a
    /// horizontal row, the width of a vertical one); the dock area decides the length.
    QSize GetRememberedSize(Placement placement) const;
    /// The smallest size the bar may take that way: 33 x 32 docked, 37 x 32 floating.
    static QSize GetMinimumSize(Placement placement);

  signals:
    /// The bar now sits another way (docked on another side, floated or docked again).
    void placementChanged(CSizingControlBar::Placement placement);

  protected:
    /// The main window whose dock areas hold the bar; null while it has none.
    QMainWindow* Frame() const;
    void resizeEvent(QResizeEvent* event) override;
    /// A close request leaves a docked bar as it is; a floating bar's window closes as any
    /// window does (hiding the bar), so that it never holds up the end of a session.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void OnPlacementMaybeChanged();
    void ApplyRememberedSize();
    QSize& Remembered(Placement placement);

    QSize m_szHorz{200, 200};
    QSize m_szVert{200, 200};
    QSize m_szFloat{200, 200};
    // The placement whose size resize events record; another placement seen in a resize event
    // is a move under way, which must not overwrite what the new placement remembers.
    Placement m_placed = Placement::Floating;
    bool m_bApplyPending = false;
};
