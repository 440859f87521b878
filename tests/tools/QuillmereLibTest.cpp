// Runs the built quillmere-lib on libraries in temporary folders and checks its exit codes
// and its output.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Gbk.h"
#include "support/TempDir.h"

namespace {

// code stays -1 when the process did not exit normally.
struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

// Each embedded quote closes the quoting, adds an escaped quote and reopens it; it's becomes
// 'it'\''s'.
std::string ShellQuoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

class QuillmereLib : public ::testing::Test {
  protected:
    void SetUp() override {
        m_lib = m_dir.File("lib");
        // Each add prints the index position the idiom takes, so a later add can land before an
        // earlier one. 一心一意 is added second but prints 0.
        Expect({"create", m_lib}, 0, "");
        Expect({"add", m_lib, "--text", "半途而废", "--pinyin", "ban tu er fei", "--explanation",
                "中途停止"},
               0, "0\n");
        Expect({"add", m_lib, "--text", "一心一意", "--pinyin", "yi xin yi yi", "--explanation",
                "专心", "--example", "第一行\r\n第二行"},
               0, "0\n");
        Expect({"add", m_lib, "--text", "三心二意", "--pinyin", "san xin er yi", "--explanation",
                "不专心"},
               0, "1\n");
    }

    /// Runs the tool with `args`, where "{lib}" stands for the fixture's library and "{dir}"
    /// for the temporary folder; its standard input is `input` (default: empty).
    Result Run(std::vector<std::string> args, const std::string& input = "/dev/null") const {
        // Only the first occurrence of each placeholder in an argument is replaced.
        std::string command = ShellQuoted(QUILLMERE_PROGRAM_DIR "/quillmere-lib");
        for (std::string& arg : args) {
            for (const auto& [name, value] :
                 {std::pair<std::string, std::string>{"{lib}", m_lib}, {"{dir}", Dir()}}) {
                if (const std::size_t at = arg.find(name); at != std::string::npos) {
                    arg.replace(at, name.size(), value);
                }
            }
            command += " " + ShellQuoted(arg);
        }
        // Output goes to files in the temporary folder, which each run overwrites and then reads
        // back.
        command += " >" + ShellQuoted(m_dir.File("stdout")) + " 2>" +
                   ShellQuoted(m_dir.File("stderr")) + " <" + ShellQuoted(input);
        const int status = std::system(command.c_str());
        Result result;
        // A process ended by a signal gives -1.
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = m_dir.Read("stdout");
        result.err = m_dir.Read("stderr");
        return result;
    }

    /// Runs the tool and checks its exit code and its whole standard output.
    void Expect(const std::vector<std::string>& args, int code, const std::string& out) const {
        const Result result = Run(args);
        std::string shown;
        for (const std::string& arg : args)
            shown += arg + " ";
        EXPECT_EQ(result.code, code) << shown << "\nstderr: " << result.err;
        EXPECT_EQ(result.out, out) << shown;
        // Success is quiet on stderr; usage and library errors say why there.
        if (code == 0) {
            EXPECT_EQ(result.err, "") << shown;
        } else if (code >= 2) {
            EXPECT_NE(result.err, "") << shown;
        }
    }

    std::string Dir() const { return m_dir.Path().string(); }

