/*
 * Tests the about-box strings: formatting of the file version and the update time, and
 * GetLibraryInfo on a new library, whose shown idiom count is the real count plus 2204.
 */
#include "library/LibraryInfo.h"

#include <gtest/gtest.h>

#include "LibraryTestKit.h"

namespace {

using namespace library_test;

TEST(LibraryInfo, VersionAndDateAreFormattedAsTheAboutBoxShowsThem) {
    // The results fit n / 10000, (n / 100) % 100 and n % 100; for example, 20317 gives 2, 3 and
    // 17.
    EXPECT_EQ(FormatFileVersion(10000), "1.0.0");
    EXPECT_EQ(FormatFileVersion(20317), "2.3.17");
    EXPECT_EQ(FormatFileVersion(9), "0.0.9");

    SystemTime time;
    time.year = 2024;
    time.month = 5;
    time.day = 21;
    time.hour = 9;
    time.minute = 3;
    time.second = 45;
    time.dayOfWeek = 2;
    time.milliseconds = 999;
    // Month, day, hour, minute and second are padded to two places with spaces; the day of the
    // week and the milliseconds are not shown.
    EXPECT_EQ(FormatUpdateTime(time), "2024- 5-21  9: 3:45");  // spaces, never zeros
}

TEST(LibraryInfo, ANewLibraryShowsVersionOneItsCreationTimeAndTheOffsetCount) {
    TempDir dir;
    CIdiomLibrary library;
    ASSERT_TRUE(OpenLibrary(library, dir));

    const LibraryInfo info = GetLibraryInfo(library);

    EXPECT_EQ(info.indexPath, IndexPath(dir));
    EXPECT_EQ(info.dataPath, DataPath(dir));
    EXPECT_EQ(info.fileVersion, "1.0.0");
    EXPECT_EQ(info.updateDate, FormatUpdateTime(library.GetUpdateTime()));
    // A new library holds no idioms, yet shows 2204; after three adds it shows 2207, and 1000
    // shows as 3204.
    EXPECT_EQ(info.idiomCount, "2204");
    EXPECT_EQ(info.credits, gbk::ToUtf8(library.GetCredits()));
    EXPECT_NE(info.credits.find('\n'), std::string::npos);

    AddAll(library, NumberedIdioms(3));
    EXPECT_EQ(GetLibraryInfo(library).idiomCount, "2207");
    EXPECT_EQ(FormatIdiomCount(1000), "3204");
}

}  // namespace
