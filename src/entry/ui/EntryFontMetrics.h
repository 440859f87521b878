// Measuring entry text with Qt: one font's metrics with the widths of the characters
// measured so far, the layout walk's measurer over the body and label fonts, and the
// Unicode text a GBK character is drawn as.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <cstdint>
#include <string_view>

#include "entry/EntryLayout.h"

/// The text one GBK character (one or two bytes, as the layout walk steps) is drawn and
/// measured as. Control characters (CR, LF, tab, ...) become a space: they take a blank
/// cell rather than a box. Bytes that are no GBK character become U+FFFD. Cached.
const QString& GbkCharText(std::string_view gbkChar);

/// One font of the entry view. Every character's width is asked of QFontMetrics once and
/// kept, so that a pass measures only characters it has not met before.
class CEntryFontMetrics {
  public:
    explicit CEntryFontMetrics(const QFont& font);

    const QFont& Font() const { return m_font; }
    /// The extent of one GBK character: its advance, and the font's line height.
    TextExtent MeasureChar(std::string_view gbkChar);
    /// The extent of a GBK text (a label), also measured once and kept.
    TextExtent MeasureText(std::string_view gbkText);
    int Ascent() const { return m_metrics.ascent(); }
    int Height() const { return m_metrics.height(); }
    /// How many times QFontMetrics was asked for a width.
    std::int64_t MeasureCalls() const { return m_nMeasureCalls; }

  private:
    QFont m_font;
    QFontMetrics m_metrics;
    QHash<std::uint16_t, int> m_widths;
    QHash<QByteArray, int> m_textWidths;
    std::int64_t m_nMeasureCalls = 0;
};

/// The layout walk's measurer: characters in the body font, labels in the label font.
class CEntryTextMeasurer : public IEntryTextMeasurer {
  public:
    CEntryTextMeasurer(CEntryFontMetrics& body, CEntryFontMetrics& label)
        : m_body(body), m_label(label) {}
    TextExtent MeasureChar(std::string_view gbkChar) override {
        return m_body.MeasureChar(gbkChar);
    }
    TextExtent MeasureLabel(std::string_view gbkText) override {
        return m_label.MeasureText(gbkText);
    }

  private:
    CEntryFontMetrics& m_body;
    CEntryFontMetrics& m_label;
};
