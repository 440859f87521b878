// The settings record: every user option with its default, and its store in the registry.
#pragma once

#include "platform/Registry.h"

#include <cstdint>
#include <string>
#include <string_view>

/// A colour as 0x00BBGGRR.
using COLORREF = std::uint32_t;

/// The seventeen user options, named after their registry values, and the registry key
/// they live under. Plain data: the options sheet copies it, edits the copy and copies it
/// back. Values are used as the registry holds them; only the options page range-checks
/// RecentTotal.
class CAppSettings {
  public:
    static constexpr std::string_view kOptionsKeyPath = "SOFTWARE\\Brambletok\\Quillmere\\Options";

    CAppSettings();

    /// Remembers the key and creates it (with its parents) when it does not exist. True when
    /// the key exists afterwards. Never shows a message.
    bool BindRegistryKey(platform::RegistryRoot root, std::string keyPath);

    /// Reads every value of the bound key. A 4-byte value that is missing (or not 4 bytes
    /// long) leaves its field unchanged, whatever its type; a font name is taken only when it
    /// is REG_SZ or REG_EXPAND_SZ, at most 256 bytes and NUL-terminated. When the key cannot
    /// be opened, shows "打开注册表失败！" and returns false with every field unchanged.
    bool LoadFromRegistry();

    /// Updates the autostart entry from AutoRun, then writes every value. Shows
    /// "打开注册表失败！" and returns false when the key cannot be opened (nothing is written)
    /// or when the store cannot keep what was written.
    bool SaveToRegistry();

    /// Starts the program with the user's login when `on`, otherwise stops doing so: writes
    /// or removes the autostart entry for the running executable. Failures are silent.
    void UpdateAutoRun(bool on);

    bool operator==(const CAppSettings&) const = default;

    platform::RegistryRoot m_hRootKey = platform::RegistryRoot::LocalMachine;
    std::string m_strKeyPath{kOptionsKeyPath};

    std::int32_t m_nAutoRun = 1;           ///< AutoRun: start with the user's login (0/1)
    std::int32_t m_nMinimize = 1;          ///< Minimize: live in the tray, start hidden (0/1)
    std::int32_t m_nRecentTotal = 10;      ///< RecentTotal: recent queries kept
    std::int32_t m_nSearchParam = 60;      ///< SearchParam: sound-alike precision slider, 0..100
    std::string m_strTextFontName;         ///< TextFontName: GBK face name, default 宋体
    std::string m_strTitleFontName;        ///< TitleFontName: GBK face name, default 宋体
    std::int32_t m_nTextFontSize = 12;     ///< TextFontSize, points
    std::int32_t m_nTitleFontSize = 10;    ///< TitleFontSize, points
    COLORREF m_crTextColor = 0x00000000;   ///< TextTextColor: black
    COLORREF m_crTitleColor = 0x00FF0000;  ///< TitleTextColor: blue
    std::int32_t m_nLineSpace = 20;        ///< LineSpace
    std::int32_t m_nParagraphSpace = 10;   ///< ParagraphSpace: between sections
    std::int32_t m_nCharSpace = 0;         ///< CharSpace: extra space between characters
    std::int32_t m_nLeftBorder = 20;       ///< LeftBorder
    std::int32_t m_nRightBorder = 20;      ///< RightBorder
    std::int32_t m_nTopBorder = 20;        ///< TopBorder
    std::int32_t m_nTextIndent = 20;       ///< TextIndent: text under each section title
};
