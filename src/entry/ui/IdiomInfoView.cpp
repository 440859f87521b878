// The entry view: showing an entry, the drawing and measuring passes, the scroll sizes.
// (Mouse, keyboard and clipboard: IdiomInfoViewInput.cpp.)
#include "entry/ui/IdiomInfoView.h"

#include <QFile>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "entry/IdiomInfoDoc.h"
#include "entry/ui/EntryFonts.h"
#include "entry/ui/PageGeometry.h"
#include "library/IdiomLibrary.h"
#include "platform/Gbk.h"
#include "shell/AppSettings.h"

namespace {

const QColor kRuleColor(200, 200, 200);
const QColor kSelectedText(255, 255, 255);
const QColor kSelectedBack(0, 0, 255);
const QColor kHighlightText(255, 0, 0);
const QColor kHighlightBack(0, 0, 0);

QColor FromColorRef(COLORREF c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// True when the rows top..bottom (both included) and the columns left..right meet `area`.
bool Meets(const QRect& area, std::int64_t left, std::int64_t top, std::int64_t right,
           std::int64_t bottom) {
    return left <= area.right() && right >= area.left() && top <= area.bottom() &&
           bottom >= area.top();
}

// The drawing pass's painting: headings and characters as the walk places them, skipping
// what lies outside the exposed area.
class EntryPainter : public IEntryLayoutVisitor {
  public:
    EntryPainter(QPainter& painter, const QRect& exposed, bool overhang,
                 const CIdiomInfoDoc& document, const EntryDisplaySettings& display,
                 CEntryFontMetrics& text, CEntryFontMetrics& title, const QPixmap& bitmap)
        : m_painter(painter),
          m_document(document),
          m_fields(DisplayFields(document.GetFields())),
          m_text(text),
          m_title(title),
          m_bitmap(bitmap),
          m_textColor(FromColorRef(display.textColor)),
          m_titleColor(FromColorRef(display.titleColor)) {
        // Glyphs may reach a little beyond their cells (accents, overhangs).
        const int reach = overhang ? std::max(m_text.Height(), m_title.Height()) : 0;
        m_area = exposed.adjusted(-reach, -reach, reach, reach);
    }

    void Heading(const EntryHeading& h) override {
        const std::int64_t bitmapWidth = m_bitmap.isNull() ? 0 : m_bitmap.width();
        const std::int64_t bitmapHeight = m_bitmap.isNull() ? 0 : m_bitmap.height();
        const std::int64_t ruleY = h.top + bitmapHeight - 1;
        const std::int64_t bottom = std::max(h.top + bitmapHeight, h.labelY + m_title.Height());
        if (!Meets(m_area, h.left, std::min(ruleY, h.top), std::max(h.right, h.labelX), bottom))
            return;
        if (!m_bitmap.isNull())
            m_painter.drawPixmap(ClampToInt(h.left), ClampToInt(h.top), m_bitmap);
        // The rule ends just before the right limit, as a line to a point excludes it.
        const std::int64_t ruleLeft = std::max<std::int64_t>(h.left + bitmapWidth, m_area.left());
        const std::int64_t ruleRight = std::min<std::int64_t>(h.right - 1, m_area.right());
        if (ruleLeft <= ruleRight && Meets(m_area, ruleLeft, ruleY, ruleRight, ruleY)) {
            m_painter.setPen(QPen(kRuleColor, 1));
            m_painter.drawLine(ClampToInt(ruleLeft), ClampToInt(ruleY), ClampToInt(ruleRight),
                               ClampToInt(ruleY));
        }
        m_painter.setFont(m_title.Font());
        m_painter.setPen(m_titleColor);
        m_painter.drawText(ClampToInt(h.labelX), ClampToInt(h.labelY + m_title.Ascent()),
                           QString::fromStdString(gbk::ToUtf8(h.label)));
        m_bodyFontSet = false;
    }

    bool Character(const EntryCharCell& c) override {
        if (!Meets(m_area, c.x, c.y, c.x + c.cx - 1, c.y + c.cy - 1))
            return true;
        if (!m_bodyFontSet) {
            m_painter.setFont(m_text.Font());
            m_bodyFontSet = true;
        }
        const int index = ClampToInt(c.byteIndex);
        const QRect cell = CellRect(c);
        if (m_document.IsSelectedForDisplay(index)) {
            m_painter.fillRect(cell, kSelectedBack);
            m_painter.setPen(kSelectedText);
        } else if (m_document.IsHighlighted(index)) {
            m_painter.fillRect(cell, kHighlightBack);
            m_painter.setPen(kHighlightText);
        } else {
            m_painter.setPen(m_textColor);
        }
        const std::string_view bytes =
            std::string_view(*m_fields[static_cast<std::size_t>(c.field)])
                .substr(c.offset, c.length);
        m_painter.drawText(cell.x(), cell.y() + m_text.Ascent(), GbkCharText(bytes));
        return true;
    }

  private:
    QPainter& m_painter;
    const CIdiomInfoDoc& m_document;
    const std::array<const std::string*, 7> m_fields;
    CEntryFontMetrics& m_text;
    CEntryFontMetrics& m_title;
    const QPixmap& m_bitmap;
    const QColor m_textColor;
    const QColor m_titleColor;
    QRect m_area;
    bool m_bodyFontSet = false;
};

}  // namespace

CIdiomInfoView::CIdiomInfoView(CIdiomInfoDoc& document, const CAppSettings& settings,
                               const std::string& programFolder, QWidget* parent)
    : QAbstractScrollArea(parent), m_document(document), m_settings(settings) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    const QString bitmapPath =
        QFile::decodeName(QByteArray::fromStdString(programFolder + "image/Title.bmp"));
    m_hTitleBitmap.load(bitmapPath);  // a missing file leaves it null: nothing is drawn
    ApplySettings();
}

