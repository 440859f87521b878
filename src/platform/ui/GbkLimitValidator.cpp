// The GBK byte limit of line edits.
#include "platform/ui/GbkLimitValidator.h"

#include <algorithm>

#include "platform/ui/GbkQString.h"

namespace {

std::size_t CharBytes(char32_t c) {
    if (c < 0x80)
        return 1;
    const std::optional<std::string> gbk = ui::ToGbk(QString::fromUcs4(&c, 1));
    return gbk ? gbk->size() : 2;
}

// The character starting at `i` and the position after it (a surrogate pair is one).
char32_t NextCodePoint(QStringView text, qsizetype& i) {
    const QChar first = text[i++];
    if (first.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[i++]);
    return first.unicode();
}

// The longest start of `text` made of whole characters (never half a surrogate pair) whose
// GBK length is at most `room`.
QStringView FittingStart(QStringView text, std::size_t room) {
    std::size_t used = 0;
    qsizetype end = 0;
    for (qsizetype i = 0; i < text.size();) {
        used += CharBytes(NextCodePoint(text, i));
        if (used > room)
            break;
        end = i;
    }
    return text.first(end);
}

}  // namespace

std::size_t GbkByteCount(QStringView text) {
    std::size_t bytes = 0;
    for (qsizetype i = 0; i < text.size();)
        bytes += CharBytes(NextCodePoint(text, i));
    return bytes;
}

CGbkLimitValidator::CGbkLimitValidator(std::size_t maxBytes, QObject* parent)
    : QValidator(parent), m_nMaxBytes(maxBytes) {}

QValidator::State CGbkLimitValidator::validate(QString& input, int& pos) const {
    if (GbkByteCount(input) > m_nMaxBytes) {
        // What was inserted lies between the part in front of it and the part behind it,
        // both unchanged since the text was last accepted.
        const qsizetype maxCommon = std::min(input.size(), m_last.size());
        qsizetype front = 0;
        while (front < maxCommon && front < pos && input[front] == m_last[front])
            ++front;
        qsizetype back = 0;
        while (back < maxCommon - front &&
               input[input.size() - 1 - back] == m_last[m_last.size() - 1 - back])
            ++back;
        // Never split a surrogate pair at either edge.
        if (front > 0 && input[front - 1].isHighSurrogate())
            --front;
        if (back > 0 && input[input.size() - back].isLowSurrogate())
            --back;
        const QStringView head = QStringView(input).first(front);
        const QStringView tail = QStringView(input).last(back);
        const std::size_t kept = GbkByteCount(head) + GbkByteCount(tail);
        if (kept > m_nMaxBytes)
            return Invalid;  // it does not fit even without the insertion
        const QStringView inserted = QStringView(input).sliced(front, input.size() - front - back);
        const QStringView fitting = FittingStart(inserted, m_nMaxBytes - kept);
        if (fitting.isEmpty())
            return Invalid;  // the line edit keeps the text it had
        input = head.toString() + fitting.toString() + tail.toString();
        pos = static_cast<int>(front + fitting.size());
    }
    m_last = input;
    return Acceptable;
}
