// Lists that once crashed the importer (found by fuzzing), kept so that they never do again.
#include "library/Import.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// nlohmann::json reports a number beyond the range of a double with out_of_range, not with
// parse_error; the importer caught only the latter and the exception ended the program.
TEST(ImportRegression, JsonNumberTooLargeForADoubleIsAnErrorNotACrash) {
    const std::string lists[] = {
        std::string("4e1010\x0f\0\0\x0f\0\0\"\x7f]", 15),  // as the fuzzer found it
        R"([{"word": "一心一意", "explanation": "专心", "id": 1e400}])",
        R"([{"word": "一心一意", "explanation": "专心", "id": -1e400}])",
    };
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        const ImportResult result = ParseIdiomList(list, ListFormat::Json);
        EXPECT_NE(result.error.find("number overflow"), std::string::npos) << result.error;
        EXPECT_TRUE(result.idioms.empty());
        EXPECT_TRUE(result.skipped.empty());
    }
}

}  // namespace
