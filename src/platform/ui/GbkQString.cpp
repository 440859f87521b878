// Conversion between GBK byte strings and QString, through UTF-8.
#include "platform/ui/GbkQString.h"

#include "platform/Gbk.h"

namespace ui {

QString FromGbk(std::string_view gbkText) {
    const std::string utf8 = gbk::ToUtf8(gbkText);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::optional<std::string> ToGbk(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return gbk::FromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace ui