    TempDir m_dir;
    std::string m_lib;
};

struct Row {
    std::vector<std::string> args;
    int code;
    std::string out;
};

TEST_F(QuillmereLib, ReadingAndSearchingCommands) {
    // The list columns show records placed in the order they were added. 半途而废 sits at 0 with 27
    // bytes, 一心一意 at 27 with 39, and 三心二意 at 66 with 25. A miss prints -1 or nothing and exits 1.
    // The CR LF in the example is shown escaped.
    const std::vector<Row> rows = {
        {{"list", "{lib}"},
         0,
         "0\t一心一意\tyixinyiyi\t27\t39\n"
         "1\t三心二意\tsanxineryi\t66\t25\n"
         "2\t半途而废\tbantuerfei\t0\t27\n"},
        {{"find", "{lib}", "三心二意"}, 0, "1\n"},
        {{"find", "{lib}", "四面八方"}, 1, "-1\n"},
        {{"show", "{lib}", "一心一意"},
         0,
         "拼音\tyi xin yi yi\n解释\t专心\n例句\t第一行\\r\\n第二行\n出处\t\n近义词\t\n反义词\t\n"
         "也作\t\n"},
        {{"show", "{lib}", "四面八方"}, 1, ""},
        {{"fulltext", "{lib}", "心"}, 0, "0\t一心一意\t1\t14-15\n1\t三心二意\t1\t17-18\n"},
        {{"fulltext", "{lib}", "三心"}, 0, "1\t三心二意\t0\t\n"},
        {{"fulltext", "{lib}", "四面"}, 1, ""},
        {{"soundalike", "{lib}", "yixinyiyi"}, 0, "0\t一心一意\n"},
        {{"soundalike", "{lib}", "sanxineryi"}, 0, "1\t三心二意\n"},
        {{"soundalike", "{lib}", "sanxineryi", "--precision", "10"}, 1, ""},
        {{"soundalike", "{lib}", "zzz"}, 1, ""},
        {{"similarity", "xinxiang", "xinxiangshicheng"}, 0, "10\n"},
        {{"pinyin", "一心一意"}, 0, "yixinyiyi\n"},
        {{"pinyin", "一心一意", "--separator", " "}, 0, "yi xin yi yi\n"},
        {{"check", "{lib}"}, 0, ""},
    };
    for (const Row& row : rows)
        Expect(row.args, row.code, row.out);
}

TEST_F(QuillmereLib, UsageErrorsExitWith2AndLibraryErrorsWith3) {
    std::string fortyBytes;
    for (int i = 0; i < 20; ++i)
        fortyBytes += "字";
    // Bad arguments exit 2; this includes text that GBK cannot hold and a 20-character text that
    // is 40 bytes in GBK. Missing or unusable files and libraries exit 3. An idiom that is not
    // there exits 1.
    const std::vector<Row> rows = {
        {{}, 2, ""},
        {{"frobnicate"}, 2, ""},
        {{"find", "{lib}"}, 2, ""},
        {{"find", "{lib}", "一心一意", "more"}, 2, ""},
        {{"find", "{lib}", "一心一意", "--precision", "5"}, 2, ""},
        {{"find", "{lib}", "😀"}, 2, ""},
        {{"show", "{lib}", "😀"}, 2, ""},
        {{"soundalike", "{lib}", "yi", "--precision"}, 2, ""},
        {{"soundalike", "{lib}", "yi", "--precision", "high"}, 2, ""},
        {{"pinyin", "😀"}, 2, ""},
        {{"add", "{lib}", "--text", "四面八方"}, 2, ""},
        {{"add", "{lib}", "--text", fortyBytes, "--explanation", "太长"}, 2, ""},
        {{"add", "{lib}", "--text", "四面八方", "--explanation", "到处😀"}, 2, ""},
        {{"add", "{lib}", "--text", "四面八方", "--explanation", "x", "--explanation", "y"}, 2, ""},
        {{"entry", "{lib}", "一心一意"}, 2, ""},
        {{"entry", "{lib}", "一心一意", "--format", "pdf"}, 2, ""},
        {{"export", "{lib}", "{dir}/list.xml"}, 2, ""},
        {{"import", "{lib}", "{dir}/list.json", "--format", "xml"}, 2, ""},
        {{"info", "{dir}/missing"}, 3, ""},
        {{"list", "{dir}"}, 3, ""},  // a folder without a library: nothing is created
        {{"add", "{dir}/missing", "--text", "四面八方", "--explanation", "x"}, 3, ""},
        {{"create", "{lib}"}, 3, ""},  // never over an existing library
        {{"import", "{lib}", "{dir}/missing.tsv"}, 3, ""},
        {{"entry", "{lib}", "一心一意", "--format", "text", "--out", "{dir}/no/such/f.txt"}, 3, ""},
        {{"delete", "{lib}", "四面八方"}, 1, ""},
        {{"modify", "{lib}", "四面八方", "--note", "x"}, 1, ""},
        {{"entry", "{lib}", "四面八方", "--format", "text"}, 1, ""},
    };
    for (const Row& row : rows)
        Expect(row.args, row.code, row.out);
    // None of the failing commands left a library in the folder or created the missing path.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("IdmDat.Idx")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("missing")));
}

TEST_F(QuillmereLib, HelpForTheToolAndEveryCommand) {
    const Result help = Run({"--help"});
    EXPECT_EQ(help.code, 0);
    const std::vector<std::string> commands = {
        "create", "info",   "list",     "find",       "show",       "add",    "modify", "delete",
        "import", "export", "fulltext", "soundalike", "similarity", "pinyin", "entry",  "check",
        "compact", "repair"};
    for (const std::string& command : commands) {
        // The overall help lists each command indented by two spaces, and each command's own help
        // starts with its usage line.
        EXPECT_NE(help.out.find("  " + command + " "), std::string::npos) << command;
        const Result one = Run({command, "--help"});
        EXPECT_EQ(one.code, 0) << command;
        EXPECT_EQ(one.out.rfind("usage: quillmere-lib " + command, 0), 0u) << one.out;
    }
}

TEST_F(QuillmereLib, InfoPrintsTheHeader) {
    const Result result = Run({"info", "{lib}"});
    EXPECT_EQ(result.code, 0);
    // The update time is the creation's: its digits are written as # here.
    std::string out = result.out;
    const std::size_t updated = out.find("updated: ");
    ASSERT_NE(updated, std::string::npos) << out;
    for (std::size_t i = updated; i < out.size() && out[i] != '\n'; ++i) {
        if (std::isdigit(static_cast<unsigned char>(out[i])))
            out[i] = '#';
    }
    const std::size_t credits = out.find("credits: ");
    EXPECT_EQ(out.substr(0, credits),
              "magic: FFIdmIdx\nscrambled: 1\nversion: 1.0.0\n"
              "updated: ####-##-## ##:##:## UTC\ncount: 3\n");
    // The credits stay on their line, however many lines they have.
    EXPECT_GT(out.size(), credits + 10);
    EXPECT_EQ(out.find('\n', credits), out.size() - 1) << out;
    // The index size is checked for three entries.
    EXPECT_EQ(std::filesystem::file_size(m_lib + "/IdmDat.Idx"), 340u + 3 * 100);
}

TEST_F(QuillmereLib, EditsChangeTheLibrary) {
    Expect({"modify", "{lib}", "半途而废", "--example", "他半途而废了"}, 0, "");
    Expect({"show", "{lib}", "半途而废"}, 0,
           "拼音\tban tu er fei\n解释\t中途停止\n例句\t他半途而废了\n出处\t\n近义词\t\n"
           "反义词\t\n也作\t\n");
    // The changed record went to the end of the data file; the others stay where they were.
    Expect({"list", "{lib}"}, 0,
           "0\t一心一意\tyixinyiyi\t27\t39\n"
           "1\t三心二意\tsanxineryi\t66\t25\n"
           "2\t半途而废\tbantuerfei\t91\t42\n");
    Expect({"delete", "{lib}", "一心一意"}, 0, "");
    Expect({"find", "{lib}", "一心一意"}, 1, "-1\n");
    // An add with the same text as a deleted idiom takes position 0 again, and a second add with
    // that text is accepted.
    Expect({"add", "{lib}", "--text", "一心一意", "--explanation", "专心", "--key-pinyin", "yx"}, 0,
           "0\n");
    Expect({"add", "{lib}", "--text", "一心一意", "--explanation", "又一次"}, 0, "1\n");
    Expect({"check", "{lib}"}, 0, "");
}

TEST_F(QuillmereLib, CheckListsTheFaultsOfADamagedLibrary) {
    // Cutting the data file to 30 bytes leaves records that run past its end. check exits 3 and
    // lists the faults on stdout.
    std::filesystem::resize_file(m_lib + "/IdmDat.Dat", 30);
    const Result result = Run({"check", "{lib}"});
    EXPECT_EQ(result.code, 3);
    EXPECT_FALSE(result.out.empty());
}

TEST_F(QuillmereLib, EntryWritesTheSavedFormsInGbk) {
    const std::string text = gbk::Literal(
        "\t成语“半途而废”的详细信息\r\n\r\n拼音\r\n\tban tu er fei\r\n\r\n解释\r\n\t中途停止\r\n"
        "\r\n");
    // The text form is GBK with CR LF line ends; with --out the same bytes go to the file and
    // nothing is printed.
    Expect({"entry", "{lib}", "半途而废", "--format", "text"}, 0, text);
    Expect({"entry", "{lib}", "半途而废", "--format", "text", "--out", "{dir}/e.txt"}, 0, "");
    EXPECT_EQ(m_dir.Read("e.txt"), text);

    const Result html = Run({"entry", "{lib}", "半途而废", "--format", "html"});
    EXPECT_EQ(html.code, 0);
    const std::string folder =
        std::filesystem::canonical(QUILLMERE_PROGRAM_DIR).string().substr(1) + "/";
    EXPECT_NE(html.out.find("src=\"file:///" + folder + "image/Quillmere.gif\""), std::string::npos)
        << html.out;
}

TEST_F(QuillmereLib, ExportThenImportIntoAnEmptyLibraryGivesTheSameIdioms) {
    // The first export takes its format from the list's suffix, and the ".again" copy names it
    // with --format. The two exports must match byte for byte.
    for (const std::string format : {"json", "csv", "tsv"}) {
        const std::string list = "{dir}/list." + format;
        const std::string copy = "{dir}/copy-" + format;
        Expect({"export", "{lib}", list}, 0, "exported 3\n");
        Expect({"import", copy, list}, 3, "");  // the folder must exist
        std::filesystem::create_directory(Dir() + "/copy-" + format);
        Expect({"import", copy, list}, 0, "imported 3, skipped 0\n");
        Expect({"export", copy, list + ".again", "--format", format}, 0, "exported 3\n");
        EXPECT_EQ(m_dir.Read("list." + format), m_dir.Read("list." + format + ".again"));
        Expect({"show", copy, "一心一意"}, 0,
               "拼音\tyi xin yi yi\n解释\t专心\n例句\t第一行\\r\\n第二行\n出处\t\n近义词\t\n"
               "反义词\t\n也作\t\n");
    }
}

TEST_F(QuillmereLib, ImportOfAListWithFaultyItemsImportsNothingUnlessToldToSkipThem) {
    m_dir.Write("more.tsv",
                "word\tpinyin\texplanation\n"
                "四面八方\tsi mian ba fang\t各个方面\n"
                "\tyi\t没有成语\n"
                "一心一意\tyi xin yi yi\t又一次\n");
    const std::string index = m_dir.Read("lib/IdmDat.Idx");
    const std::string data = m_dir.Read("lib/IdmDat.Dat");
    const Result refused = Run({"import", "{lib}", "{dir}/more.tsv"});
    EXPECT_EQ(refused.code, 3);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("more.tsv line 3: no word"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--skip-bad"), std::string::npos) << refused.err;
    EXPECT_EQ(m_dir.Read("lib/IdmDat.Idx"), index);
    EXPECT_EQ(m_dir.Read("lib/IdmDat.Dat"), data);

    const Result result = Run({"import", "{lib}", "{dir}/more.tsv", "--skip-bad"});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "imported 2, skipped 1\n");
    EXPECT_NE(result.err.find("line 3 skipped"), std::string::npos) << result.err;
    // Five entries now, including a second 一心一意, which puts 四面八方 at 2 and 半途而废 at 4.
    Expect({"find", "{lib}", "四面八方"}, 0, "2\n");
    Expect({"find", "{lib}", "半途而废"}, 0, "4\n");
    Expect({"check", "{lib}"}, 0, "");

    // A list whose only row is faulty imports nothing and exits 1. Unparsable JSON exits 3, and a
    // value given to --skip-bad is a usage error.
    m_dir.Write("none.csv", "word,explanation\n,x\n");
    Expect({"import", "{lib}", "{dir}/none.csv", "--skip-bad"}, 1, "");
    m_dir.Write("broken.json", "[{\"word\": ");
    Expect({"import", "{lib}", "{dir}/broken.json"}, 3, "");
    Expect({"import", "{lib}", "{dir}/more.tsv", "--skip-bad=yes"}, 2, "");
}

TEST_F(QuillmereLib, ImportReadsStandardInputAndNamesTheLineOfAnUnclosedQuote) {
    m_dir.Write("list.csv",
                "word,pinyin,explanation\n"
                "画蛇添足,hua she tian zu,\"多此一举\n"
                "守株待兔,shou zhu dai tu,死守经验\n");
    // "-" reads standard input, so the format must be named. The list file is fed in as stdin.
    const Result refused = Run({"import", "{lib}", "-", "--format", "csv"}, m_dir.File("list.csv"));
    EXPECT_EQ(refused.code, 3);
    EXPECT_NE(refused.err.find("standard input line 2: the quoted field opened on line 2 is "
                               "never closed"),
              std::string::npos)
        << refused.err;
    const Result skipped =
        Run({"import", "{lib}", "-", "--format", "csv", "--skip-bad"}, m_dir.File("list.csv"));
    EXPECT_EQ(skipped.out, "imported 1, skipped 1\n");
    Expect({"find", "{lib}", "守株待兔"}, 0, "1\n");
}

TEST_F(QuillmereLib, CompactAndRepairLookAfterTheLibrary) {
    Expect({"modify", "{lib}", "半途而废", "--example", "他半途而废了"}, 0, "");
    Expect({"delete", "{lib}", "一心一意"}, 0, "");
    // After the modify, the data file still holds the old copy of the changed record, so compact
    // has bytes to reclaim.
    const std::size_t before = m_dir.Read("lib/IdmDat.Dat").size();
    const Result compacted = Run({"compact", "{lib}"});
    EXPECT_EQ(compacted.code, 0) << compacted.err;
    const std::size_t after = m_dir.Read("lib/IdmDat.Dat").size();
    EXPECT_LT(after, before);
    EXPECT_EQ(compacted.out, "data file: " + std::to_string(before) + " bytes before, " +
                                 std::to_string(after) + " after\n");
    Expect({"show", "{lib}", "半途而废"}, 0,
           "拼音\tban tu er fei\n解释\t中途停止\n例句\t他半途而废了\n出处\t\n近义词\t\n"
           "反义词\t\n也作\t\n");

    Expect({"repair", "{lib}"}, 0, "the library is sound: nothing to repair\n");
    // Removing the last byte damages only the final record. check then points to repair, and
    // repair keeps the one good entry and the damaged file.
    std::filesystem::resize_file(m_lib + "/IdmDat.Dat", after - 1);  // the last record cut
    const Result check = Run({"check", "{lib}"});
    EXPECT_EQ(check.code, 3);
    EXPECT_NE(check.err.find("quillmere-lib repair"), std::string::npos) << check.err;
    const Result repaired = Run({"repair", "{lib}"});
    EXPECT_EQ(repaired.code, 0) << repaired.err;
    EXPECT_EQ(repaired.out.rfind("saved 1, lost 1, merged 0 copies\nlost: entry ", 0), 0u)
        << repaired.out;
    EXPECT_NE(repaired.out.find("damaged file kept as " + m_lib + "/IdmDat.Dat.damaged\n"),
              std::string::npos)
        << repaired.out;
    Expect({"check", "{lib}"}, 0, "");
}

TEST_F(QuillmereLib, SeveralToolsEditingAtOnceLoseNothing) {
    // Four shells at the same time: two add five idioms each, two change an idiom five times.
    const std::string tool = ShellQuoted(QUILLMERE_PROGRAM_DIR "/quillmere-lib");
    // Each of the four subshells runs its five commands in sequence in the background. p 0 and 1
    // add ten idioms, and p 2 and 3 modify 半途而废. Any failing command prints "failed", and wait
    // holds until all four finish.
    std::string script;
    for (int p = 0; p < 4; ++p) {
        script += "(";
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(p) + std::to_string(i);
            script += tool + (p < 2 ? " add " + ShellQuoted(m_lib) + " --text 成语" + n +
                                          " --explanation x"
                                    : " modify " + ShellQuoted(m_lib) + " 半途而废 --example " + n);
            script += " >/dev/null || echo failed; ";
        }
        script += ") & ";
    }
    script += "wait";
    const std::string output = m_dir.File("concurrent");
    ASSERT_EQ(std::system((script + " >" + ShellQuoted(output) + " 2>&1").c_str()), 0);
    // Empty output means every command succeeded, and 3 + 10 list lines means no add was lost to a
    // concurrent write.
    EXPECT_EQ(m_dir.Read("concurrent"), "");
    const Result list = Run({"list", "{lib}"});
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 3 + 10);
    Expect({"check", "{lib}"}, 0, "");
}

TEST_F(QuillmereLib, TheBundledListImportsWhole) {
    const Result result = Run({"import", "{dir}/bundled", QUILLMERE_SOURCE_DIR "/data/idioms.tsv"});
    // Importing into a folder that does not exist fails before any file is written.
    EXPECT_EQ(result.code, 3);  // the folder must exist
    std::filesystem::create_directory(Dir() + "/bundled");
    const Result imported = Run(
        {"import", "{dir}/bundled", QUILLMERE_SOURCE_DIR "/data/idioms.tsv", "--format", "tsv"});
    EXPECT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(imported.out.rfind("imported ", 0), 0u) << imported.out;
    // The bundled list imports with no line skipped, and the result passes check.
    EXPECT_TRUE(imported.out.ends_with(", skipped 0\n")) << imported.out << imported.err;
    Expect({"check", "{dir}/bundled"}, 0, "");
}

}  // namespace
