// CCoolTabCtrl: a self-drawn tab control whose pages are ordinary child widgets, one visible
// at a time; each tab has a caption and an optional 16 x 16 icon.
#pragma once

#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QFontMetrics;

class CCoolTabCtrl : public QWidget {
    Q_OBJECT

  public:
    /// Placement bits of the style: with kTabsAtBottom set the tabs are at the bottom,
    /// otherwise on top.
    static constexpr unsigned kTabsOnTop = 0x1;
    static constexpr unsigned kTabsAtBottom = 0x2;
    /// Height of the tab strip, in pixels.
    static constexpr int kStripHeight = 23;

    explicit CCoolTabCtrl(QWidget* parent = nullptr, unsigned style = kTabsAtBottom);

    /// Appends a tab and returns its index. The page becomes a child of the control and is
    /// placed in the page rectangle; it is shown only while its tab is current. When no tab is
    /// current yet, the new one becomes current. A null page gives a tab that can never become
    /// current.
    int AddPage(QWidget* page, const QString& caption, const QIcon& icon = QIcon());
    /// Makes the tab current: shows its page, hides the previous one, repaints. Nothing
    /// happens for an index out of range, the current index or a tab without a page.
    void SetActivePage(int index);
    /// The current tab, -1 when none is.
    int GetActivePage() const { return m_nCurTab; }
    int GetPageCount() const { return static_cast<int>(m_items.size()); }
    /// The page of the tab; null for an index out of range or a tab without a page.
    QWidget* GetPage(int index) const;
    QString GetCaption(int index) const;
    /// Lays out the tab rectangles and moves every page to the page rectangle.
    void UpdateWindow();
    /// Lays out, makes the current tab (the first when none is) current and repaints.
    void Refresh();

    bool TabsAtBottom() const { return m_nPlacement == kTabsAtBottom; }
    /// The area framed around the pages.
    QRect PageArea() const;
    /// Where every page sits: the page area less the frame.
    QRect PageRect() const;
    /// The band the tabs are laid out in.
    QRect TabStripRect() const;
    /// The tab's rectangle as last laid out (empty for an index out of range); the tab
    /// answers clicks inside it and draws its right edge on the column just past it.
    QRect GetTabRect(int index) const;
    /// The first tab whose rectangle holds the point, -1 when none does.
    int TabAt(QPoint point) const;
    const QFont& TabFont() const { return m_font; }

    /// The caption as drawn in a box `width` pixels wide: while it is wider, its last
    /// character goes, at most ten times; when any went, one more goes and "..." is added.
    static QString FitCaption(const QString& caption, const QFontMetrics& metrics, int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void activePageChanged(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    struct Item {
        QPointer<QWidget> page;
        QString caption;
        QIcon icon;
        QRect rect;
    };

    int NaturalTabWidth(const Item& item) const;
    void DrawTab(class QPainter& painter, const Item& item, bool current) const;

    unsigned m_nPlacement;
    int m_nFrameStyle = 2;  // 2: double 3-D frame around the page area, 1: single
    int m_nCurTab = -1;
    QFont m_font;
    std::vector<Item> m_items;
};
