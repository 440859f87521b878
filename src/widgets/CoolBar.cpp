// CCoolBar: puts the gripper strip where the bar's placement wants it.
#include "widgets/CoolBar.h"

#include "widgets/CoolBarTitle.h"

CCoolBar::CCoolBar(const QString& caption, QWidget* parent)
    : CSizingControlBar(caption, parent), m_pTitle(new CCoolBarTitle(this)) {
    setTitleBarWidget(m_pTitle);
    UpdateTitle(GetPlacement());
    connect(this, &CSizingControlBar::placementChanged, this, &CCoolBar::UpdateTitle);
}

void CCoolBar::UpdateTitle(Placement placement) {
    // In a row across the top or bottom the strip runs down the bar's left side.
    const bool row = placement == Placement::Horizontal;
    setFeatures(row ? features() | DockWidgetVerticalTitleBar
                    : features() & ~DockWidgetVerticalTitleBar);
    m_pTitle->SetMode(placement == Placement::Floating ? CCoolBarTitle::Mode::Floating
                      : row                            ? CCoolBarTitle::Mode::DockedInRow
                                                       : CCoolBarTitle::Mode::DockedAtSide);
}
