// Checks the bundled idiom list itself: shape, completeness, GBK form, and how well the key
// pinyin that GetPY gives agrees with each idiom's written reading.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Gbk.h"
#include "platform/Pinyin.h"

namespace {

const char* const kColumns[] = {"word",   "pinyin",   "explanation", "example",
                                "source", "synonyms", "antonyms",    "note"};
constexpr std::size_t kColumnCount = std::size(kColumns);

struct ListLine {
    int number = 0;
    std::vector<std::string> fields;
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// The list's lines after its header row.
std::vector<ListLine> ReadList(std::string& header) {
    std::ifstream in(std::string(QUILLMERE_SOURCE_DIR) + "/data/idioms.tsv");
    std::vector<ListLine> lines;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1) {
            header = line;
            continue;
        }
        lines.push_back({number, SplitTabs(line)});
    }
    return lines;
}

std::size_t CountCodePoints(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> Syllables(const std::string& pinyin) {
    std::istringstream in(pinyin);
    std::vector<std::string> out;
    for (std::string s; in >> s;)
        out.push_back(s);
    return out;
}

// Toneless key form of a written reading: tone marks dropped, ü written v, no spaces.
std::string Toneless(const std::string& pinyin) {
    static const std::map<std::string, char> kMarked = {
        {"ā", 'a'}, {"á", 'a'}, {"ǎ", 'a'}, {"à", 'a'}, {"ē", 'e'}, {"é", 'e'}, {"ě", 'e'},
        {"è", 'e'}, {"ī", 'i'}, {"í", 'i'}, {"ǐ", 'i'}, {"ì", 'i'}, {"ō", 'o'}, {"ó", 'o'},
        {"ǒ", 'o'}, {"ò", 'o'}, {"ū", 'u'}, {"ú", 'u'}, {"ǔ", 'u'}, {"ù", 'u'}, {"ǖ", 'v'},
        {"ǘ", 'v'}, {"ǚ", 'v'}, {"ǜ", 'v'}, {"ü", 'v'}, {"ń", 'n'}, {"ň", 'n'}, {"ǹ", 'n'}};
    std::string out;
    for (std::size_t i = 0; i < pinyin.size();) {
        const auto c = static_cast<unsigned char>(pinyin[i]);
        if (c < 0x80) {
            if (c != ' ')
                out += static_cast<char>(std::tolower(c));
            ++i;
            continue;
        }
        const std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        const auto it = kMarked.find(pinyin.substr(i, len));
        out += it != kMarked.end() ? it->second : '?';
        i += len;
    }
    return out;
}

TEST(IdiomList, EveryLineIsACompleteEntryWithAGbkForm) {
    std::string header;
    const std::vector<ListLine> lines = ReadList(header);
    ASSERT_EQ(SplitTabs(header), std::vector<std::string>(kColumns, kColumns + kColumnCount));
    ASSERT_GE(lines.size(), 500u);

    std::set<std::string> seen;
    for (const ListLine& line : lines) {
        SCOPED_TRACE("line " + std::to_string(line.number));
        ASSERT_EQ(line.fields.size(), kColumnCount);
        const std::string& word = line.fields[0];
        EXPECT_FALSE(word.empty());
        EXPECT_FALSE(line.fields[1].empty());
        EXPECT_FALSE(line.fields[2].empty());
        EXPECT_TRUE(seen.insert(word).second) << "duplicate " << word;
        EXPECT_EQ(Syllables(line.fields[1]).size(), CountCodePoints(word)) << word;
        for (const std::string& field : line.fields)
            EXPECT_TRUE(gbk::FromUtf8(field).has_value()) << "no GBK form: " << field;
    }
}

// A synonym or antonym is a link to another idiom of the list: each one names an entry, never
// the entry itself, so that a reader can always look it up.
TEST(IdiomList, SynonymsAndAntonymsNameIdiomsOfTheList) {
    std::string header;
    const std::vector<ListLine> lines = ReadList(header);
    std::set<std::string> words;
    for (const ListLine& line : lines)
        words.insert(line.fields[0]);
    std::string dangling;
    for (const ListLine& line : lines) {
        for (const std::size_t column : {std::size_t{5}, std::size_t{6}}) {
            const std::string& field = line.fields.at(column);
            for (std::size_t start = 0; start < field.size();) {
                std::size_t end = field.find("、", start);
                if (end == std::string::npos)
                    end = field.size();
                const std::string linked = field.substr(start, end - start);
                if (linked == line.fields[0] || !words.contains(linked)) {
                    dangling += "\n  line " + std::to_string(line.number) + " " +
                                line.fields[0] + " " + kColumns[column] + ": " + linked;
                }
                start = end + std::string("、").size();
            }
        }
    }
    EXPECT_EQ(dangling, "");
}

// Share of (idiom, written reading) pairs whose key pinyin from GetPY is the toneless reading,
// with the idioms that differ listed for the failure message.
double Agreement(const std::vector<std::pair<std::string, std::string>>& readings,
                 std::string& differing) {
    std::size_t agree = 0;
    for (const auto& [word, pinyin] : readings) {
        const std::string key = platform::MakeKeyPinyin(gbk::FromUtf8(word).value_or(""));
        if (key == Toneless(pinyin)) {
            ++agree;
        } else {
            differing += "\n  " + word + " " + key + " != " + Toneless(pinyin);
        }
    }
    return readings.empty() ? 0.0
                            : static_cast<double>(agree) / static_cast<double>(readings.size());
}

// Key pinyin must match the written reading for nearly every idiom; this keeps the agreement
// from falling when the pinyin table or the phrase readings change.
TEST(IdiomList, KeyPinyinAgreesWithTheWrittenReading) {
    std::string header;
    std::vector<std::pair<std::string, std::string>> readings;
    for (const ListLine& line : ReadList(header)) {
        if (line.fields.size() == kColumnCount)
            readings.emplace_back(line.fields[0], line.fields[1]);
    }
    std::string differing;
    EXPECT_GE(Agreement(readings, differing), 0.99) << differing;
}

// The same on two reading lists gathered apart from the bundled list: a sample of common
// idioms, and a list rich in polyphonic characters (many of their idioms have since joined
// the bundled list). Both are (idiom TAB reading) lines.
TEST(IdiomList, KeyPinyinAgreesOnIdiomsOutsideTheList) {
    for (const char* name : {"readings-sample.tsv", "readings-polyphonic.tsv"}) {
        std::ifstream in(std::string(QUILLMERE_SOURCE_DIR) + "/tests/data/" + name);
        std::vector<std::pair<std::string, std::string>> readings;
        for (std::string line; std::getline(in, line);) {
            const std::vector<std::string> fields = SplitTabs(line);
            if (fields.size() == 2)
                readings.emplace_back(fields[0], fields[1]);
        }
        ASSERT_GE(readings.size(), 300u) << name;
        std::string differing;
        EXPECT_GE(Agreement(readings, differing), 0.98) << name << differing;
    }
}

}  // namespace
