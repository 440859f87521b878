// The layout walk of the entry view: where each section heading and each character of an
// entry goes and how tall the page is. Drawing, measuring, hit testing and the selection
// repaint all run this one walk, so they always agree on where a character is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "entry/EntryDisplaySettings.h"
#include "library/LibraryFormat.h"

/// The width and height of a text in logical units.
struct TextExtent {
    std::int64_t cx = 0;
    std::int64_t cy = 0;
};

/// Measures text in the fonts of one pass (the body font and the label font).
class IEntryTextMeasurer {
  public:
    virtual ~IEntryTextMeasurer() = default;
    /// The extent of one character in the body font. `gbkChar` is one byte below 0x81, two
    /// bytes starting with a lead byte (0x81 and above), or a lone lead byte that ends a
    /// malformed field.
    virtual TextExtent MeasureChar(std::string_view gbkChar) = 0;
    /// The extent of the GBK text `gbkText` in the label font.
    virtual TextExtent MeasureLabel(std::string_view gbkText) = 0;
};

/// A section heading: a band that starts at `top`; the heading bitmap goes at (left, top),
/// the rule runs on to `right`, the label text is drawn with its top-left corner at
/// (labelX, labelY).
struct EntryHeading {
    int field = 0;           ///< the field's place in the display order, 0 (pinyin) to 6
    std::string_view label;  ///< GBK: 拼音, 解释, 例句, ...
    std::int64_t top = 0;
    std::int64_t left = 0;   ///< the left border
    std::int64_t right = 0;  ///< the right limit of text: width - right border
    std::int64_t labelX = 0;
    std::int64_t labelY = 0;
};

/// One placed character: its bytes and its cell (x, y) to (x + cx, y + cy).
struct EntryCharCell {
    int field = 0;               ///< the field's place in the display order
    std::size_t offset = 0;      ///< its first byte within the field
    std::size_t length = 0;      ///< 1 or 2 bytes
    std::int64_t byteIndex = 0;  ///< its first byte in the entry's byte index space
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t cx = 0;
    std::int64_t cy = 0;
};

/// Receives the walk's placements in reading order.
class IEntryLayoutVisitor {
  public:
    virtual ~IEntryLayoutVisitor() = default;
    virtual void Heading(const EntryHeading&) {}
    /// Returns false to end the walk at this character (a hit test that found its answer).
    virtual bool Character(const EntryCharCell&) { return true; }
};

/// What a pass does to the page height H.
enum class EntryHeightRule {
    Keep,           ///< hit testing and the selection repaint: H is not touched
    Grow,           ///< the measuring pass: H grows with the text and never shrinks
    GrowAndShrink,  ///< the drawing pass: H grows, then ends at the last line's bottom + 20
};

struct EntryLayoutResult {
    std::int64_t height = 0;     ///< H after the walk
    std::int64_t byteCount = 0;  ///< the byte index after the last character walked
    bool stopped = false;        ///< the visitor ended the walk early
};

/// Space kept below the last line of text, in logical units.
inline constexpr std::int64_t kEntryBottomMargin = 20;
/// Where a section's label sits inside its heading band, from (left border, band top).
inline constexpr std::int64_t kLabelOffsetX = 5;
inline constexpr std::int64_t kLabelOffsetY = 2;

/// Lays out the non-empty fields of `record` in display order, each under a heading, for a
/// page `width` logical units wide, reporting every heading and every character to
/// `visitor`. `height` is the page height when the pass starts; `rule` says how the pass
/// changes it. Characters are stepped the GBK way (a byte below 0x81 is one character, any
/// other starts a two-byte one; a lead byte that ends a field is a character of its own, so
/// the byte indices of the following fields stay right). CR, LF and every other byte are
/// ordinary one-byte characters. Lines break before a character that would pass the right
/// limit, so a character wider than the line still gets a line of its own. Every body
/// character is measured once, plus the label font once.
EntryLayoutResult LayoutEntry(const IdiomRecord& record, const EntryDisplaySettings& display,
                              int width, std::int64_t height, EntryHeightRule rule,
                              IEntryTextMeasurer& measurer, IEntryLayoutVisitor& visitor);
