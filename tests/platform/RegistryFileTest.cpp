/*
 * Drives a file-backed registry store through RegistryKey, with XDG_CONFIG_HOME pointed at a
 * temporary folder so the default file path falls inside it. The tests check four things: writes
 * reach disk only when a key closes or the store flushes, and the file gets owner-only permissions
 * with no leftover temporary file; a path that cannot be read as a file blocks every change; and a
 * failed write stays pending until a later flush succeeds.
 */
#include "platform/RegistryFile.h"

#include "platform/RegistryKey.h"
#include "platform/RegistryText.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

using namespace platform;

namespace {

constexpr RegistryRoot kLm = RegistryRoot::LocalMachine;

class RegistryFileTest : public ::testing::Test {
  protected:
    TempDir m_dir;
    // Member order matters: members are built in declaration order, so the variable is set before
    // m_path is computed from it, and the check at the start of the first test relies on this.
    ScopedEnv m_config{"XDG_CONFIG_HOME", m_dir.Path().string()};
    std::string m_path = DefaultRegistryFilePath();
};

}  // namespace

TEST_F(RegistryFileTest, ChangesReachTheFileOnCloseAndEditsAreSeenOnOpen) {
    EXPECT_EQ(m_path, m_dir.File("quillmere/registry.reg"));
    FileRegistryStore store(m_path);
    {
        RegistryKey key(store);
        EXPECT_EQ(key.Open(kLm, "SOFTWARE\\Q"), RegistryStatus::NotFound);  // no file yet
        ASSERT_EQ(key.Create(kLm, "SOFTWARE\\Q"), RegistryStatus::Ok);
        key.SetDword("Size", 12);
        EXPECT_FALSE(std::filesystem::exists(m_path));  // held until the key is closed
        EXPECT_TRUE(key.Close());
    }
    // The expected bytes come from formatting a parsed text, so the check holds whatever layout
    // the formatter uses.
    EXPECT_EQ(m_dir.Read("quillmere/registry.reg"),
              FormatRegistryText(ParseRegistryText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Q]\n"
                                                   "\"Size\"=dword:0000000c\n")));
    struct stat info {};
    ASSERT_EQ(::stat(m_path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Only the file itself is left in the folder: no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path() / "quillmere"),
                            std::filesystem::directory_iterator()),
              1);

    m_dir.Write("quillmere/registry.reg",
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Q]\n\"Size\"=dword:00000014\n");
    RegistryKey key(store);
    ASSERT_EQ(key.Open(kLm, "SOFTWARE\\Q"), RegistryStatus::Ok);
    EXPECT_EQ(key.QueryDword("Size"), 20u);
}

TEST_F(RegistryFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
    std::filesystem::create_directories(m_path);  // a folder where the file should be
    FileRegistryStore store(m_path);
    RegistryKey key(store);
    EXPECT_EQ(key.Open(kLm, "SOFTWARE"), RegistryStatus::AccessDenied);
    EXPECT_EQ(key.Create(kLm, "SOFTWARE"), RegistryStatus::AccessDenied);
    EXPECT_EQ(store.SetValue(kLm, "", "X", {kRegDword, DwordBytes(1)}),
              RegistryStatus::AccessDenied);
    // Flush succeeds because every change was refused, so nothing is pending and the folder is
    // left untouched.
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(std::filesystem::is_directory(m_path));
}

TEST_F(RegistryFileTest, AWriteThatFailsIsReportedAndKeptPending) {
    m_dir.Write("quillmere", "a file where the folder should be");
    FileRegistryStore store(m_path);
    RegistryKey key(store);
    ASSERT_EQ(key.Create(kLm, "SOFTWARE"), RegistryStatus::Ok);
    key.SetDword("X", 1);
    EXPECT_FALSE(key.Close());
    // After the failed close the value is still held in the store's memory, which is what lets the
    // later Flush write it once the blocking file is gone.
    EXPECT_EQ(store.QueryValue(kLm, "SOFTWARE", "X"), (RegistryValue{kRegDword, DwordBytes(1)}));

    std::filesystem::remove(m_dir.File("quillmere"));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(FileRegistryStore(m_path).QueryValue(kLm, "SOFTWARE", "X"),
              (RegistryValue{kRegDword, DwordBytes(1)}));
}
