// Builds the text and HTML forms of an entry and writes them to a file.
#include "entry/EntryExport.h"

#include <cstddef>
#include <filesystem>
#include <system_error>

#include "entry/DisplayLabels.h"
#include "platform/File.h"
#include "platform/Gbk.h"
#include "platform/MessageSink.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";

// The fixed pieces of the two forms, in GBK.
struct Pieces {
    std::string textHeadOpen = gbk::Literal("\t成语“");
    std::string textHeadClose = gbk::Literal("”的详细信息");
    std::string htmlHead =
        "<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html\" "
        "charset=\"gb2312\"><TITLE>";
    std::string htmlStyle = gbk::Literal(
        "</TITLE><STYLE type=text/css>td{font-family: \"宋体\"; font-size: 14px}"
        "p{font-family: \"宋体\"; font-size: 14px}</style></HEAD><body background=\"file:///");
    std::string htmlBanner =
        "\" bgproperties=\"fixed\"><table border=0 width=800><tr><td width=\"100%\" "
        "colspan=\"3\"><img src=\"file:///";
    std::string htmlRule =
        "\"></td></tr><tr><td width=\"100%\" colspan=\"3\"><hr color=#000080></td></tr>";
    std::string headingOpen = "<tr><td width=30><p align=right><img border=0 src=\"file:///";
    std::string headingFont = gbk::Literal(
        "\" align=right width=18 height=16></p></td><td width=770><b><font color=\"#0000FF\" "
        "face=\"宋体\">");
    std::string headingClose = "</font></b></td></tr>";
    std::string textRowOpen =
        gbk::Literal("<tr><td width=30></td><td width=770><font color=\"#000000\" face=\"宋体\">");
    std::string textRowClose = "</font></td></tr>";
    std::string footer = gbk::Literal(
        "<tr><td bgcolor=\"#000000\" width=\"100%\" colspan=\"3\"><div align=\"center\">"
        "<font face=\"Arial, Helvetica, sans-serif\" color=\"#FFFFFF\">"
        "本页由墨澜通 (Quillmere) 成语词典生成"
        "</font></div></td></tr></table></BODY></HTML>");
};

const Pieces& GetPieces() {
    static const Pieces pieces;
    return pieces;
}

// Pinyin (0) and explanation (1) always appear; the other fields only when not empty.
bool SectionShown(std::size_t field, const std::string& text) {
    return field < 2 || !text.empty();
}

std::string BuildText(std::string_view title, const IdiomRecord& record) {
    const Pieces& p = GetPieces();
    std::string out = p.textHeadOpen;
    out.append(title).append(p.textHeadClose).append(kCrLf).append(kCrLf);
    const auto fields = DisplayFields(record);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!SectionShown(i, *fields[i]))
            continue;
        out.append(DisplayLabels()[i]).append(kCrLf).append("\t");
        out.append(*fields[i]).append(kCrLf).append(kCrLf);
    }
    return out;
}

// The folder as it follows "file:///". A Windows folder ("C:\Quillmere\") goes in as it
// is; a Linux folder already starts with the root "/", which the URL's third slash stands
// for. Image names are joined with "/" (the Windows program used backslashes).
std::string_view UrlFolder(std::string_view programFolder) {
    if (!programFolder.empty() && programFolder.front() == '/')
        programFolder.remove_prefix(1);
    return programFolder;
}

std::string BuildHtml(std::string_view title, const IdiomRecord& record,
                      std::string_view programFolder) {
    const Pieces& p = GetPieces();
    const std::string_view folder = UrlFolder(programFolder);
    std::string out = p.htmlHead;
    out.append(title).append(p.htmlStyle).append(folder).append("image/ViewBkgrd.bmp");
    out.append(p.htmlBanner).append(folder).append("image/Quillmere.gif").append(p.htmlRule);
    const auto fields = DisplayFields(record);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!SectionShown(i, *fields[i]))
            continue;
        out.append(p.headingOpen).append(folder).append("image/point.gif").append(p.headingFont);
        out.append(DisplayLabels()[i]).append(p.headingClose);
        out.append(p.textRowOpen).append(*fields[i]).append(p.textRowClose);
    }
    out.append(p.footer);
    return out;
}

