// Reading and writing the registry file's text.
#include "platform/RegistryText.h"

#include "platform/Gbk.h"

#include <cstdio>
#include <optional>
#include <utility>

namespace platform {

namespace {

constexpr std::string_view kLocalMachine = "HKEY_LOCAL_MACHINE";
constexpr std::string_view kCurrentUser = "HKEY_CURRENT_USER";
// This is the number of bytes per line of hex data before the writer breaks the line with a
// backslash continuation.
constexpr std::size_t kHexBytesPerLine = 25;

std::string_view Trim(std::string_view s) {
    // Spaces, tabs and carriage returns are trimmed, so a file with CRLF line ends reads like one
    // with LF ends. An all-blank string gives an empty view.
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The next line of `text` without its line end; `text` moves past it.
std::string_view TakeLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack a line end; then the rest is taken and text becomes empty, which ends
    // the reading loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

// Only s is lowercased, so prefix must be passed in lowercase: "HEX:01" matches "hex:".
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        if (c != prefix[i])
            return false;
    }
    return true;
}

// A quoted text at the start of `s` with \\ and \" unescaped (any other backslash is kept as
// it is); `s` moves past the closing quote. Nothing when the closing quote is missing.
std::optional<std::string> TakeQuoted(std::string_view& s) {
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) {
            out += s[++i];
        } else if (s[i] == '"') {
            s.remove_prefix(i + 1);
            return out;
        } else {
            out += s[i];
        }
    }
    return std::nullopt;
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // This escapes exactly the two characters TakeQuoted unescapes, so any text read back by
        // TakeQuoted comes out unchanged.
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + '"';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One to `maxDigits` hexadecimal digits and nothing else.
std::optional<std::uint32_t> ParseHexNumber(std::string_view s, std::size_t maxDigits) {
    // Capping the digit count keeps the number in range: 8 hex digits fit a uint32_t without
    // overflow, and 2 fit a byte.
    if (s.empty() || s.size() > maxDigits)
        return std::nullopt;
    std::uint32_t n = 0;
    for (const char c : s) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        n = n * 16 + static_cast<std::uint32_t>(digit);
    }
    return n;
}

// "aa,bb,cc": bytes of one or two hex digits separated by commas; empty text is no bytes.
std::optional<std::string> ParseHexBytes(std::string_view s) {
    std::string bytes;
    s = Trim(s);
    while (!s.empty()) {
        const std::size_t comma = s.find(',');
        // Each byte may be padded with blanks, so "25, 0" gives 0x25 and 0x00, while "100" has
        // three digits and fails.
        const auto byte = ParseHexNumber(Trim(s.substr(0, comma)), 2);
        if (!byte)
            return std::nullopt;
        bytes += static_cast<char>(*byte);
        if (comma == std::string_view::npos)
            break;
        s.remove_prefix(comma + 1);
        // A trailing comma leaves an empty last item, so "01," is refused rather than read as one
        // byte.
        if (Trim(s).empty())
            return std::nullopt;  // a trailing comma
    }
    return bytes;
}

std::optional<RegistryValue> ParseData(std::string_view data) {
    // A quoted value must make up the whole data: a quoted string followed by more text after its
    // closing quote is refused.
    if (data.starts_with('"')) {
        const std::optional<std::string> text = TakeQuoted(data);
        if (!text || !Trim(data).empty())
            return std::nullopt;
        // The file is UTF-8 while the stored string is its GBK form plus one NUL, so "ab" is
        // stored as 3 bytes.
        std::optional<std::string> gbkText = gbk::FromUtf8(*text);
        if (!gbkText)
            return std::nullopt;
        return RegistryValue{kRegSz, *gbkText + '\0'};
    }
    if (StartsWithNoCase(data, "dword:")) {
        // "dword:1" gives 1 as the 4 bytes DwordBytes makes; no digits, or more than 8, fail.
        const auto n = ParseHexNumber(Trim(data.substr(6)), 8);
        if (!n)
            return std::nullopt;
        return RegistryValue{kRegDword, DwordBytes(*n)};
    }
    std::uint32_t type = kRegBinary;
    if (StartsWithNoCase(data, "hex:")) {
        data.remove_prefix(4);
    } else if (StartsWithNoCase(data, "hex(")) {
        const std::size_t close = data.find("):");
        if (close == std::string_view::npos)
            return std::nullopt;
        // The type number between "hex(" and "):" is hexadecimal, so "hex(2):25,00" gives type 2
        // with the bytes 0x25 and 0x00.
        const auto number = ParseHexNumber(data.substr(4, close - 4), 8);
        if (!number)
            return std::nullopt;
        type = *number;
        data.remove_prefix(close + 2);
    } else {
        // Any other form, such as a bare number, is not a value, and its line is skipped.
        return std::nullopt;
    }
    std::optional<std::string> bytes = ParseHexBytes(data);
    if (!bytes)
        return std::nullopt;
    return RegistryValue{type, std::move(*bytes)};
}

// "HKEY_LOCAL_MACHINE\SOFTWARE\..." to the root and the GBK path below it.
std::optional<std::pair<RegistryRoot, std::string>> ParseKeyName(std::string_view name) {
    const std::size_t slash = name.find('\\');
    // Root names are matched exactly, case included. A name with no backslash is the root key
    // itself, with an empty path.
    const std::string_view rootName = name.substr(0, slash);
    RegistryRoot root;
    if (rootName == kLocalMachine) {
        root = RegistryRoot::LocalMachine;
    } else if (rootName == kCurrentUser) {
        root = RegistryRoot::CurrentUser;
    } else {
        return std::nullopt;
    }
    const std::string_view path =
        slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    // Text with no GBK form fails to convert here, which drops the header and the values in its
    // section.
    std::optional<std::string> gbkPath = gbk::FromUtf8(path);
    if (!gbkPath)
        return std::nullopt;
    return std::pair{root, std::move(*gbkPath)};
}

