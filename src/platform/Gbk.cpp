#include "platform/Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace gbk {

int CompareBytes(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

namespace {

// Value of the character at `i` and the position after it, under code page 936.
unsigned CharValue(std::string_view text, std::size_t& i) {
    const auto first = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(first) && i + 1 < text.size()) {
        const auto second = static_cast<unsigned char>(text[i + 1]);
        i += 2;
        return first * 256u + second;
    }
    if (IsLeadByte(first)) {  // a lead byte before the end counts as the end
        i = text.size();
        return 0;
    }
    i += 1;
    return first;
}

}  // namespace

int CompareCp936(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (true) {
        const unsigned va = i < a.size() ? CharValue(a, i) : 0;
        const unsigned vb = j < b.size() ? CharValue(b, j) : 0;
        if (va != vb)
            return va < vb ? -1 : 1;
        if (va == 0)
            return 0;
    }
}

std::size_t Find(std::string_view haystack, std::string_view needle, std::size_t from) {
    if (needle.empty())
        return std::string_view::npos;
    // The library's byte search finds candidates; a candidate counts only when it starts a
    // character, which the walk of character starts from `from` tells.
    std::size_t boundary = from;
    std::size_t searchFrom = from;
    while (true) {
        const std::size_t candidate = haystack.find(needle, searchFrom);
        if (candidate == std::string_view::npos)
            return candidate;
        while (boundary < candidate)  // candidate < size, so no character start passes the end
            boundary += IsLeadByte(static_cast<unsigned char>(haystack[boundary])) ? 2 : 1;
        if (boundary == candidate)
            return candidate;
        searchFrom = candidate + 1;  // the candidate was a trail byte; its character ends here
    }
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t next = NextChar(a, i);
        if (next - i == 1) {
            const auto lower = [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            };
            if (lower(a[i]) != lower(b[i]))
                return false;
        } else if (a.substr(i, next - i) != b.substr(i, next - i)) {
            return false;
        }
        i = next;
    }
    return true;
}

bool EndsWithLoneLeadByte(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 == text.size())
            return true;
        i = NextChar(text, i);
    }
    return false;
}

std::string_view TruncateToBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t next = NextChar(text, i);
        if (next > maxBytes)
            break;
        end = next;
        i = next;
    }
    return text.substr(0, end);
}

namespace {

// One iconv conversion of a whole text. With `replace`, undecodable input becomes
// `replacement` and the conversion goes on; without, the first fault fails it.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view input,
                                   bool replace, std::string_view replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out;
    out.resize(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t used = 0;
    std::optional<std::string> result;
    while (true) {
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const std::size_t rc = iconv(cd, inLeft ? &in : nullptr, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (rc != static_cast<std::size_t>(-1)) {
            if (inLeft == 0) {
                out.resize(used);
                result = std::move(out);
                break;
            }
            continue;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        if (!replace)
            break;  // EILSEQ or EINVAL: no form in the target, or broken input
        // Skip one character of the input (a GBK character is one or two bytes) and mark it.
        std::size_t skip = 1;
        if (IsLeadByte(static_cast<unsigned char>(in[0])) && inLeft >= 2) {
            const auto trail = static_cast<unsigned char>(in[1]);
            if (trail >= 0x40 && trail <= 0xFE && trail != 0x7F)
                skip = 2;
        }
        in += skip;
        inLeft -= skip;
        out.resize(used);
        out.append(replacement);
        used = out.size();
        out.resize(used + inLeft * 2 + 16);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return result;
}

}  // namespace

std::optional<std::string> FromUtf8(std::string_view utf8) {
    return Convert("CP936", "UTF-8", utf8, false, {});
}

std::string ToUtf8(std::string_view gbkText) {
    return Convert("UTF-8", "CP936", gbkText, true, "\xEF\xBF\xBD").value_or(std::string());
}

std::string Literal(std::string_view utf8) {
    auto converted = FromUtf8(utf8);
    if (!converted)
        std::abort();
    return *converted;
}

}  // namespace gbk
