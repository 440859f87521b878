/*
 * Checks CAppSettings against a registry file kept in a temporary configuration folder.
 * XDG_CONFIG_HOME points at m_dir, so the registry file and the autostart entry both land inside
 * it. Messages go to a recording sink. Loaded binds the options key and then loads, which is the
 * start-up order. Set writes raw values straight into the store, so tests can control their types
 * and byte lengths. Cases cover defaults, save and load round trips, the autostart entry, the
 * rules for reading values, damaged files and stores that cannot be opened or written.
 */
#include "shell/AppSettings.h"

#include "platform/Autostart.h"
#include "platform/Gbk.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/RegistryFile.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryText.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;

namespace {

constexpr RegistryRoot kLm = RegistryRoot::LocalMachine;
const std::string kKey(CAppSettings::kOptionsKeyPath);

// Settings over a registry file in a temporary configuration folder, messages recorded.
class AppSettingsTest : public ::testing::Test {
  protected:
    TempDir m_dir;
    // This must come before m_store, because m_store's default path is read from the environment
    // when the member is built.
    ScopedEnv m_config{"XDG_CONFIG_HOME", m_dir.Path().string()};
    FileRegistryStore m_store{DefaultRegistryFilePath()};
    ScopedRegistryStore m_useStore{m_store};
    RecordingMessageSink m_messages;
    ScopedMessageSink m_useMessages{m_messages};

    std::string RegistryText() const { return m_dir.Read("quillmere/registry.reg"); }

    // Binds and loads a fresh record, as start-up does.
    CAppSettings Loaded() {
        CAppSettings settings;
        settings.BindRegistryKey(kLm, kKey);
        settings.LoadFromRegistry();
        return settings;
    }

    // Values set directly in the store under the options key.
    void Set(const std::vector<std::pair<std::string, RegistryValue>>& values) {
        RegistryKey key;
        ASSERT_EQ(key.Create(kLm, kKey), RegistryStatus::Ok);
        for (const auto& [name, value] : values)
            key.SetValue(name, value);
    }
};

// Sz appends the terminating NUL that a REG_SZ value carries; Sz("A") is the two bytes "A\0".
RegistryValue Sz(const std::string& gbkText) {
    return {kRegSz, gbkText + '\0'};
}

}  // namespace

TEST_F(AppSettingsTest, FirstStartCreatesTheEmptyKeyAndKeepsTheDefaults) {
    const CAppSettings defaults;
    EXPECT_EQ(defaults.m_strTextFontName, gbk::Literal("宋体"));
    // With red in the low byte, 0x00FF0000 is pure blue.
    EXPECT_EQ(defaults.m_crTitleColor, 0x00FF0000u);

    CAppSettings settings;
    EXPECT_TRUE(settings.BindRegistryKey(kLm, kKey));
    EXPECT_TRUE(settings.LoadFromRegistry());
    // A first start finds nothing to load: the fields stay at their defaults, no message is shown,
    // and the key exists in the written file.
    EXPECT_EQ(settings, defaults);
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_EQ(ParseRegistryText(RegistryText()).OpenKey(kLm, kKey), RegistryStatus::Ok);
}

