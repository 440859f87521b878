// CCoolTabCtrl: tab layout, page switching and the tabs' 3-D drawing.
#include "widgets/CoolTabCtrl.h"

#include "widgets/Draw3dRect.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kFrameShadow(64, 64, 64);

// Lines are filled one pixel wide so that they stay on whole pixels at any scale factor.
// Both ends are included.
void HLine(QPainter& p, int x0, int x1, int y, const QColor& c) {
    if (x1 < x0)
        std::swap(x0, x1);
    p.fillRect(QRect(x0, y, x1 - x0 + 1, 1), c);
}

void VLine(QPainter& p, int x, int y0, int y1, const QColor& c) {
    if (y1 < y0)
        std::swap(y0, y1);
    p.fillRect(QRect(x, y0, 1, y1 - y0 + 1), c);
}

QString DropLastCharacter(QString text) {
    if (text.size() >= 2 && text.back().isLowSurrogate() &&
        text.at(text.size() - 2).isHighSurrogate())
        text.chop(2);
    else
        text.chop(1);
    return text;
}

}  // namespace

CCoolTabCtrl::CCoolTabCtrl(QWidget* parent, unsigned style) : QWidget(parent) {
    // The bottom placement wins when both bits are set.
    m_nPlacement = (style & kTabsAtBottom) ? kTabsAtBottom : kTabsOnTop;
    // The tabs' own font; it is not made the widget's font, which would pass on to the pages.
    m_font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                        QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    m_font.setPixelSize(12);
    m_font.setWeight(QFont::Normal);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int CCoolTabCtrl::AddPage(QWidget* page, const QString& caption, const QIcon& icon) {
    m_items.push_back(Item{page, caption, icon, QRect()});
    const int index = GetPageCount() - 1;
    if (page) {
        if (page->parentWidget() != this)
            page->setParent(this);
        page->setGeometry(PageRect());
        page->hide();
    }
    UpdateWindow();
    if (m_nCurTab < 0)
        SetActivePage(index);
    update();
    return index;
}

QWidget* CCoolTabCtrl::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].page;
}

QString CCoolTabCtrl::GetCaption(int index) const {
    if (index < 0 || index >= GetPageCount())
        return QString();
    return m_items[static_cast<size_t>(index)].caption;
}

void CCoolTabCtrl::SetActivePage(int index) {
    // A tab that cannot show a page is refused before anything changes, so the current
    // page never disappears behind a tab that stays current.
    if (index == m_nCurTab || !GetPage(index))
        return;
    if (QWidget* old = GetPage(m_nCurTab))
        old->hide();
    m_nCurTab = index;
    QWidget* page = GetPage(index);
    page->setGeometry(PageRect());
    page->show();
    update();
    emit activePageChanged(index);
}

void CCoolTabCtrl::Refresh() {
    UpdateWindow();
    SetActivePage(m_nCurTab < 0 ? 0 : m_nCurTab);
    update();
}

QRect CCoolTabCtrl::PageArea() const {
    const int w = width(), h = height();
    if (TabsAtBottom())
        return QRect(2, 2, w - 4, h - 2 - kStripHeight);
    return QRect(2, kStripHeight, w - 4, h - 2 - kStripHeight);
}

QRect CCoolTabCtrl::PageRect() const {
    const int inset = m_nFrameStyle + 1;
    return PageArea().adjusted(inset, inset, -inset, -inset);
}

QRect CCoolTabCtrl::TabStripRect() const {
    const int w = width(), h = height();
    if (TabsAtBottom())
        return QRect(6, h - kStripHeight, w - 12, kStripHeight - 1);
    return QRect(2, 0, w - 8, kStripHeight);
}

QRect CCoolTabCtrl::GetTabRect(int index) const {
    if (index < 0 || index >= GetPageCount())
        return QRect();
    return m_items[static_cast<size_t>(index)].rect;
}

int CCoolTabCtrl::TabAt(QPoint point) const {
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_items[static_cast<size_t>(i)].rect.contains(point))
            return i;
    }
    return -1;
}

int CCoolTabCtrl::NaturalTabWidth(const Item& item) const {
    const int text = QFontMetrics(m_font).horizontalAdvance(item.caption);
    return text + 27 - (item.icon.isNull() ? 18 : 0);
}

