// CTextColorComboBox: a drop-down list of colour swatches ending in "其它...", the colour
// chooser of the options page 字体与段落.
#pragma once

#include <QComboBox>

#include "shell/AppSettings.h"

/// Each item but the last is a swatch of the colour it carries; the last item is the text
/// "其它..." (white when selected, red otherwise), which asks for any other colour.
class CTextColorComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit CTextColorComboBox(QWidget* parent = nullptr);

    /// Fills the list with the 27 colours and "其它...", and selects `current` (inserted
    /// first when it is not one of them).
    void SetColorList(COLORREF current);
    /// Selects the first item of colour `color`; inserts one at the top when there is none.
    void SelectColor(COLORREF color);
    /// The colour of item `index` (not the last one).
    COLORREF ColorAt(int index) const;
    /// The colour selected; meaningless while "其它..." is.
    COLORREF CurrentColor() const { return ColorAt(currentIndex()); }
    bool IsOtherItem(int index) const { return index >= 0 && index == count() - 1; }

    static const QString& OtherText();

  protected:
    void paintEvent(QPaintEvent* event) override;
};