TEST_F(AppSettingsTest, SavedValuesLoadBackAndAutoRunFollowsTheAutostartEntry) {
    CAppSettings settings;
    settings.BindRegistryKey(kLm, kKey);
    settings.m_nMinimize = 0;
    settings.m_nRecentTotal = 100;
    settings.m_nSearchParam = 0;
    settings.m_strTextFontName = gbk::Literal("楷体");
    settings.m_strTitleFontName = gbk::Literal("微软雅黑");
    settings.m_nTextFontSize = 9;
    settings.m_nTitleFontSize = 72;
    settings.m_crTextColor = 0x00123456;
    settings.m_crTitleColor = 0xFFFFFFFF;
    settings.m_nLineSpace = -3;  // stored and loaded as it is
    settings.m_nParagraphSpace = 0;
    settings.m_nCharSpace = 2;
    settings.m_nLeftBorder = 1;
    settings.m_nRightBorder = 2;
    settings.m_nTopBorder = 3;
    settings.m_nTextIndent = 4;
    ASSERT_TRUE(settings.SaveToRegistry());
    // Equality covers every field, so each value set above must come back unchanged, including the
    // full 0xFFFFFFFF colour.
    EXPECT_EQ(Loaded(), settings);
    // m_nAutoRun is still at its default here, and the save wrote a desktop entry that starts the
    // executable.
    EXPECT_EQ(m_dir.Read("autostart/quillmere.desktop"), AutostartEntryText(GetExecutablePath()));

    settings.m_nAutoRun = 0;
    EXPECT_TRUE(settings.SaveToRegistry());
    EXPECT_FALSE(std::filesystem::exists(AutostartEntryPath()));
    // Saving again while both the setting and the entry are absent must not count as a failure.
    EXPECT_TRUE(settings.SaveToRegistry());  // AutoRun 0 and no entry: no error
    EXPECT_EQ(Loaded(), settings);
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(AppSettingsTest, FontNamesLoadOnlyAsTerminatedStringsOfAtMost256Bytes) {
    const std::string songti = gbk::Literal("宋体");
    struct Case {
        const char* label;
        RegistryValue text;
        RegistryValue title;
        std::string expectedText;
        std::string expectedTitle;
    };
    // A font name loads only from REG_SZ or REG_EXPAND_SZ data that ends in a NUL and is at most
    // 256 bytes. Any other value leaves the default (Songti), as the DWORD, binary, empty and
    // 257-byte cases show.
    const Case cases[] = {
        {"title longer than text", Sz("A"), Sz(std::string(200, 'T')), "A", std::string(200, 'T')},
        {"text longer than title", Sz(std::string(255, 'X')), Sz("B"), std::string(255, 'X'), "B"},
        {"expand string", {kRegExpandSz, std::string("Fang\0", 5)}, Sz(""), "Fang", ""},
        {"not a string",
         {kRegDword, DwordBytes(7)},
         {kRegBinary, std::string("Hei\0", 4)},
         songti,
         songti},
        {"no terminating NUL", {kRegSz, "Hei"}, {kRegSz, ""}, songti, songti},
        {"257 bytes", Sz(std::string(256, 'L')), Sz("B"), songti, "B"},
    };
    for (const Case& c : cases) {
        // Both values are rewritten each time, so no case depends on the previous one.
        Set({{"TextFontName", c.text}, {"TitleFontName", c.title}});
        const CAppSettings settings = Loaded();
        EXPECT_EQ(settings.m_strTextFontName, c.expectedText) << c.label;
        EXPECT_EQ(settings.m_strTitleFontName, c.expectedTitle) << c.label;
    }
}

TEST_F(AppSettingsTest, FourByteValuesAreReadWhateverTheirTypeAndMissingOnesKeepTheField) {
    // 0xFFFFFFFB becomes -5, a binary value of 4 bytes still counts, and the 2-byte LineSpace is
    // ignored, so that field keeps its default.
    Set({{"RecentTotal", {kRegDword, DwordBytes(0xFFFFFFFB)}},
         {"SearchParam", {kRegBinary, DwordBytes(250)}},
         {"LineSpace", {kRegBinary, "\x05\x00"}},
         {"TextTextColor", Sz("abc")}});
    const CAppSettings settings = Loaded();
    CAppSettings expected;
    expected.m_nRecentTotal = -5;  // no range check on loading
    expected.m_nSearchParam = 250;
    expected.m_crTextColor = 0x00636261;  // "abc" and its NUL are 4 bytes
    EXPECT_EQ(settings, expected);
}

TEST_F(AppSettingsTest, BadRegistryFileKeepsDefaultsAndTheNextSaveWritesASoundFile) {
    // A good file is saved first, and the damaged cases are cut from its text.
    CAppSettings saved;
    saved.m_nAutoRun = 0;
    saved.m_nRecentTotal = 33;
    saved.m_nTopBorder = 44;
    saved.BindRegistryKey(kLm, kKey);
    ASSERT_TRUE(saved.SaveToRegistry());
    const std::string sound = RegistryText();
    // The position of the TopBorder value, used to cut the file partway through that value's line.
    const std::size_t topBorder = sound.find("\"TopBorder\"");
    ASSERT_NE(topBorder, std::string::npos);

    struct Case {
        const char* label;
        std::string file;
        std::int32_t recentTotal;  // what loading gives
        std::int32_t topBorder;
    };
    // With a cut before the key line, nothing loads and the defaults 10 and 20 stay. With a cut 15
    // bytes into the TopBorder line, RecentTotal still loads as 33 but TopBorder keeps 20.
    const Case cases[] = {
        {"cut inside the key line", sound.substr(0, sound.find("Options]")), 10, 20},
        {"cut inside a value", sound.substr(0, topBorder + 15), 33, 20},
        {"nonsense", std::string("\0\xFF[[\n\"=\x01", 8) + std::string(500, '\xB1'), 10, 20},
        {"not UTF-8", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brambletok\\Quillmere\\Options\xC0]\n", 10,
         20},
        {"empty", "", 10, 20},
    };
    for (const Case& c : cases) {
        m_dir.Write("quillmere/registry.reg", c.file);
        CAppSettings settings = Loaded();
        EXPECT_EQ(settings.m_nRecentTotal, c.recentTotal) << c.label;
        EXPECT_EQ(settings.m_nTopBorder, c.topBorder) << c.label;
        EXPECT_EQ(settings.m_strTextFontName, gbk::Literal("宋体")) << c.label;
        // A damaged file is not reported; loading keeps whatever it could read.
        EXPECT_TRUE(m_messages.messages.empty()) << c.label;

        // AutoRun 0 keeps the save away from the autostart entry.
        settings.m_nAutoRun = 0;
        ASSERT_TRUE(settings.SaveToRegistry()) << c.label;
        const std::string written = RegistryText();
        // The saved file must parse and format back to exactly the same text.
        EXPECT_EQ(FormatRegistryText(ParseRegistryText(written)), written) << c.label;
        EXPECT_EQ(Loaded(), settings) << c.label;
    }
}

