// Copying the display options out of the settings record.
#include "entry/EntryDisplaySettings.h"

EntryDisplaySettings EntryDisplaySettings::From(const CAppSettings& s) {
    EntryDisplaySettings d;
    // Each field is copied as the settings hold it, without clamping; an option left out here
    // stays at its default on both sides, so operator== never sees it change.
    d.textFontName = s.m_strTextFontName;
    d.titleFontName = s.m_strTitleFontName;
    d.textFontSize = s.m_nTextFontSize;
    d.titleFontSize = s.m_nTitleFontSize;
    d.textColor = s.m_crTextColor;
    d.titleColor = s.m_crTitleColor;
    d.lineSpace = s.m_nLineSpace;
    d.paragraphSpace = s.m_nParagraphSpace;
    d.charSpace = s.m_nCharSpace;
    d.leftBorder = s.m_nLeftBorder;
    d.rightBorder = s.m_nRightBorder;
    d.topBorder = s.m_nTopBorder;
    d.textIndent = s.m_nTextIndent;
    return d;
}
