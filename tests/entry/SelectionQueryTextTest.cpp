/*
 * Checks SelectionQueryText against a table of selections. Blanks, line breaks and full-width
 * spaces are trimmed at both ends but kept inside. The result is then cut to at most 255 bytes
 * without leaving part of a two-byte character at the end.
 */
#include "entry/SelectionQueryText.h"

#include <gtest/gtest.h>

#include "platform/Gbk.h"

namespace {

// Converts a UTF-8 literal to the GBK bytes that the selection and the query hold.
std::string G(const char* utf8) {
    return gbk::Literal(utf8);
}

TEST(SelectionQueryText, TrimsBlanksAndCutsToWhatAQueryHolds) {
    const std::string a255(255, 'a');
    const struct {
        std::string selected, query;
        const char* why;
    } cases[] = {
        {"", "", "nothing selected"},
        {G(" \t\r\n守株待兔\r\n"), G("守株待兔"), "blanks and line breaks at both ends"},
        {G("　守株待兔　"), G("守株待兔"), "full-width spaces"},
        {G("守株\r\n待兔"), G("守株\r\n待兔"), "a line break inside stays"},
        {G(" \r\n　"), "", "blanks only"},
        {"   " + a255 + "b", a255, "leading blanks do not use up the 255 bytes"},
        {std::string(254, 'a') + " bc", std::string(254, 'a'), "a cut that ends in a blank"},
        {[] {
             std::string s;
             for (int i = 0; i < 200; ++i)
                 s += G("兔");
             return s;
         }(),
         [] {
             std::string s;
             // 127 characters take 254 bytes. A 128th would end at byte 256, past the 255 a query
             // holds, so the cut falls between two characters.
             for (int i = 0; i < 127; ++i)
                 s += G("兔");
             return s;
         }(),
         "two-byte characters: cut between two of them"},
        {G("守株") + "\xB4", G("守株"), "no half character at the end"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionQueryText(c.selected), c.query) << c.why;
}

}  // namespace
