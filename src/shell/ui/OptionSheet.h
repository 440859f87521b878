// COptionSheet: the options dialog "选项" with its two pages, 系统 and 字体与段落, and the
// buttons OK, Cancel, Apply and Help.
#pragma once

#include <QDialog>

class CAppSettings;
class COptPage1;
class COptPage2;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;

/// The pages work on a copy of the seventeen settings. Leaving a page, Apply and OK take
/// the page's data first and stay put when it is not valid. Apply writes the copy into the
/// live settings record, saves it and announces it with applied(); what was applied stays
/// when the sheet is then cancelled. After OK the caller stores the copy (StoreValues).
class COptionSheet : public QDialog {
    Q_OBJECT
  public:
    enum Page { kSystemPage = 0, kFontPage = 1 };

    /// `settings` is the live record: the pages start from it and Apply writes it.
    explicit COptionSheet(CAppSettings& settings, QWidget* parent = nullptr);

    /// Before the sheet opens, chooses the page it opens on; while it is open, switches
    /// pages as the user does (taking the data of the page left).
    void SetActivePage(int page);
    int GetActivePage() const;
    /// The seventeen values of the pages into `settings` (its registry key is left alone).
    void StoreValues(CAppSettings& settings) const;

    COptPage1* Page1() const { return m_pPage1; }
    COptPage2* Page2() const { return m_pPage2; }
    QPushButton* OkButton() const;
    QPushButton* ApplyButton() const;
    QPushButton* HelpButton() const;

    /// OK: takes the active page's data, and closes only when they are valid.
    void accept() override;

  signals:
    /// Apply has written and saved the settings: they are to be applied.
    void applied();
    /// The Help button: show the help topic of the options.
    void helpRequested();

  private:
    void OnApply();
    void OnPageChanged(int index);
    bool TakeActivePage();

    CAppSettings& m_settings;
    QTabWidget* m_pTabs;
    COptPage1* m_pPage1;
    COptPage2* m_pPage2;
    QDialogButtonBox* m_pButtons;
    int m_nActivePage = 0;
    bool m_bTurningBack = false;  ///< the sheet itself switches pages: nothing to take
};
