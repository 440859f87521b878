/*
 * Checks that the program folder is the executable's path cut just after its last slash, and that
 * the user config folder follows the XDG rule: XDG_CONFIG_HOME when it is an absolute path, with
 * trailing slashes removed, and otherwise HOME followed by .config.
 */
#include "platform/ProgramFolder.h"

#include "platform/File.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ProgramFolderTest, FolderIsThePathUpToTheLastSlash) {
    EXPECT_EQ(ProgramFolderOf("/opt/quillmere/bin/quillmere"), "/opt/quillmere/bin/");
    EXPECT_EQ(ProgramFolderOf("/quillmere"), "/");
    // A path with no slash at all gives an empty folder, not a dot or the current directory.
    EXPECT_EQ(ProgramFolderOf("quillmere"), "");
    EXPECT_EQ(ProgramFolderOf(""), "");

    const std::string executable = GetExecutablePath();
    ASSERT_TRUE(FileExists(executable)) << executable;
    EXPECT_EQ(GetProgramFolder(), ProgramFolderOf(executable));
    EXPECT_TRUE(GetProgramFolder().ends_with('/'));
}

TEST(ProgramFolderTest, ConfigFolderFollowsXdgRules) {
    // HOME stays fixed for every case, so the fallback folder is known in advance.
    ScopedEnv home("HOME", "/home/lan");
    struct Case {
        const char* xdgConfigHome;
        const char* folder;
    };
    const Case cases[] = {
        {"/tmp/config", "/tmp/config"},
        {"/tmp/config//", "/tmp/config"},
        {"", "/home/lan/.config"},
        {"relative/config", "/home/lan/.config"},  // only an absolute path counts
    };
    for (const Case& c : cases) {
        ScopedEnv config("XDG_CONFIG_HOME", c.xdgConfigHome);
        EXPECT_EQ(UserConfigFolder(), c.folder) << c.xdgConfigHome;
    }
}
