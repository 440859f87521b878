// CIdiomInfoView: the entry view, a vertically scrolling page that draws the shown idiom
// as headed sections through the entry layout walk, and lets the user select its text with
// the mouse and scroll it with the keyboard and the wheel.
#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>

#include <cstdint>
#include <memory>
#include <string>

#include "entry/EntryDisplaySettings.h"
#include "entry/EntryLayout.h"
#include "entry/EntrySelection.h"
#include "entry/ui/EntryFontMetrics.h"
#include "library/SearchResults.h"

class CAppSettings;
class CIdiomInfoDoc;
class CIdiomLibrary;
class QPainter;

/// The main pane: shows the document's idiom as up to seven sections (pinyin, explanation,
/// example, source, synonyms, antonyms, alternative forms), each under a heading bitmap and
/// label, in the user's fonts, colours and spacing, with full-text hits and the selection
/// marked. The page is as wide as the view (lines break at its right margin, there is no
/// horizontal scrolling) and as tall as the text plus a 20-unit bottom margin; all page
/// coordinates are logical units of 1/96 inch.
class CIdiomInfoView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    /// `settings` is read live by ApplySettings; `programFolder` ends in '/' and holds
    /// image/Title.bmp, the heading bitmap (a missing one draws nothing).
    CIdiomInfoView(CIdiomInfoDoc& document, const CAppSettings& settings,
                   const std::string& programFolder, QWidget* parent = nullptr);
    ~CIdiomInfoView() override;

    /// A new current idiom (what the all-idioms list sends when its current row changes):
    /// clear the highlights, load entry `position` of `library` into the document, lay out,
    /// scroll to the top and redraw. A position outside the library shows no idiom.
    void ShowEntry(const CIdiomLibrary& library, int position);
    /// Highlight these byte ranges of the shown entry (full-text hits) and redraw.
    void SetHighlights(std::shared_ptr<const HitList> hits);
    /// Re-read the display settings (fonts, colours, spacing, margins) and redraw. The page
    /// height follows on that redraw.
    void ApplySettings();
    /// Show no idiom (the shown one was deleted or the library was reloaded).
    void ClearEntry();
    CIdiomInfoDoc& GetDocument();

    /// The measuring pass: the page size the shown entry needs at the current width, grown
    /// from the current page height (never shrunk). The scroll bars are not touched.
    QSize MeasureEntry();
    /// The page size (W, H): W is the viewport's width, H the height the passes left.
    QSize GetTotalSize() const;
    /// Walks the shown entry with the view's fonts and settings, in page coordinates (the
    /// page's top at 0 whatever the scroll position), with lines broken at `width` (-1: the
    /// view's width); `rule` Keep leaves the page height alone. For hit testing, the
    /// selection repaint and printing.
    EntryLayoutResult WalkLayout(IEntryLayoutVisitor& visitor,
                                 EntryHeightRule rule = EntryHeightRule::Keep, int width = -1);
    /// What of the page the drawing pass paints, given the exposed area.
    enum class DrawArea {
        Overhang,    ///< what meets it, with glyphs that may reach into it from outside
        WholeCells,  ///< only characters and headings whose cells meet it (a printed page)
    };
    /// The drawing pass onto `painter` in page coordinates: headings, then every character
    /// in its colours (selected: white on blue; a full-text hit: red on black; otherwise
    /// the text colour). Only what meets `exposed` (page coordinates) is painted, as `area`
    /// says; lines break at `width` (-1: the view's width). Returns the page height the pass
    /// ends with, grown and shrunk to fit the text; the caller decides whether to keep it.
    std::int64_t DrawEntry(QPainter& painter, const QRect& exposed, int width = -1,
                           DrawArea area = DrawArea::Overhang);

    /// The selection boundary (a byte index of the entry) at a point of the viewport: the
    /// first character in reading order after the point; the entry's byte count below the
    /// last line. Points outside the viewport count too (a drag holds the mouse).
    std::int64_t HitTest(const QPoint& viewportPoint);
    /// Repaints the characters whose marking differs between the document's old selection
    /// (before the latest mouse move) and its selection, and nothing else.
    void RepaintSelection();
    /// Selects the whole entry and shows it.
    void OnSelectAll();
    /// Puts the selected text, with its field labels, on the clipboard as Unicode text.
    void CopySelection();

    /// Text measurements asked of Qt so far, in both fonts (each character once per font).
    std::int64_t MeasureCalls() const;
    /// The heading bitmap (null when image/Title.bmp is missing or unreadable).
    const QPixmap& TitleBitmap() const { return m_hTitleBitmap; }
    const EntryDisplaySettings& DisplaySettings() const { return m_display; }
    const QFont& TextFont() const { return m_textMetrics->Font(); }
    const QFont& TitleFont() const { return m_titleMetrics->Font(); }

  signals:
    /// The selection was made, cleared or changed by select all (not at every mouse move
    /// of a drag): what depends on it (copy, the selection commands) follows.
    void selectionChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    /// Repaints the characters marked by one of the two selections and not by the other.
    void RepaintSelectionChange(const EntrySelection& before, const EntrySelection& after);
    /// Sets the page height and fits the vertical scroll bar to it and to the viewport.
    void SetScrollSizes(std::int64_t height);
    /// Fits the scroll bar after a drawing pass changed the page height; runs after the
    /// paint event, since the bar may appear or go and resize the viewport.
    void ScheduleScrollUpdate();

    CIdiomInfoDoc& m_document;
    const CAppSettings& m_settings;
    EntryDisplaySettings m_display;
    std::unique_ptr<CEntryFontMetrics> m_textMetrics;
    std::unique_ptr<CEntryFontMetrics> m_titleMetrics;
    QPixmap m_hTitleBitmap;           ///< the heading bitmap at its own size; null when missing
    std::int64_t m_nTotalHeight = 0;  ///< H, the page height
    bool m_bScrollUpdatePending = false;
    bool m_bDragging = false;  ///< a mouse selection is in progress
};
