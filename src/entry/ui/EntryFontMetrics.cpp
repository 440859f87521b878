// Measuring entry text with Qt, one character width per font and character.
#include "entry/ui/EntryFontMetrics.h"

#include "platform/Gbk.h"

namespace {

// One key per character: a single byte keeps its value (0x00 to 0xFF, a lone lead byte
// included); a two-byte character is lead * 256 + trail, which is at least 0x8100.
std::uint16_t CharKey(std::string_view gbkChar) {
    const auto first = static_cast<unsigned char>(gbkChar[0]);
    if (gbkChar.size() == 1)
        return first;
    return static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(gbkChar[1]));
}

}  // namespace

const QString& GbkCharText(std::string_view gbkChar) {
    static QHash<std::uint16_t, QString> texts;
    if (gbkChar.empty()) {
        static const QString none;
        return none;
    }
    const std::uint16_t key = CharKey(gbkChar);
    auto it = texts.find(key);
    if (it == texts.end()) {
        const auto first = static_cast<unsigned char>(gbkChar[0]);
        const bool control = gbkChar.size() == 1 && (first < 0x20 || first == 0x7F);
        QString text = control ? QStringLiteral(" ") : QString::fromStdString(gbk::ToUtf8(gbkChar));
        if (text.isEmpty())
            text = QString(QChar::ReplacementCharacter);
        it = texts.insert(key, text);
    }
    return *it;
}

CEntryFontMetrics::CEntryFontMetrics(const QFont& font) : m_font(font), m_metrics(font) {}

TextExtent CEntryFontMetrics::MeasureChar(std::string_view gbkChar) {
    const std::uint16_t key = CharKey(gbkChar);
    auto it = m_widths.find(key);
    if (it == m_widths.end()) {
        ++m_nMeasureCalls;
        it = m_widths.insert(key, m_metrics.horizontalAdvance(GbkCharText(gbkChar)));
    }
    return {*it, m_metrics.height()};
}

TextExtent CEntryFontMetrics::MeasureText(std::string_view gbkText) {
    const QByteArray key(gbkText.data(), static_cast<qsizetype>(gbkText.size()));
    auto it = m_textWidths.find(key);
    if (it == m_textWidths.end()) {
        ++m_nMeasureCalls;
        const QString text = QString::fromStdString(gbk::ToUtf8(gbkText));
        it = m_textWidths.insert(key, m_metrics.horizontalAdvance(text));
    }
    return {*it, m_metrics.height()};
}