void CCoolTabCtrl::UpdateWindow() {
    if (m_items.empty())
        return;
    const QRect strip = TabStripRect();
    const QRect page = PageRect();
    int x = strip.x();
    int total = 0;
    for (Item& item : m_items) {
        const int natural = NaturalTabWidth(item);
        // The tab covers x .. x + natural - 1; its right edge line is drawn on that last column.
        item.rect = QRect(x, strip.y(), natural - 1, strip.height());
        x += natural;
        total += natural;
        if (item.page)
            item.page->setGeometry(page);
    }
    if (total <= strip.width())
        return;
    // Too wide for the strip: tabs wider than an equal share are cut down to it.
    const int share = strip.width() / GetPageCount();
    x = strip.x();
    for (Item& item : m_items) {
        const int w = std::min(NaturalTabWidth(item), share);
        item.rect = QRect(x, strip.y(), w, strip.height());
        x += w + 1;
    }
}

QString CCoolTabCtrl::FitCaption(const QString& caption, const QFontMetrics& metrics, int width) {
    QString text = caption;
    int dropped = 0;
    while (dropped < 10 && !text.isEmpty() && metrics.horizontalAdvance(text) > width) {
        text = DropLastCharacter(text);
        ++dropped;
    }
    if (dropped == 0)
        return text;
    return DropLastCharacter(text) + QStringLiteral("...");
}

void CCoolTabCtrl::DrawTab(QPainter& p, const Item& item, bool current) const {
    const QColor face = palette().color(QPalette::Button);
    const QColor shadow = palette().color(QPalette::Dark);
    int l = item.rect.x(), t = item.rect.y();
    int r = l + item.rect.width(), b = t + item.rect.height();

    if (TabsAtBottom()) {
        if (current) {
            // The current tab reaches up into the page frame, joining the page.
            p.fillRect(QRect(l, t - 2, r - l, b - t + 2), face);
            t -= 1;
        } else {
            b -= 1;
        }
        p.fillRect(QRect(l, t, r - l, b - t), face);
        VLine(p, l, t, b - 2, kWhite);
        p.fillRect(QRect(l + 1, b - 2, 1, 1), shadow);
        HLine(p, l + 1, r - 2, b - 1, shadow);
        p.fillRect(QRect(r - 2, b - 2, 1, 1), shadow);
        VLine(p, r - 1, b - 2, t, shadow);
        HLine(p, l + 2, r - 3, b, kBlack);
        p.fillRect(QRect(r - 2, b, 1, 1), kBlack);
        p.fillRect(QRect(r - 1, b - 1, 1, 1), kBlack);
        VLine(p, r, t, b - 2, kBlack);
    } else {
        if (current)
            p.fillRect(QRect(l, t, r - l, b - t + 1), face);
        else
            p.fillRect(QRect(l, t + 2, r - l, b - t - 2), face);
        VLine(p, l, b, t + 3, kWhite);
        p.fillRect(QRect(l, t + 2, 1, 1), kWhite);
        p.fillRect(QRect(l + 1, t + 1, 1, 1), kWhite);
        HLine(p, l + 2, r - 1, t, kWhite);
        VLine(p, r - 1, t, b - 1, shadow);
        VLine(p, r, t + 1, b - 1, kBlack);
    }

    QRect box(QPoint(l + 5, t), QPoint(r - 2 - 1, b - 1));
    if (box.width() > 18 && !item.icon.isNull()) {
        item.icon.paint(&p, QRect(box.left(), box.top() + 3, 16, 16));
        box.setLeft(box.left() + 18);
    }
    if (!item.caption.isEmpty()) {
        box.setTop(box.top() + 5);
        const QFontMetrics metrics(m_font);
        const QString text = FitCaption(item.caption, metrics, box.width());
        p.setPen(palette().color(QPalette::ButtonText));
        // The glyphs' em box starts at the box's top, as with a font whose cell is its pixel
        // size; fonts with tall ascents (the CJK faces here) would otherwise sit too low.
        p.save();
        p.setClipRect(box);
        p.drawText(QPoint(box.left(), box.top() + m_font.pixelSize() - 1), text);
        p.restore();
    }
}

void CCoolTabCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setFont(m_font);
    const QRect area = PageArea();
    Draw3dRect(p, area, kWhite, kFrameShadow);
    if (m_nFrameStyle == 2)
        Draw3dRect(p, area.adjusted(1, 1, -1, -1), palette().color(QPalette::Button),
                   palette().color(QPalette::Dark));
    for (int i = 0; i < GetPageCount(); ++i)
        DrawTab(p, m_items[static_cast<size_t>(i)], i == m_nCurTab);
}

void CCoolTabCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateWindow();
    update();
}

void CCoolTabCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int index = TabAt(event->position().toPoint());
        if (index >= 0) {
            SetActivePage(index);
            update();
        }
    }
    QWidget::mousePressEvent(event);
}

QSize CCoolTabCtrl::sizeHint() const {
    return QSize(200, 200);
}

QSize CCoolTabCtrl::minimumSizeHint() const {
    return QSize(24, kStripHeight + 9);
}
