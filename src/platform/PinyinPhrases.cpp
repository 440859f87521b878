// The phrase table of GetPY and its lookup.
#include "platform/PinyinPhrases.h"

#include "platform/Gbk.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <map>
#include <string>

namespace platform {

namespace {

// Idioms in which a polyphonic character takes a reading other than the one the character
// table gives it. A phrase may also be a shorter context of two or three characters; at each
// position the longest phrase wins.
constexpr PhraseReading kPhrases[] = {
    {"否极泰来", "pi ji tai lai"},
    {"臧否人物", "zang pi ren wu"},
    {"一暴十寒", "yi pu shi han"},
    {"揠苗助长", "ya miao zhu zhang"},
    {"拔苗助长", "ba miao zhu zhang"},
    {"教学相长", "jiao xue xiang zhang"},
    {"土生土长", "tu sheng tu zhang"},
    {"此消彼长", "ci xiao bi zhang"},
    {"长幼有序", "zhang you you xu"},
    {"塞翁失马", "sai weng shi ma"},
    {"改朝换代", "gai chao huan dai"},
    {"百鸟朝凤", "bai niao chao feng"},
    {"没精打采", "mei jing da cai"},
    {"没头没脑", "mei tou mei nao"},
    {"没完没了", "mei wan mei liao"},
    {"大腹便便", "da fu pian pian"},
    {"称心如意", "chen xin ru yi"},
    {"审时度势", "shen shi duo shi"},
    {"以己度人", "yi ji duo ren"},
    {"参差不齐", "cen ci bu qi"},
    {"发人深省", "fa ren shen xing"},
    {"不省人事", "bu xing ren shi"},
    {"图穷匕见", "tu qiong bi xian"},
    {"乳臭未干", "ru xiu wei gan"},
    {"数见不鲜", "shuo jian bu xian"},
    {"心宽体胖", "xin kuan ti pan"},
    {"心广体胖", "xin guang ti pan"},
    {"自怨自艾", "zi yuan zi yi"},
    {"丢三落四", "diu san la si"},
    {"呱呱坠地", "gu gu zhui di"},
    {"暴虎冯河", "bao hu ping he"},
    {"虚与委蛇", "xu yu wei yi"},
    {"博闻强识", "bo wen qiang zhi"},
    {"屏气凝神", "bing qi ning shen"},
    {"好逸恶劳", "hao yi wu lao"},
    {"深恶痛绝", "shen wu tong jue"},
    {"降龙伏虎", "xiang long fu hu"},
    {"风调雨顺", "feng tiao yu shun"},
    {"卷土重来", "juan tu chong lai"},
    {"重蹈覆辙", "chong dao fu zhe"},
    {"重整旗鼓", "chong zheng qi gu"},
    {"破镜重圆", "po jing chong yuan"},
    {"久别重逢", "jiu bie chong feng"},
    {"重见天日", "chong jian tian ri"},
    {"老调重弹", "lao diao chong tan"},
    {"对牛弹琴", "dui niu tan qin"},
    {"弹冠相庆", "tan guan xiang qing"},
    {"歪打正着", "wai da zheng zhao"},
    {"一丘之貉", "yi qiu zhi he"},
    {"莘莘学子", "shen shen xue zi"},
    {"没大没小", "mei da mei xiao"},
    {"没心没肺", "mei xin mei fei"},
    {"婀娜", "e nuo"},
    {"磅礴", "pang bo"},
    {"字里行间", "zi li hang jian"},
    {"各行各业", "ge hang ge ye"},
    {"绿林好汉", "lu lin hao han"},
    {"行家里手", "hang jia li shou"},
    // Two- and three-character contexts that fix a polyphonic character's reading wherever
    // they stand.
    {"重温", "chong wen"},
    {"重弹", "chong tan"},
    {"重新", "chong xin"},
    {"重返", "chong fan"},
    {"重游", "chong you"},
    {"重现", "chong xian"},
    {"重演", "chong yan"},
    {"重叠", "chong die"},
    {"重峦", "chong luan"},
    {"重围", "chong wei"},
    {"重申", "chong shen"},
    {"重振", "chong zhen"},
    {"重操", "chong cao"},
    {"重修", "chong xiu"},
    {"重建", "chong jian"},
    {"重圆", "chong yuan"},
    {"重来", "chong lai"},
    {"重逢", "chong feng"},
    {"重重", "chong chong"},
    {"山重水", "shan chong shui"},
    {"经传", "jing zhuan"},
    {"正传", "zheng zhuan"},
    {"列传", "lie zhuan"},
    {"自传", "zi zhuan"},
    {"传记", "zhuan ji"},
    {"草长", "cao zhang"},
    {"成长", "cheng zhang"},
    {"增长", "zeng zhang"},
    {"滋长", "zi zhang"},
    {"长大", "zhang da"},
    {"年长", "nian zhang"},
    {"兄长", "xiong zhang"},
    {"尊长", "zun zhang"},
    {"长辈", "zhang bei"},
    {"扒外", "pa wai"},
    {"扒手", "pa shou"},
    {"一耙", "yi pa"},
    {"保车", "bao ju"},
    {"舍车", "she ju"},
    {"度德", "duo de"},
    {"揣度", "chuai duo"},
    {"忖度", "cun duo"},
    {"神差", "shen chai"},
    {"出差", "chu chai"},
    {"差遣", "chai qian"},
    {"差使", "chai shi"},
    {"差事", "chai shi"},
    {"劲草", "jing cao"},
    {"劲敌", "jing di"},
    {"劲旅", "jing lv"},
    {"强劲", "qiang jing"},
    {"刚劲", "gang jing"},
    {"苍劲", "cang jing"},
    {"劲松", "jing song"},
    {"调嘴", "tiao zui"},
    {"调和", "tiao he"},
    {"调皮", "tiao pi"},
    {"调解", "tiao jie"},
    {"调停", "tiao ting"},
    {"调剂", "tiao ji"},
    {"调养", "tiao yang"},
    {"调教", "tiao jiao"},
    {"调唆", "tiao suo"},
    {"调笑", "tiao xiao"},
    {"调戏", "tiao xi"},
    {"模样", "mu yang"},
    {"模子", "mu zi"},
    {"一模一样", "yi mu yi yang"},
    {"装模作样", "zhuang mu zuo yang"},
    {"大模大样", "da mu da yang"},
    {"朝天", "chao tian"},
    {"拾级", "she ji"},
    {"引吭", "yin hang"},
    {"纶巾", "guan jin"},
};

// Capacity of `ends` in MatchPhrase. Each step of its loop advances at least one byte and stops at
// `longest` bytes, and the constructor asserts that no phrase is longer than this bound.
constexpr std::size_t kMaxPhraseBytes = 32;

// The table in GBK, keyed by phrase, with each phrase's syllables split once.
struct CompiledPhrases {
    // std::less<> makes lookups transparent, so MatchPhrase can search with a string_view slice
    // without building a std::string. The vectors own the syllable strings that MatchPhrase hands
    // out as views.
    std::map<std::string, std::vector<std::string>, std::less<>> syllables;
    // Byte length of the longest GBK phrase, which bounds how far MatchPhrase scans. A
    // four-character idiom of two-byte characters is 8 bytes.
    std::size_t longest = 0;  // bytes

