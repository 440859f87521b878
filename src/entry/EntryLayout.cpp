// The layout walk of the entry view.
#include "entry/EntryLayout.h"

#include <string>

#include "entry/DisplayLabels.h"
#include "platform/Gbk.h"

namespace {

// The label font's line height is taken from this text, measured but never drawn.
const std::string& LabelProbe() {
    static const std::string probe = gbk::Literal("[拼音]");
    return probe;
}

}  // namespace

EntryLayoutResult LayoutEntry(const IdiomRecord& record, const EntryDisplaySettings& display,
                              int width, std::int64_t height, EntryHeightRule rule,
                              IEntryTextMeasurer& measurer, IEntryLayoutVisitor& visitor) {
    // Coordinates are 64-bit: spacing comes unchecked from the settings and an entry may be
    // long, so 32-bit sums could overflow.
    const std::int64_t left = display.leftBorder;
    const std::int64_t lineStart = left + display.textIndent;
    const std::int64_t right = std::int64_t{width} - display.rightBorder;
    const std::int64_t lineSpace = display.lineSpace;

    EntryLayoutResult result;
    result.height = height;
    auto grow = [&](std::int64_t bottom) {
        if (rule != EntryHeightRule::Keep && bottom > result.height - kEntryBottomMargin)
            result.height = bottom + kEntryBottomMargin;
    };

    std::int64_t y = display.topBorder;
    std::int64_t k = 0;
    std::int64_t lastCy = 0;
    const std::int64_t labelHeight = measurer.MeasureLabel(LabelProbe()).cy;

    const auto fields = DisplayFields(record);
    for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
        const std::string& field = *fields[static_cast<std::size_t>(f)];
        if (field.empty())
            continue;
        const bool pinyin = f == 0;
        // Every section but pinyin's is preceded by the paragraph space and the height of
        // the last character so far (0 when nothing came before).
        if (!pinyin)
            y += lastCy + display.paragraphSpace;
        visitor.Heading({f, DisplayLabels()[static_cast<std::size_t>(f)], y, left, right,
                         left + kLabelOffsetX, y + kLabelOffsetY});
        y += labelHeight + 2 * lineSpace;
        std::int64_t x = lineStart;
        if (!pinyin)
            grow(y + lastCy);

        for (std::size_t j = 0; j < field.size();) {
            const std::size_t next = gbk::NextChar(field, j);
            const std::size_t length = next - j;
            const TextExtent extent =
                measurer.MeasureChar(std::string_view(field).substr(j, length));
            lastCy = extent.cy;
            if (x + extent.cx > right) {
                x = lineStart;
                y += lineSpace + extent.cy;
                grow(y + extent.cy);
            }
            if (!visitor.Character({f, j, length, k, x, y, extent.cx, extent.cy})) {
                result.byteCount = k;
                result.stopped = true;
                return result;
            }
            k += static_cast<std::int64_t>(length);
            x += extent.cx + display.charSpace;
            j = next;
        }
    }

    if (rule == EntryHeightRule::GrowAndShrink && y + lastCy + kEntryBottomMargin < result.height)
        result.height = y + lastCy + kEntryBottomMargin;
    result.byteCount = k;
    return result;
}
