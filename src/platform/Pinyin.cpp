// GetPY and the key pinyin, over the generated character table and the phrase table.
#include "platform/Pinyin.h"

#include "platform/Gbk.h"
#include "platform/PinyinPhrases.h"
#include "platform/PinyinTable.h"

#include <cstring>

namespace platform {

namespace {

// Only the ASCII ranges count. A byte of 0x80 or above never matches, so a GBK byte always ends an
// ASCII run.
bool IsAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char ToLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Joins the tokens with `separator`, lowercased, keeping whole tokens only while they fit in
// `maxBytes`. Returns false when some token did not fit.
bool JoinWithin(const std::vector<std::string_view>& tokens, std::string_view separator,
                std::size_t maxBytes, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::size_t needed = (i > 0 ? separator.size() : 0) + tokens[i].size();
        // A token goes in only when it fits whole, together with its separator. Example: tokens
        // yi, pu, shi with separator " " and maxBytes 6 give "yi" (2 bytes), then " pu" (5 bytes).
        // Adding " shi" would make 9 bytes, which is over 6, so `out` stays "yi pu" and the result
        // is false.
        if (out.size() + needed > maxBytes)
            return false;
        if (i > 0)
            out += separator;
        for (const char c : tokens[i])
            out += ToLowerAscii(c);
    }
    return true;
}

}  // namespace

std::vector<std::string_view> PinyinTokens(std::string_view gbkText) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < gbkText.size()) {
        const auto c = static_cast<unsigned char>(gbkText[i]);
        if (IsAsciiAlnum(c)) {
            std::size_t end = i + 1;
            while (end < gbkText.size() && IsAsciiAlnum(static_cast<unsigned char>(gbkText[end])))
                ++end;
            tokens.push_back(gbkText.substr(i, end - i));
            i = end;
            continue;
        }
        // A lead byte needs a second byte to form a character. A lone lead byte at the end skips
        // this block, and NextChar then steps to the end of the text.
        if (gbk::IsLeadByte(c) && i + 1 < gbkText.size()) {
            std::size_t length = 0;
            // Phrases are tried before the per-character table, so a listed context overrides each
            // character's usual syllable and consumes all of its bytes.
            if (MatchPhrase(gbkText, i, length, tokens)) {
                i += length;
                continue;
            }
            const std::string_view syllable =
                pinyin_table::SyllableOf(c, static_cast<unsigned char>(gbkText[i + 1]));
            if (!syllable.empty())
                tokens.push_back(syllable);
        }
        // Other single bytes and characters without a reading add no token, but stepping past them
        // still ends any ASCII run.
        i = gbk::NextChar(gbkText, i);
    }
    return tokens;
}

int GetPY(const char* text, char* out, int outSize, const char* separator) {
    if (out == nullptr || outSize <= 0)
        return -1;
    const std::vector<std::string_view> tokens =
        PinyinTokens(text != nullptr ? std::string_view(text) : std::string_view());
    std::string pinyin;
    // outSize - 1 keeps one byte for the NUL, so the memcpy of size() + 1 bytes below stays within
    // outSize.
    const bool fits = JoinWithin(tokens, separator != nullptr ? separator : "",
                                 static_cast<std::size_t>(outSize) - 1, pinyin);
    std::memcpy(out, pinyin.c_str(), pinyin.size() + 1);
    // The partial pinyin has already been copied, so on -1 `out` holds the whole tokens that
    // fitted.
    if (!fits)
        return -1;
    return static_cast<int>(pinyin.size());
}

std::string MakeKeyPinyin(std::string_view gbkText) {
    const std::size_t nul = gbkText.find('\0');
    if (nul != std::string_view::npos)
        gbkText = gbkText.substr(0, nul);
    std::string key;
    // The fit result is ignored: on overflow the key simply keeps the whole tokens that fit within
    // 51 bytes.
    JoinWithin(PinyinTokens(gbkText), {}, kKeyPinyinBytes, key);
    return key;
}

}  // namespace platform
