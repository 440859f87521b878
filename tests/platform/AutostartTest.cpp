/*
 * Checks the desktop entry that starts the program at login, and where that entry is written.
 * AutostartEntryText puts the executable path into a quoted Exec line. AutostartEntryPath places
 * the file in the autostart folder under XDG_CONFIG_HOME, which the second test points at a
 * temporary folder.
 */
#include "platform/Autostart.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;

TEST(AutostartTest, ExecQuotesThePathAsOneArgument) {
    struct Case {
        const char* path;
        const char* exec;
    };
    // The expected strings are C++ literals. In the file, a quote, backtick or dollar gets a
    // backslash that is itself doubled, and a backslash becomes four. A percent sign is doubled
    // and a newline becomes \n, two layers of escaping as the Desktop Entry format asks.
    const Case cases[] = {
        {"/usr/bin/quillmere", "Exec=\"/usr/bin/quillmere\"\n"},
        {"/opt/my apps/quillmere", "Exec=\"/opt/my apps/quillmere\"\n"},
        {"/opt/a\"b`c$d/q", "Exec=\"/opt/a\\\\\"b\\\\`c\\\\$d/q\"\n"},
        {"/opt/back\\slash/q", "Exec=\"/opt/back\\\\\\\\slash/q\"\n"},
        {"/opt/100%/q\n", "Exec=\"/opt/100%%/q\\n\"\n"},
    };
    for (const Case& c : cases) {
        const std::string text = AutostartEntryText(c.path);
        EXPECT_TRUE(text.starts_with("[Desktop Entry]\n")) << text;
        EXPECT_NE(text.find("\nName=墨澜通\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\n") + c.exec), std::string::npos) << text;
    }
}

TEST(AutostartTest, WriteAndRemoveTheEntryInTheConfigFolder) {
    TempDir dir;
    ScopedEnv config("XDG_CONFIG_HOME", dir.Path().string());
    const std::string path = dir.File("autostart/quillmere.desktop");
    EXPECT_EQ(AutostartEntryPath(), path);

    EXPECT_TRUE(RemoveAutostartEntry());  // nothing there: no error
    ASSERT_TRUE(WriteAutostartEntry("/usr/bin/quillmere"));
    EXPECT_EQ(dir.Read("autostart/quillmere.desktop"), AutostartEntryText("/usr/bin/quillmere"));
    EXPECT_TRUE(RemoveAutostartEntry());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(RemoveAutostartEntry());

    // A plain file named autostart blocks creating the folder, so writing fails. Removing still
    // succeeds, because there is no entry file to delete.
    std::filesystem::remove(dir.File("autostart"));
    dir.Write("autostart", "a file where the folder should be");
    EXPECT_FALSE(WriteAutostartEntry("/usr/bin/quillmere"));
    EXPECT_TRUE(RemoveAutostartEntry());
}
