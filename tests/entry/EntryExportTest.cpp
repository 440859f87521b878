/*
 * Tests for exporting an idiom entry. BuildExport renders a record either as CRLF-separated GBK
 * text or as an HTML page whose image URLs are built from the given folder. ExportModeForExtension
 * picks the form from an extension, and SaveExport writes that form to a path. The save tests
 * check what a repeated or failed save leaves on disk: the earlier file unchanged or no file at
 * all, no leftover temporary file, an unrelated file with the temporary's name untouched, and
 * permissions and links kept. Each failure must be reported once through the sink that
 * ScopedMessageSink installs for its scope, and write, sync and rename failures are injected by
 * arming platform::FileFaults around the call.
 */
#include "entry/EntryExport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/File.h"
#include "platform/Gbk.h"
#include "platform/MessageSink.h"
#include "support/TempDir.h"

namespace {

// The title and every expected string go through gbk::Literal, so each comparison is byte for byte
// in the same GBK encoding.
const std::string kTitle = gbk::Literal("一心一意");

// Pinyin, explanation and synonyms; the example and the rest are empty.
IdiomRecord SmallRecord() {
    IdiomRecord r;
    r.pinyin = "yi xin yi yi";
    // The explanation holds HTML-special characters and a CRLF. This shows that both forms copy
    // field text unchanged: HTML does not escape it, and text does not re-indent the second line.
    r.explanation = gbk::Literal("专心 <b> & 意\r\n二行");
    r.synonyms = gbk::Literal("全心全意");
    return r;
}

TEST(EntryExport, TextFormByteForByte) {
    // A tab-indented title line comes first, then each field as a heading line, a tab-indented
    // value and a blank line. Only synonyms appear besides pinyin and explanation here, because
    // the other fields of SmallRecord are empty.
    EXPECT_EQ(BuildExport(ExportMode::Text, kTitle, SmallRecord(), "/opt/q/"),
              gbk::Literal("\t成语“一心一意”的详细信息\r\n\r\n"
                           "拼音\r\n\tyi xin yi yi\r\n\r\n"
                           "解释\r\n\t专心 <b> & 意\r\n二行\r\n\r\n"
                           "近义词\r\n\t全心全意\r\n\r\n"));
    // Pinyin and explanation blocks stand even when empty.
    EXPECT_EQ(BuildExport(ExportMode::Text, "x", IdiomRecord{}, "/opt/q/"),
              gbk::Literal("\t成语“x”的详细信息\r\n\r\n拼音\r\n\t\r\n\r\n解释\r\n\t\r\n\r\n"));
}

TEST(EntryExport, HtmlFormByteForByte) {
    const std::string heading =
        "<tr><td width=30><p align=right><img border=0 src=\"file:///opt/q/image/point.gif\" "
        "align=right width=18 height=16></p></td><td width=770><b><font color=\"#0000FF\" "
        "face=\"宋体\">";
    const std::string text =
        "</font></b></td></tr><tr><td width=30></td><td width=770><font color=\"#000000\" "
        "face=\"宋体\">";
    const std::string expected =
        "<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html\" "
        "charset=\"gb2312\"><TITLE>一心一意</TITLE><STYLE type=text/css>td{font-family: "
        "\"宋体\"; font-size: 14px}p{font-family: \"宋体\"; font-size: 14px}</style></HEAD>"
        "<body background=\"file:///opt/q/image/ViewBkgrd.bmp\" bgproperties=\"fixed\">"
        "<table border=0 width=800><tr><td width=\"100%\" colspan=\"3\">"
        "<img src=\"file:///opt/q/image/Quillmere.gif\"></td></tr>"
        "<tr><td width=\"100%\" colspan=\"3\"><hr color=#000080></td></tr>" +
        heading + "拼音" + text + "yi xin yi yi</font></td></tr>" +  //
        heading + "解释" + text + "专心 <b> & 意\r\n二行</font></td></tr>" + heading + "近义词" +
        text +
        "全心全意</font></td></tr>"
        "<tr><td bgcolor=\"#000000\" width=\"100%\" colspan=\"3\"><div align=\"center\">"
        "<font face=\"Arial, Helvetica, sans-serif\" color=\"#FFFFFF\">"
        "本页由墨澜通 (Quillmere) 成语词典生成</font></div></td></tr></table></BODY></HTML>";
    // expected is written in UTF-8 source text, so it is converted before it is compared with the
    // GBK output.
    EXPECT_EQ(BuildExport(ExportMode::Html, kTitle, SmallRecord(), "/opt/q/"),
              gbk::Literal(expected));
}

// Matching ignores case but not spelling: "htm", "xhtml", "html " with its trailing space, and an
// empty extension all give the text form.
TEST(EntryExport, OnlyTheExtensionHtmlInAnyCaseChoosesHtml) {
    for (const char* ext : {"html", "HTML", "HtMl"}) {
        EXPECT_EQ(ExportModeForExtension(ext), ExportMode::Html) << ext;
    }
    for (const char* ext : {"htm", "", "txt", "xhtml", "html "}) {
        EXPECT_EQ(ExportModeForExtension(ext), ExportMode::Text) << ext;
    }
}

TEST(EntryExport, SaveWritesTheChosenFormAndReplacesAnEarlierFile) {
    TempDir dir;
    const std::string path = dir.File("entry.HTML");
    // The extension is passed apart from the path: "HTML" chooses the form, while the file keeps
    // the name it was given.
    ASSERT_TRUE(SaveExport(path, "HTML", kTitle, SmallRecord(), "/opt/q/"));
    EXPECT_EQ(dir.Read("entry.HTML"),
              BuildExport(ExportMode::Html, kTitle, SmallRecord(), "/opt/q/"));
    // The text form is shorter: a file that was not emptied first would keep a tail.
    ASSERT_TRUE(SaveExport(path, "htm", kTitle, SmallRecord(), "/opt/q/"));
    // "htm" gives the text form even though the file is named .HTML. The file must hold exactly
    // the shorter text, which an in-place overwrite of the longer HTML would not.
    EXPECT_EQ(dir.Read("entry.HTML"),
              BuildExport(ExportMode::Text, kTitle, SmallRecord(), "/opt/q/"));
}

TEST(EntryExport, SaveReportsAFileThatCannotBeOpenedOrWritten) {
    TempDir dir;
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope(sink);

    // The folder "missing" does not exist, so the save cannot open its file. The single message
    // must name the path and carry the error icon.
    EXPECT_FALSE(SaveExport(dir.File("missing/entry.txt"), "txt", kTitle, SmallRecord(), "/"));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find("missing/entry.txt"), std::string::npos);
    EXPECT_EQ(sink.messages[0].icon, platform::MessageIcon::Error);

