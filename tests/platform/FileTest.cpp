/*
 * Tests platform::File: the causes Open reports, the two create modes, and what Read and Seek
 * return. It also tests the fault plan that FileFaults::Arm installs to fail chosen operations by
 * their count until Disarm.
 */
#include "platform/File.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using platform::File;
using platform::FileError;
using platform::FileErrorCause;
using platform::FileFaults;
using platform::OpenMode;

TEST(File, OpenErrorsTellAMissingFileFromOtherCauses) {
    TempDir dir;
    File file;
    FileError error;
    EXPECT_FALSE(file.Open(dir.File("missing"), OpenMode::Read, &error));
    EXPECT_EQ(error.cause, FileErrorCause::NotFound);
    EXPECT_NE(error.description.find("missing"), std::string::npos);

    EXPECT_FALSE(file.Open(dir.Path().string(), OpenMode::Read, &error));  // a folder
    EXPECT_EQ(error.cause, FileErrorCause::Other);
    EXPECT_FALSE(file.Open(dir.File("missing"), OpenMode::WriteExisting, &error));
    EXPECT_EQ(error.cause, FileErrorCause::NotFound);
}

TEST(File, CreateModesDifferOnlyInTruncation) {
    TempDir dir;
    // Writing over the first two bytes shows the difference between the modes: CreateNoTruncate
    // keeps the rest, and CreateTruncate empties the file.
    const std::string path = dir.Write("f", "abcdef");
    {
        File file;
        ASSERT_TRUE(file.Open(path, OpenMode::CreateNoTruncate));
        ASSERT_TRUE(file.Write("XY", 2));
    }
    EXPECT_EQ(dir.Read("f"), "XYcdef");
    {
        File file;
        ASSERT_TRUE(file.Open(path, OpenMode::CreateTruncate));
        EXPECT_EQ(file.Length(), 0);
    }
}

TEST(File, ReadCountsWhatArrivesAndSeekToEndGivesTheLength) {
    TempDir dir;
    File file;
    ASSERT_TRUE(file.Open(dir.Write("f", "hello"), OpenMode::Read));
    char buf[16];
    // Seek returns the new offset, and Read then gets only the 2 of 5 bytes left, not the 16 asked
    // for.
    EXPECT_EQ(file.Seek(3), 3);
    EXPECT_EQ(file.Read(buf, sizeof buf), 2u);
    EXPECT_EQ(file.SeekToEnd(), 5);
}

TEST(File, FaultPlanFailsTheChosenOperationOnly) {
    TempDir dir;
    const std::string path = dir.Write("f", "");
    // Counts start at 1, and 0 leaves a kind alone. Here the second open fails and the second
    // write comes up short.
    FileFaults::Arm({.failOpenAt = 2, .failReadAt = 0, .failWriteAt = 0, .shortWriteAt = 2});
    File a;
    File b;
    EXPECT_TRUE(a.Open(path, OpenMode::WriteExisting));
    EXPECT_FALSE(b.Open(path, OpenMode::WriteExisting));
    EXPECT_TRUE(a.Write("abcd", 4));
    EXPECT_FALSE(a.Write("efgh", 4));  // short: half of it lands
    FileFaults::Disarm();
    a.Close();
    // abcd from the first write and ef, half of the second, make abcdef.
    EXPECT_EQ(dir.Read("f"), "abcdef");
}

}  // namespace