    CompiledPhrases() {
        for (const PhraseReading& phrase : kPhrases) {
            std::vector<std::string> split;
            std::string_view rest = phrase.syllables;
            // Splits on single spaces, so "yi pu shi han" gives yi, pu, shi, han. When no space is
            // left, find returns npos and min clamps it to the rest's size. The last remove_prefix
            // then empties `rest`, which ends the loop.
            while (!rest.empty()) {
                const std::size_t space = std::min(rest.find(' '), rest.size());
                split.emplace_back(rest.substr(0, space));
                rest.remove_prefix(std::min(space + 1, rest.size()));
            }
            // gbk::Literal aborts on a phrase with no GBK form, so such an entry stops the program
            // on first use instead of being skipped.
            std::string text = gbk::Literal(phrase.text);
            assert(text.size() <= kMaxPhraseBytes);
            longest = std::max(longest, text.size());
            // emplace keeps the first entry for a given GBK text; a later entry with the same text
            // is not stored.
            syllables.emplace(std::move(text), std::move(split));
        }
    }
};

// The function-local static is built once, on the first call. It then lives until the program
// ends, which the views returned by MatchPhrase depend on.
const CompiledPhrases& Compiled() {
    static const CompiledPhrases compiled;
    return compiled;
}

}  // namespace

// Returns the UTF-8 table as written, not the compiled GBK map, so checks see every entry,
// including any that emplace dropped.
std::span<const PhraseReading> PhraseReadings() {
    return kPhrases;
}

bool MatchPhrase(std::string_view gbkText, std::size_t pos, std::size_t& length,
                 std::vector<std::string_view>& tokens) {
    const CompiledPhrases& phrases = Compiled();
    assert(pos <= gbkText.size());
    // Character boundaries after `pos`, up to the longest phrase; the longest is tried first.
    std::array<std::size_t, kMaxPhraseBytes> ends{};
    std::size_t count = 0;
    // Records the byte end of the first, second, third character after `pos`, and so on. It stops
    // once the span reaches `longest` bytes or the text ends. Example: at a four-character idiom
    // with longest 8, ends holds pos+2, pos+4, pos+6 and pos+8.
    for (std::size_t i = pos; i < gbkText.size() && i - pos < phrases.longest;) {
        i = gbk::NextChar(gbkText, i);
        ends[count++] = i;
    }
    // Tries the candidates from the longest down, so at a four-character idiom the 8-byte span is
    // looked up before the 6-, 4- and 2-byte spans. The first hit returns.
    while (count > 0) {
        const std::size_t end = ends[--count];
        const auto found = phrases.syllables.find(gbkText.substr(pos, end - pos));
        if (found == phrases.syllables.end())
            continue;
        length = end - pos;
        tokens.insert(tokens.end(), found->second.begin(), found->second.end());
        return true;
    }
    // On no match `length` and `tokens` are left as they were, and PinyinTokens then falls back to
    // the character table.
    return false;
}

}  // namespace platform