    // shortWriteAt = 1 makes the first write store fewer bytes than asked. SaveExport must still
    // return false and report it.
    platform::FileFaults::Arm({.shortWriteAt = 1});  // a full disk
    EXPECT_FALSE(SaveExport(dir.File("entry.txt"), "txt", kTitle, SmallRecord(), "/"));
    // Disarming before the ASSERT lines means a failed assertion, which returns early, cannot
    // leave the injection armed for later tests.
    platform::FileFaults::Disarm();
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_NE(sink.messages[1].text.find("entry.txt"), std::string::npos);
}

// The names in the folder: a failed save leaves no temporary file behind.
std::set<std::string> Names(const TempDir& dir) {
    // Only bare file names are collected, so the result can be compared with literal sets.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(EntryExport, FailedSaveLeavesTheEarlierFileOrNoneAndNoHalfFile) {
    // Each case fails exactly one step at its first call. Every case runs once with an earlier
    // file and once without.
    const struct {
        platform::FileFaults faults;
        const char* failure;
    } cases[] = {
        {{.shortWriteAt = 1}, "a full disk half-way through the write"},
        {{.failWriteAt = 1}, "a failed write"},
        {{.failSyncAt = 1}, "a failed sync"},
        {{.failRenameAt = 1}, "a failed rename"},
    };
    for (const bool earlier : {true, false}) {
        for (const auto& c : cases) {
            TempDir dir;
            if (earlier)
                dir.Write("entry.txt", "earlier");
            platform::RecordingMessageSink sink;
            platform::ScopedMessageSink scope(sink);
            platform::FileFaults::Arm(c.faults);
            // After any failure there is one message that holds the full path, the folder lists
            // exactly what it held before, and an earlier file keeps its content.
            EXPECT_FALSE(SaveExport(dir.File("entry.txt"), "txt", kTitle, SmallRecord(), "/"))
                << c.failure;
            platform::FileFaults::Disarm();
            ASSERT_EQ(sink.messages.size(), 1u) << c.failure;
            EXPECT_NE(sink.messages[0].text.find(dir.File("entry.txt")), std::string::npos)
                << sink.messages[0].text;
            // An empty set means the file written before the rename was also removed after the
            // failure.
            EXPECT_EQ(Names(dir),
                      earlier ? std::set<std::string>{"entry.txt"} : std::set<std::string>{})
                << c.failure;
            if (earlier) {
                EXPECT_EQ(dir.Read("entry.txt"), "earlier") << c.failure;
            }
        }
    }
}

TEST(EntryExport, SaveKeepsOtherFilesAndTheReplacedFilesPermissions) {
    TempDir dir;
    // A file that happens to have the name a save writes to first is not touched.
    dir.Write(".entry.txt.saving", "someone else's");
    // dir.Write returns the full path of the file it wrote.
    const std::string path = dir.Write("entry.txt", "earlier");
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(SaveExport(path, "txt", kTitle, SmallRecord(), "/"));
    EXPECT_EQ(dir.Read("entry.txt"), BuildExport(ExportMode::Text, kTitle, SmallRecord(), "/"));
    // The save must neither overwrite nor delete a file that merely has the name it writes to
    // first.
    EXPECT_EQ(dir.Read(".entry.txt.saving"), "someone else's");
    EXPECT_EQ(Names(dir), (std::set<std::string>{"entry.txt", ".entry.txt.saving"}));
    // Masking with perms::all drops the special bits, so only owner read and write may remain, as
    // set before the save.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // Saving through a link replaces the file it names and keeps the link.
    std::filesystem::create_symlink(path, dir.File("link.html"));
    // The save goes through link.html with "html", so HTML lands in entry.txt, the link's target,
    // and the link itself survives.
    ASSERT_TRUE(SaveExport(dir.File("link.html"), "html", kTitle, SmallRecord(), "/"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.html")));
    EXPECT_EQ(dir.Read("entry.txt"), BuildExport(ExportMode::Html, kTitle, SmallRecord(), "/"));
}

TEST(EntryExport, ReadOnlyFileIsNotReplaced) {
    // Root ignores permission bits, so the save would succeed and the test would prove nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    TempDir dir;
    const std::string path = dir.Write("entry.txt", "earlier");
    // With only owner read, the save must fail, report the path and leave "earlier" in place.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope(sink);
    EXPECT_FALSE(SaveExport(path, "txt", kTitle, SmallRecord(), "/"));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find(path), std::string::npos);
    EXPECT_EQ(dir.Read("entry.txt"), "earlier");
}

}  // namespace
