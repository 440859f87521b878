// A text measurer with fixed extents and a small entry laid out with it, for the tests of
// what runs on the layout walk (hit test, selection repaint, pages).
#pragma once

#include <map>
#include <string>

#include "entry/EntryLayout.h"
#include "platform/Gbk.h"

namespace entry_test {

/// A one-byte character is 8 wide, a two-byte one 16; every character is 16 high unless
/// listed in `tall`. The label font is 13 high.
class FixedMeasurer : public IEntryTextMeasurer {
  public:
    TextExtent MeasureChar(std::string_view c) override {
        if (auto it = tall.find(std::string(c)); it != tall.end())
            return it->second;
        return {c.size() == 1 ? 8 : 16, 16};
    }
    TextExtent MeasureLabel(std::string_view) override { return {40, 13}; }

    std::map<std::string, TextExtent> tall;
};

/// Borders 20, indent 20, line space 20, paragraph space 10, no character space. At a page
/// width of 100 a line holds five one-byte or two two-byte characters, from x = 40.
inline EntryDisplaySettings SmallDisplay() {
    EntryDisplaySettings display;
    display.topBorder = 20;
    display.leftBorder = 20;
    display.rightBorder = 20;
    display.textIndent = 20;
    display.lineSpace = 20;
    display.paragraphSpace = 10;
    return display;
}

/// Pinyin "abcdefg" (bytes 0-6) and explanation 甲乙丙 (bytes 7-12). At width 100:
///   pinyin heading at y 20; a-e on the line y 73..89 at x 40, 48, ... 72; f, g on y 109..125;
///   explanation heading at y 135; 甲 乙 on y 188..204 at x 40, 56; 丙 on y 224..240.
inline IdiomRecord SmallRecord() {
    IdiomRecord record;
    record.pinyin = "abcdefg";
    record.explanation = gbk::Literal("甲乙丙");
    return record;
}

inline constexpr int kSmallWidth = 100;

}  // namespace entry_test
