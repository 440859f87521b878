// COptPage2: the options page "字体与段落": the entry view's fonts, colours, spacing,
// margins and indent.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

#include "shell/AppSettings.h"

class CTextColorComboBox;
class QComboBox;

/// The page keeps its own copy of thirteen settings. The numeric boxes suggest values but
/// take any integer; the font boxes suggest the installed scalable families (those with
/// Chinese first) and take any name.
class COptPage2 : public QWidget {
    Q_OBJECT
  public:
    /// The boxes that hold a number, in the order of the page.
    enum NumberBox {
        TextSize, TitleSize, LineSpace, ParagraphSpace, CharSpace,
        LeftBorder, RightBorder, TopBorder, TextIndent, kNumberBoxCount
    };

    explicit COptPage2(QWidget* parent = nullptr);

    void Load(const CAppSettings& settings);
    void Store(CAppSettings& settings) const;
    /// Writes the copy into the boxes and rebuilds both colour lists from it.
    void PutData();
    /// False (after the message, with the focus on the box) when a numeric box holds no
    /// integer or a font name has no GBK form; the copy then keeps its previous values.
    bool TakeData();

    QComboBox* TextFontBox() const { return m_pTextFont; }
    QComboBox* TitleFontBox() const { return m_pTitleFont; }
    QComboBox* NumberBoxAt(NumberBox box) const { return m_numbers[box]; }
    CTextColorComboBox* TextColorBox() const { return m_pTextColor; }
    CTextColorComboBox* TitleColorBox() const { return m_pTitleColor; }

    std::string m_strTextFontName;  ///< GBK
    std::string m_strTitleFontName;
    COLORREF m_crTextColor = 0;
    COLORREF m_crTitleColor = 0;
    std::int32_t m_nTextFontSize = 0;
    std::int32_t m_nTitleFontSize = 0;
    std::int32_t m_nLineSpace = 0;
    std::int32_t m_nParagraphSpace = 0;
    std::int32_t m_nCharSpace = 0;
    std::int32_t m_nLeftBorder = 0;
    std::int32_t m_nRightBorder = 0;
    std::int32_t m_nTopBorder = 0;
    std::int32_t m_nTextIndent = 0;

  signals:
    /// The user changed something on the page.
    void modified();

  private:
    std::int32_t* NumberMember(NumberBox box);
    /// A choice in a colour list: a colour, or "其它..." and the colour dialog.
    void OnColorChosen(CTextColorComboBox* box, COLORREF& member, int index);

    QComboBox* m_pTextFont;
    QComboBox* m_pTitleFont;
    CTextColorComboBox* m_pTextColor;
    CTextColorComboBox* m_pTitleColor;
    QComboBox* m_numbers[kNumberBoxCount];
    bool m_bExchanging = false;
};
