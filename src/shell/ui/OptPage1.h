// COptPage1: the options page "系统": start with the login, live in the tray, the size of
// the recent-queries list and the sound-alike precision.
#pragma once

#include <QWidget>

#include <cstdint>

class CAppSettings;
class QCheckBox;
class QLineEdit;
class QSlider;
class QToolButton;

/// The page keeps its own copy of four settings. Put writes the copy into the controls,
/// Take reads the controls back into it and checks them.
class COptPage1 : public QWidget {
    Q_OBJECT
  public:
    explicit COptPage1(QWidget* parent = nullptr);

    void Load(const CAppSettings& settings);
    void Store(CAppSettings& settings) const;
    void PutData();
    /// False (after the message, with the focus on the box) when RecentTotal is not an
    /// integer from 3 to 100; the copy then keeps its previous values.
    bool TakeData();

    QCheckBox* AutoRunBox() const { return m_pAutoRun; }
    QCheckBox* MinimizeBox() const { return m_pMinimize; }
    QLineEdit* RecentTotalBox() const { return m_pRecentTotal; }
    QToolButton* UpButton() const { return m_pUp; }
    QToolButton* DownButton() const { return m_pDown; }
    QSlider* SearchParamSlider() const { return m_pSearchParam; }

    std::int32_t m_nAutoRun = 0;
    std::int32_t m_nMinimize = 0;
    std::int32_t m_nRecentTotal = 0;
    std::int32_t m_nSearchParam = 0;

  signals:
    /// The user changed something on the page.
    void modified();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    /// An up-down step: RecentTotal moves from the value in the box (or, when the box holds
    /// no integer, from the page's value) and the box shows it.
    void Step(int step);

    QCheckBox* m_pAutoRun;
    QCheckBox* m_pMinimize;
    QLineEdit* m_pRecentTotal;
    QToolButton* m_pUp;
    QToolButton* m_pDown;
    QSlider* m_pSearchParam;
    bool m_bExchanging = false;
};
