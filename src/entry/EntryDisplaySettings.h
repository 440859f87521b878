// The entry view's own copy of the display options: fonts, colours, spacing and margins.
#pragma once

#include <cstdint>
#include <string>

#include "shell/AppSettings.h"

/// The thirteen display options of CAppSettings as the entry view keeps them between two
/// ApplySettings calls. Spacing and margins are logical units (1/96 inch); font sizes are
/// points; colours are 0x00BBGGRR. Values are taken as the settings hold them.
struct EntryDisplaySettings {
    std::string textFontName;   ///< GBK face name of the body text
    std::string titleFontName;  ///< GBK face name of the section labels
    std::int32_t textFontSize = 0;
    std::int32_t titleFontSize = 0;
    COLORREF textColor = 0;
    COLORREF titleColor = 0;
    std::int32_t lineSpace = 0;
    std::int32_t paragraphSpace = 0;
    std::int32_t charSpace = 0;
    std::int32_t leftBorder = 0;
    std::int32_t rightBorder = 0;
    std::int32_t topBorder = 0;
    std::int32_t textIndent = 0;

    static EntryDisplaySettings From(const CAppSettings& settings);

    bool operator==(const EntryDisplaySettings&) const = default;
};