CIdiomInfoView::~CIdiomInfoView() = default;

void CIdiomInfoView::ShowEntry(const CIdiomLibrary& library, int position) {
    // A drag that was under way selected in the entry that is going: it ends here, so that
    // the next move cannot select in the new one from an anchor the user never set.
    m_bDragging = false;
    m_document.SetHighlights(nullptr);
    if (position < 0 || position >= library.GetCount()) {
        ClearEntry();
        return;
    }
    m_document.LoadEntry(library, position);  // a failed read has shown its message
    // A new idiom starts at the top, measured from an empty page.
    m_nTotalHeight = 0;
    verticalScrollBar()->setValue(0);
    SetScrollSizes(MeasureEntry().height());
    viewport()->update();
}

void CIdiomInfoView::SetHighlights(std::shared_ptr<const HitList> hits) {
    m_document.SetHighlights(std::move(hits));
    viewport()->update();
}

void CIdiomInfoView::ApplySettings() {
    m_display = EntryDisplaySettings::From(m_settings);
    const QFont text = MakeEntryFont(m_display.textFontName, m_display.textFontSize);
    const QFont title = MakeEntryFont(m_display.titleFontName, m_display.titleFontSize);
    // A font that stays the same keeps the widths measured so far.
    if (!m_textMetrics || m_textMetrics->Font() != text)
        m_textMetrics = std::make_unique<CEntryFontMetrics>(text);
    if (!m_titleMetrics || m_titleMetrics->Font() != title)
        m_titleMetrics = std::make_unique<CEntryFontMetrics>(title);
    viewport()->update();
}

void CIdiomInfoView::ClearEntry() {
    m_bDragging = false;
    m_document.Clear();
    verticalScrollBar()->setValue(0);
    SetScrollSizes(0);
    viewport()->update();
}

CIdiomInfoDoc& CIdiomInfoView::GetDocument() {
    return m_document;
}

QSize CIdiomInfoView::MeasureEntry() {
    IEntryLayoutVisitor nothing;
    return {viewport()->width(), ClampToInt(WalkLayout(nothing, EntryHeightRule::Grow).height)};
}

QSize CIdiomInfoView::GetTotalSize() const {
    return {viewport()->width(), ClampToInt(m_nTotalHeight)};
}

EntryLayoutResult CIdiomInfoView::WalkLayout(IEntryLayoutVisitor& visitor, EntryHeightRule rule,
                                             int width) {
    CEntryTextMeasurer measurer(*m_textMetrics, *m_titleMetrics);
    return LayoutEntry(m_document.GetFields(), m_display, width < 0 ? viewport()->width() : width,
                       m_nTotalHeight, rule, measurer, visitor);
}

std::int64_t CIdiomInfoView::DrawEntry(QPainter& painter, const QRect& exposed, int width,
                                       DrawArea area) {
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    EntryPainter entryPainter(painter, exposed, area == DrawArea::Overhang, m_document, m_display,
                              *m_textMetrics, *m_titleMetrics, m_hTitleBitmap);
    const std::int64_t height =
        WalkLayout(entryPainter, EntryHeightRule::GrowAndShrink, width).height;
    painter.restore();
    return height;
}

std::int64_t CIdiomInfoView::MeasureCalls() const {
    return m_textMetrics->MeasureCalls() + m_titleMetrics->MeasureCalls();
}

void CIdiomInfoView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    const int scroll = verticalScrollBar()->value();
    painter.translate(0, -scroll);
    const std::int64_t height = DrawEntry(painter, event->rect().translated(0, scroll));
    if (height != m_nTotalHeight) {
        m_nTotalHeight = height;
        ScheduleScrollUpdate();
    }
}

void CIdiomInfoView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    SetScrollSizes(m_nTotalHeight);
}

void CIdiomInfoView::SetScrollSizes(std::int64_t height) {
    m_nTotalHeight = height;
    const int total = ClampToInt(std::max<std::int64_t>(height, 0));
    const int page = std::max(1, viewport()->height());
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(page);
    // The page step is the visible height, so that the slider shows the visible share of
    // the page; the line step keeps the framework's default, a hundredth of the page height.
    bar->setSingleStep(std::max(1, total / 100));
    bar->setRange(0, std::max(0, total - page));
}

void CIdiomInfoView::ScheduleScrollUpdate() {
    if (m_bScrollUpdatePending)
        return;
    m_bScrollUpdatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bScrollUpdatePending = false;
            SetScrollSizes(m_nTotalHeight);
        },
        Qt::QueuedConnection);
}
