// Loading and saving the settings record.
#include "shell/AppSettings.h"

#include "platform/Autostart.h"
#include "platform/Gbk.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/RegistryKey.h"

#include <type_traits>
#include <utility>

namespace {

// The buffer a string value is read into, terminating NUL included.
constexpr std::size_t kStringBufferSize = 256;

// Calls `visit(name, field)` for every value, in the order they are read and written.
template <class Settings, class Visit>
void ForEachValue(Settings& s, Visit&& visit) {
    // Loading and saving both walk this single list, so a value's name, field and position cannot
    // differ between reading and writing.
    visit("AutoRun", s.m_nAutoRun);
    visit("Minimize", s.m_nMinimize);
    visit("RecentTotal", s.m_nRecentTotal);
    visit("SearchParam", s.m_nSearchParam);
    visit("TextFontName", s.m_strTextFontName);
    visit("TitleFontName", s.m_strTitleFontName);
    visit("TextFontSize", s.m_nTextFontSize);
    visit("TitleFontSize", s.m_nTitleFontSize);
    visit("TextTextColor", s.m_crTextColor);
    visit("TitleTextColor", s.m_crTitleColor);
    visit("LineSpace", s.m_nLineSpace);
    visit("ParagraphSpace", s.m_nParagraphSpace);
    visit("CharSpace", s.m_nCharSpace);
    visit("LeftBorder", s.m_nLeftBorder);
    visit("RightBorder", s.m_nRightBorder);
    visit("TopBorder", s.m_nTopBorder);
    visit("TextIndent", s.m_nTextIndent);
}

void ShowRegistryFailure() {
    platform::ShowMessage("打开注册表失败！", platform::MessageIcon::Error);
}

}  // namespace

CAppSettings::CAppSettings()
    : m_strTextFontName(gbk::Literal("宋体")), m_strTitleFontName(gbk::Literal("宋体")) {}

bool CAppSettings::BindRegistryKey(platform::RegistryRoot root, std::string keyPath) {
    m_hRootKey = root;
    m_strKeyPath = std::move(keyPath);
    platform::RegistryKey key;
    // Opening is tried first. Create runs only when the key cannot be opened, and neither failure
    // shows a message.
    if (key.Open(m_hRootKey, m_strKeyPath) == platform::RegistryStatus::Ok)
        return true;
    return key.Create(m_hRootKey, m_strKeyPath) == platform::RegistryStatus::Ok;
}

bool CAppSettings::LoadFromRegistry() {
    platform::RegistryKey key;
    if (key.Open(m_hRootKey, m_strKeyPath) != platform::RegistryStatus::Ok) {
        ShowRegistryFailure();
        return false;
    }
    ForEachValue(*this, [&key](std::string_view name, auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        // if constexpr picks the string or number branch per field type at compile time. The other
        // branch is never instantiated for that field.
        if constexpr (std::is_same_v<Field, std::string>) {
            // The buffer of 256 includes the terminating NUL. An empty optional leaves the field
            // at its previous value, which is the default on a fresh record.
            if (auto text = key.QueryString(name, kStringBufferSize))
                field = std::move(*text);
        } else if (const auto number = key.QueryDword(name)) {
            // The DWORD converts to the field's type modulo 2^32. 0xFFFFFFFF becomes -1 in an
            // int32 field and stays 0xFFFFFFFF in a COLORREF field.
            field = static_cast<Field>(*number);
        }
    });
    return true;
}

bool CAppSettings::SaveToRegistry() {
    platform::RegistryKey key;
    if (key.Open(m_hRootKey, m_strKeyPath) != platform::RegistryStatus::Ok) {
        ShowRegistryFailure();
        return false;
    }
    // The autostart entry changes before any value is written. It stays changed even if the writes
    // below fail.
    UpdateAutoRun(m_nAutoRun != 0);
    // std::as_const makes the visitor receive const references, so saving cannot alter a field.
    ForEachValue(std::as_const(*this), [&key](std::string_view name, const auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::string>) {
            key.SetString(name, field);
        } else {
            // A negative int32 is stored as its two's complement, e.g. -1 as 0xFFFFFFFF, and
            // LoadFromRegistry turns it back into -1.
            key.SetDword(name, static_cast<std::uint32_t>(field));
        }
    });
    if (!key.Close()) {  // the store could not keep the values: say so rather than pretend
        ShowRegistryFailure();
        return false;
    }
    return true;
}

void CAppSettings::UpdateAutoRun(bool on) {
    if (!on) {
        platform::RemoveAutostartEntry();
        return;
    }
    const std::string executable = platform::GetExecutablePath();
    // With an empty path nothing is written, and any existing autostart entry is left as it is.
    if (!executable.empty())
        platform::WriteAutostartEntry(executable);
}