// Plain GBK text with exactly one terminating NUL can be written as a quoted string.
bool IsQuotableString(const RegistryValue& value) {
    // Only REG_SZ data ending in one NUL, with no NUL before it and a storable body, is written
    // quoted, because ParseData turns a quoted string back into exactly that form; any other data
    // keeps its bytes as hex.
    if (value.type != kRegSz || value.data.empty() || value.data.back() != '\0')
        return false;
    const std::string_view body(value.data.data(), value.data.size() - 1);
    return body.find('\0') == std::string_view::npos && IsStorableRegistryName(body);
}

std::string FormatData(const RegistryValue& value) {
    if (IsQuotableString(value)) {
        return Quote(gbk::ToUtf8(std::string_view(value.data).substr(0, value.data.size() - 1)));
    }
    char buffer[32];
    // A REG_DWORD of any size other than 4 falls through to hex, so none of its bytes are lost.
    if (value.type == kRegDword && value.data.size() == 4) {
        std::snprintf(buffer, sizeof buffer, "dword:%08x", DwordFromBytes(value.data));
        return buffer;
    }
    std::string out;
    if (value.type == kRegBinary) {
        out = "hex:";
    } else {
        // Other types get their number in hex, matching the hex(N) form the parser reads, and the
        // 32-byte buffer holds the longest such prefix.
        std::snprintf(buffer, sizeof buffer, "hex(%x):", value.type);
        out = buffer;
    }
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        // Every 25th byte starts a continuation line: byte 25 is preceded by a comma, a backslash
        // and a line end, and the parser joins the pieces again.
        if (i > 0)
            out += i % kHexBytesPerLine == 0 ? ",\\\n  " : ",";
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(value.data[i]));
        out += buffer;
    }
    return out;
}

}  // namespace

MemoryRegistryStore ParseRegistryText(std::string_view text) {
    MemoryRegistryStore store;
    // A UTF-8 byte order mark at the start of the text is skipped.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::optional<std::pair<RegistryRoot, std::string>> key;  // the section being read
    while (!text.empty()) {
        std::string_view line = Trim(TakeLine(text));
        if (line.empty() || line.starts_with(';'))
            continue;
        if (line.starts_with('[')) {
            // Every header ends the previous section, so values after a skipped header are never
            // attached to the key before it.
            key.reset();
            // Headers of the [-...] form, and headers missing the closing bracket, leave no
            // current section, so their values are ignored.
            if (line.size() < 2 || !line.ends_with(']') || line[1] == '-')
                continue;  // [-...] deletes
            auto name = ParseKeyName(line.substr(1, line.size() - 2));
            // CreateKey also makes all the parents and refuses bad paths, so only a header it
            // accepts starts a section.
            if (name && store.CreateKey(name->first, name->second) == RegistryStatus::Ok) {
                key = std::move(name);
            }
            continue;
        }
        if (!key)
            continue;

        std::string valueName;
        // '@' names the default value, which is kept as the empty name.
        if (line.starts_with('@')) {
            line.remove_prefix(1);
        } else if (line.starts_with('"')) {
            const std::optional<std::string> quoted = TakeQuoted(line);
            std::optional<std::string> gbkName = quoted ? gbk::FromUtf8(*quoted) : std::nullopt;
            if (!gbkName)
                continue;
            valueName = std::move(*gbkName);
        } else {
            continue;
        }
        line = Trim(line);
        // Anything other than '=' after the name makes the line unreadable, and it is skipped.
        if (!line.starts_with('='))
            continue;
        std::string data(Trim(line.substr(1)));
        // Only hex data can continue onto further lines. Each trailing backslash is dropped and
        // the next trimmed line appended, so "hex:01," ending in a backslash followed by "  02"
        // becomes "hex:01,02".
        if (StartsWithNoCase(data, "hex")) {
            while (data.ends_with('\\') && !text.empty()) {
                data.pop_back();
                data += Trim(TakeLine(text));
            }
        }
        if (const std::optional<RegistryValue> value = ParseData(data)) {
            // When a name is set twice in a section, ignoring ASCII case, the later line wins and
            // the first spelling is kept.
            store.SetValue(key->first, key->second, valueName, *value);  // refuses bad names
        }
    }
    return store;
}

std::string FormatRegistryText(const MemoryRegistryStore& store) {
    std::string out =
        "; Quillmere registry store, in the .reg style: UTF-8 text; quoted strings are GBK text,\n"
        "; hex data are the stored bytes.\n";
    // Keys come in map order, by root and then by folded path, so a parent always comes before its
    // subkeys.
    for (const auto& [id, key] : store.Keys()) {
        // Parents are created again when a subkey is read, so only keys with values and
        // empty leaves need a section of their own.
        if (key.values.empty() && (key.path.empty() || store.HasSubkeys(key)))
            continue;
        out += '\n';
        out += '[';
        out += key.root == RegistryRoot::LocalMachine ? kLocalMachine : kCurrentUser;
        // A root key with values gets a bare root header, which ParseKeyName reads back as the
        // empty path.
        if (!key.path.empty())
            out += '\\' + gbk::ToUtf8(key.path);
        out += "]\n";
        for (const auto& [name, value] : key.values) {
            // The empty name is the default value, written as @ rather than as an empty quoted
            // string.
            out += name.empty() ? std::string("@") : Quote(gbk::ToUtf8(name));
            out += '=';
            out += FormatData(value);
            out += '\n';
        }
    }
    return out;
}

}  // namespace platform
