// The GBK headings of the seven entry fields.
#include "entry/DisplayLabels.h"

#include "platform/Gbk.h"

const std::array<std::string, 7>& DisplayLabels() {
    static const std::array<std::string, 7> labels = {
        gbk::Literal("拼音"),   gbk::Literal("解释"),   gbk::Literal("例句"), gbk::Literal("出处"),
        gbk::Literal("近义词"), gbk::Literal("反义词"), gbk::Literal("也作"),
    };
    return labels;
}