// The message box text is limited to 1024 bytes, never cutting a UTF-8 character.
std::string Clip(std::string text) {
    constexpr std::size_t kMaxBytes = 1024;
    if (text.size() <= kMaxBytes)
        return text;
    std::size_t end = kMaxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

void ReportFailure(const std::string& text) {
    platform::ShowMessage(Clip(text), platform::MessageIcon::Error);
}

// A file's error names the file the user chose, not the temporary file beside it.
std::string NamingTarget(std::string description, const std::string& temporary,
                         const std::string& target) {
    if (description.rfind(temporary, 0) == 0)
        description.replace(0, temporary.size(), target);
    return description;
}

// Gives `path` the content `bytes` whole or not at all: the bytes go into a new file beside
// it, are synced and renamed over it. A write that fails half-way (a full disk) leaves the
// earlier file, or none, never a short file under the chosen name.
bool WriteWhole(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::path target(path);
    if (fs::is_symlink(target, ignored)) {  // saving through a link replaces what it names
        const fs::path resolved = fs::weakly_canonical(target, ignored);
        if (!ignored)
            target = resolved;
    }
    const std::string targetPath = target.string();

    // Renaming over a file replaces even a read-only one: it must be writable, as writing
    // into it would need.
    platform::FileError error;
    platform::File existing;
    const bool replacing = existing.Open(targetPath, platform::OpenMode::WriteExisting, &error);
    existing.Close();
    if (!replacing && error.cause != platform::FileErrorCause::NotFound) {
        ReportFailure(NamingTarget(error.description, targetPath, path));
        return false;
    }

    // A name of its own that no file has (a crash may have left an earlier one).
    const fs::path folder = target.parent_path();
    const std::string base = "." + target.filename().string() + ".saving";
    std::string temporary;
    platform::File file;
    for (int attempt = 0;; ++attempt) {
        temporary = (folder / (attempt == 0 ? base : base + std::to_string(attempt))).string();
        if (file.Open(temporary, platform::OpenMode::CreateNew, &error))
            break;
        if (error.cause != platform::FileErrorCause::AlreadyExists || attempt == 99) {
            ReportFailure(NamingTarget(error.description, temporary, path));
            return false;
        }
    }

    const auto fail = [&](const std::string& text) {
        file.Close();
        platform::RemoveFile(temporary);
        ReportFailure(text);
        return false;
    };
    if (!file.Write(bytes.data(), bytes.size()) || !file.Sync()) {
        return fail(file.DiskWasFull() ? "Disk full while accessing " + path + "."
                                       : "An error occurred while writing " + path + ".");
    }
    file.Close();
    if (replacing) {  // the saved file keeps the permissions of the one it replaces
        const fs::file_status status = fs::status(target, ignored);
        if (status.permissions() != fs::perms::unknown)
            fs::permissions(temporary, status.permissions(), ignored);
    }
    if (!platform::RenameFile(temporary, targetPath, &error))
        return fail(NamingTarget(error.description, targetPath, path));
    platform::SyncFolderOf(targetPath);  // the file is saved either way
    return true;
}

}  // namespace

ExportMode ExportModeForExtension(std::string_view extension) {
    // "html" is all ASCII, so a plain letter-case fold is enough: a byte of a two-byte
    // character never equals one of its letters.
    constexpr std::string_view kHtml = "html";
    if (extension.size() != kHtml.size())
        return ExportMode::Text;
    for (std::size_t i = 0; i < kHtml.size(); ++i) {
        char c = extension[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != kHtml[i])
            return ExportMode::Text;
    }
    return ExportMode::Html;
}

std::string BuildExport(ExportMode mode, std::string_view title, const IdiomRecord& record,
                        std::string_view programFolder) {
    return mode == ExportMode::Html ? BuildHtml(title, record, programFolder)
                                    : BuildText(title, record);
}

bool SaveExport(const std::string& path, std::string_view extension, std::string_view title,
                const IdiomRecord& record, std::string_view programFolder) {
    return WriteWhole(path,
                      BuildExport(ExportModeForExtension(extension), title, record, programFolder));
}
