// CCoolBar: the pane bar: a sizing bar with a gripper strip and a close button that hides it.
#pragma once

#include "widgets/SizingControlBar.h"

class CCoolBarTitle;

class CCoolBar : public CSizingControlBar {
    Q_OBJECT

  public:
    /// The main frame's bar is captioned "快捷信息栏".
    explicit CCoolBar(const QString& caption, QWidget* parent = nullptr);

    CCoolBarTitle* GetTitle() const { return m_pTitle; }

  private:
    void UpdateTitle(Placement placement);

    CCoolBarTitle* m_pTitle;
};
