// The XDG autostart entry.
#include "platform/Autostart.h"

#include "platform/ProgramFolder.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// The path as one argument of an Exec line: quoted, with '"', '`', '$' and '\' escaped for
// the quoting, then every backslash doubled and line ends written as escapes for the string
// value, and '%' doubled so that it is no field code.
std::string ExecArgument(std::string_view path) {
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (const char c : quoted) {
        switch (c) {
            case '\\':
                value += "\\\\";
                break;
            case '\n':
                value += "\\n";
                break;
            case '\r':
                value += "\\r";
                break;
            case '\t':
                value += "\\t";
                break;
            case '%':
                value += "%%";
                break;
            default:
                value += c;
        }
    }
    return value;
}

}  // namespace

std::string AutostartEntryPath() {
    const std::string config = UserConfigFolder();
    return config.empty() ? std::string() : config + "/autostart/quillmere.desktop";
}

std::string AutostartEntryText(std::string_view executablePath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=墨澜通\n"
           "Exec=" +
           ExecArgument(executablePath) +
           "\n"
           "Terminal=false\n";
}

bool WriteAutostartEntry(std::string_view executablePath) {
    const std::string path = AutostartEntryPath();
    return !path.empty() && ReplaceFileAtomically(path, AutostartEntryText(executablePath), 0644);
}

bool RemoveAutostartEntry() {
    const std::string path = AutostartEntryPath();
    if (path.empty())
        return true;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR;
}

}  // namespace platform
