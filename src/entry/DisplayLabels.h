// The headings of the seven entry fields, in the display order the entry views, the
// selected text and the exports share.
#pragma once

#include <array>
#include <string>

/// GBK labels 拼音, 解释, 例句, 出处, 近义词, 反义词, 也作, matching DisplayFields().
const std::array<std::string, 7>& DisplayLabels();