TEST_F(AppSettingsTest, StoreThatCannotBeUsedShowsTheMessageAndChangesNothing) {
    // A directory where the registry file should be makes the store unusable. Binding fails
    // without a message, while the failed load and the failed save each show one error. The field
    // keeps 7 and no autostart entry appears.
    std::filesystem::create_directories(m_store.Path());  // a folder where the file should be
    CAppSettings settings;
    settings.m_nTopBorder = 7;
    EXPECT_FALSE(settings.BindRegistryKey(kLm, kKey));
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_FALSE(settings.LoadFromRegistry());
    EXPECT_EQ(settings.m_nTopBorder, 7);
    EXPECT_FALSE(settings.SaveToRegistry());
    EXPECT_FALSE(std::filesystem::exists(AutostartEntryPath()));  // nothing written
    ASSERT_EQ(m_messages.messages.size(), 2u);
    for (const Message& message : m_messages.messages) {
        EXPECT_EQ(message.text, "打开注册表失败！");
        EXPECT_EQ(message.icon, MessageIcon::Error);
    }
}

TEST_F(AppSettingsTest, SaveThatCannotBeWrittenIsReportedAsAFailure) {
    CAppSettings settings;
    settings.m_nAutoRun = 0;
    ASSERT_TRUE(settings.BindRegistryKey(kLm, kKey));
    // The bind has already succeeded; a plain file where the folder should be makes only the save
    // fail.
    std::filesystem::remove_all(m_dir.Path() / "quillmere");
    m_dir.Write("quillmere", "a file where the folder should be");
    EXPECT_FALSE(settings.SaveToRegistry());
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{"打开注册表失败！"});
}
