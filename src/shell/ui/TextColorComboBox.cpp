// The colour combo box of the options sheet.
#include "shell/ui/TextColorComboBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "shell/OptionLists.h"

namespace {

// The "其它..." item stores nothing under this role, and DrawItem relies on its invalid QVariant to
// draw the text instead of a swatch.
constexpr int kColorRole = Qt::UserRole;

QColor ToQColor(COLORREF c) {
    // COLORREF keeps red in the low byte, then green and blue; the top byte is ignored. For
    // example, 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// Draws an item into `rect`: the swatch of its colour, or the text "其它...".
void DrawItem(QPainter& painter, const QRect& rect, const QVariant& color, bool selected,
              const QFont& font) {
    // Saving and restoring keeps the pen, brush and font set here out of the painter of the
    // delegate or of paintEvent.
    painter.save();
    if (color.isValid()) {
        painter.setPen(Qt::black);
        painter.setBrush(ToQColor(color.toUInt()));
        painter.drawRect(rect.adjusted(5, 2, -6, -3));
    } else {
        painter.setFont(font);
        painter.setPen(selected ? QColor(Qt::white) : QColor(255, 0, 0));
        painter.drawText(rect.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         CTextColorComboBox::OtherText());
    }
    painter.restore();
}

// The drop-down's items: highlight or window background, the focus frame, then the item.
class ColorItemDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        // The background goes down first so the swatch and its black frame sit on top of the
        // highlight.
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight
                                                                      : QPalette::Base));
        DrawItem(*painter, option.rect, index.data(kColorRole), selected, option.font);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // Ten average characters wide, and the font height plus 6 pixels, which leaves room for
        // the swatch's 2 and 3 pixel insets.
        return {option.fontMetrics.averageCharWidth() * 10, option.fontMetrics.height() + 6};
    }
};

}  // namespace

CTextColorComboBox::CTextColorComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new ColorItemDelegate(this));
    setMinimumWidth(fontMetrics().averageCharWidth() * 12);
}

const QString& CTextColorComboBox::OtherText() {
    static const QString text = QStringLiteral("其它...");
    return text;
}

void CTextColorComboBox::SetColorList(COLORREF current) {
    // Clearing also drops any colour that SelectColor inserted at the top earlier.
    clear();
    for (COLORREF color : options::TextColors())
        addItem(QString(), QVariant::fromValue<uint>(color));
    // Because this item has no colour, ColorAt on it returns 0, the value of an empty QVariant.
    // That is why CurrentColor means nothing here.
    addItem(OtherText());  // carries no colour
    SelectColor(current);
}

void CTextColorComboBox::SelectColor(COLORREF color) {
    // Stopping before the last item keeps colour 0 from matching "其它...", whose missing data also
    // reads as 0.
    for (int i = 0; i + 1 < count(); ++i) {
        if (ColorAt(i) == color) {
            setCurrentIndex(i);
            return;
        }
    }
    // "其它..." stays last, so IsOtherItem still holds. Each colour that is not found adds one more
    // item at the top.
    insertItem(0, QString(), QVariant::fromValue<uint>(color));
    setCurrentIndex(0);
}

COLORREF CTextColorComboBox::ColorAt(int index) const {
    return itemData(index, kColorRole).toUInt();
}

void CTextColorComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // With text and icon cleared, the style draws only the frame and the arrow; the edit field is
    // painted by DrawItem below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The closed box always draws the item unselected, so "其它..." appears there in red.
    DrawItem(painter, field, itemData(currentIndex(), kColorRole), false, font());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = field;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
