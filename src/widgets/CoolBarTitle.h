// CCoolBarTitle: the title strip of the pane bar: docked, a gripper of two etched lines and a
// small close button; floating, the bar's caption with a close button.
#pragma once

#include <QWidget>

class QDockWidget;

class CCoolBarTitle : public QWidget {
    Q_OBJECT

  public:
    /// DockedAtSide: the bar sits at the left or right, the strip runs across its top.
    /// DockedInRow: the bar sits at the top or bottom, the strip runs down its left side.
    enum class Mode { DockedAtSide, DockedInRow, Floating };
    /// Thickness of the docked strip: a 5-pixel margin and the 12-pixel gripper.
    static constexpr int kStripThickness = 17;
    static constexpr int kButtonSize = 13;

    explicit CCoolBarTitle(QDockWidget* bar);

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode);
    /// The close button's square, in this widget's coordinates.
    QRect CloseButtonRect() const;
    bool IsCloseHovered() const { return m_bHover; }
    bool IsClosePressed() const { return m_bPressed; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void SetButtonState(bool hover, bool pressed);
    void PaintGripper(class QPainter& p) const;
    void PaintCaption(QPainter& p) const;
    void PaintCloseButton(QPainter& p) const;
    int FloatingHeight() const;

    QDockWidget* m_pBar;
    Mode m_mode = Mode::DockedAtSide;
    bool m_bHover = false;
    bool m_bPressed = false;
    bool m_bTracking = false;  // the left button went down on the close button
};
