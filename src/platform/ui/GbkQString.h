// The edge between the program's GBK texts and the Unicode strings that Qt shows and edits.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace ui {

/// A GBK text for showing; bytes that form no GBK character show as U+FFFD.
QString FromGbk(std::string_view gbkText);

/// The GBK form of a typed or pasted text, or nothing when it holds a character that GBK
/// cannot represent (an emoji, a rare character outside GBK): such text must be refused.
std::optional<std::string> ToGbk(const QString& text);

}  // namespace ui
