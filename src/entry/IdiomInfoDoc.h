// CIdiomInfoDoc: the idiom the entry view shows — its index entry, its seven fields, the
// user's selection over them and the ranges a full-text search wants highlighted — and the
// text forms made from it (the selected text and the exports).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "entry/EntryExport.h"
#include "entry/EntrySelection.h"
#include "library/LibraryFormat.h"
#include "library/SearchResults.h"

class CIdiomLibrary;

/// Whether the selected text names the fields it starts (a label line before every field
/// whose first byte is selected) or is the selected bytes alone.
enum class SelectionLabels { With, Without };

/// The document of the entry view. Positions in the entry are byte indices into its seven
/// fields joined in display order without separators (pinyin first), as BuildSearchBody
/// joins them.
class CIdiomInfoDoc {
  public:
    CIdiomInfoDoc();

    /// Shows library entry `position` (0 to count - 1; GetEntry throws otherwise): keeps a
    /// copy of its index entry and its position, clears the selection and reads its record
    /// with ReadRecord. On a read failure (the library has said why) the fields are left
    /// empty rather than holding the previous idiom's texts, and false is returned. The
    /// highlights are not touched: the caller clears them before an entry change.
    bool LoadEntry(const CIdiomLibrary& library, int position);

    /// Shows no idiom: no entry, empty fields, no selection and no highlights.
    void Clear();

    /// Highlights the ranges of `hits` (null clears). The document shares the list, so it
    /// stays valid after a later search has replaced the library's results.
    void SetHighlights(std::shared_ptr<const HitList> hits) { m_pHighlights = std::move(hits); }
    const std::shared_ptr<const HitList>& GetHighlights() const { return m_pHighlights; }

    /// Selects bytes 0 to 10000 (a fixed bound, not the entry's length).
    void SelectAll();

    /// The selected text with a label line ("解释：" CR LF tab, preceded by CR LF once text
    /// was output) before every field whose first byte is selected, or without them.
    /// Empty without a selection. A forward selection takes the bytes m_nSelStart to
    /// m_nSelEnd, both included, byte by byte; a backward one takes the whole characters
    /// the view marks.
    std::string GetSelectedText(SelectionLabels labels = SelectionLabels::With) const;
    /// The selected text with its labels as it goes to the clipboard: without a half
    /// character at its end (select all stops at byte 10000, which may split one).
    std::string GetClipboardText() const;
    /// The selected text as querying or full-text searching the selection takes it:
    /// without labels, trimmed (see SelectionQueryText).
    std::string GetSelectionQueryText() const;

    /// A mouse press at selection boundary `boundary`: the anchor goes there and nothing is
    /// selected. True when a selection was marked before, which the view must now clear.
    bool BeginMouseSelection(std::int64_t boundary);
    /// The pointer of a drag reached `boundary`: the selection before it is kept as the
    /// old selection, for the incremental repaint, and the selection follows the pointer.
    void ExtendMouseSelection(std::int64_t boundary);
    EntrySelection GetSelection() const { return {m_nSelStart, m_nSelEnd, m_nSelCount}; }
    EntrySelection GetOldSelection() const {
        return {m_nOldSelStart, m_nOldSelEnd, m_nOldSelCount};
    }

    bool HasEntry() const { return m_pEntry != nullptr; }
    bool HasSelection() const { return m_nSelCount != 0; }

    /// Whether the view marks the character whose first byte is `i` as selected (see
    /// EntrySelection::MarksForDisplay): what the text of the selection takes, whole.
    bool IsSelectedForDisplay(int i) const { return GetSelection().MarksForDisplay(i); }
    /// Whether byte `i` goes into the selected text: m_nSelStart <= i <= m_nSelEnd forward;
    /// backward, when the character holding byte `i` starts in [m_nSelEnd, m_nSelStart).
    bool IsSelectedForText(int i) const;
    /// Whether byte `i` lies in one of the highlighted ranges (both ends included).
    bool IsHighlighted(int i) const;

    /// The idiom text (the entry's title); empty before the first entry.
    std::string GetTitle() const;
    /// The position the entry had when it was loaded; -1 before the first entry.
    int GetEntryPosition() const { return m_nEntryPos; }
    const IdiomIndexEntry* GetEntry() const { return m_pEntry.get(); }
    const IdiomRecord& GetFields() const { return *m_pFields; }

    /// The entry's export form (see BuildExport in EntryExport.h).
    std::string BuildExport(ExportMode mode, std::string_view programFolder) const;
    /// Saves the form `extension` chooses to `path` (see SaveExport in EntryExport.h).
    bool SaveExport(const std::string& path, std::string_view extension,
                    std::string_view programFolder) const;

    // The selection, driven by the entry view's mouse handling. m_nSelCount is 0 for none,
    // > 0 for a forward selection, < 0 for a backward one; the Old values are the selection
    // before the latest mouse move, for the view's incremental repaint.
    std::int32_t m_nSelStart = 0;
    std::int32_t m_nSelEnd = 0;
    std::int32_t m_nSelCount = 0;
    std::int32_t m_nOldSelStart = 0;
    std::int32_t m_nOldSelEnd = 0;
    std::int32_t m_nOldSelCount = 0;

  private:
    bool TextTest(std::int64_t byteIndex, std::int64_t charStart) const;

    /// A copy of the shown index entry: the library's index may move in memory when it
    /// grows or shrinks, so the document never points into it. Null before the first entry.
    std::unique_ptr<IdiomIndexEntry> m_pEntry;
    int m_nEntryPos = -1;
    std::unique_ptr<IdiomRecord> m_pFields;
    std::shared_ptr<const HitList> m_pHighlights;
};
