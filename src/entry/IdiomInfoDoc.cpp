// The entry document: the shown idiom, its selection, highlights and text forms.
#include "entry/IdiomInfoDoc.h"

#include <algorithm>
#include <cstddef>

#include "entry/DisplayLabels.h"
#include "entry/SelectionQueryText.h"
#include "library/IdiomLibrary.h"
#include "platform/Gbk.h"

namespace {

// Select-all is a forward selection from 0 to byte 10000. Bytes of an entry beyond that index are
// not taken.
constexpr std::int32_t kSelectAllEnd = 10000;

}  // namespace

// The record is allocated once and never released. Clear and a failed load empty it in place, so
// `*m_pFields` is dereferenced without checks.
CIdiomInfoDoc::CIdiomInfoDoc() : m_pFields(std::make_unique<IdiomRecord>()) {}

// Both the current and the previous selection are reset. If the record cannot be read, the fields
// are emptied, but the copied index entry and position stay. The title still shows, and an export
// then holds only the pinyin and explanation headings.
bool CIdiomInfoDoc::LoadEntry(const CIdiomLibrary& library, int position) {
    const IdiomIndexEntry& entry = library.GetEntry(position);
    m_nSelStart = m_nSelEnd = m_nSelCount = 0;
    m_nOldSelStart = m_nOldSelEnd = m_nOldSelCount = 0;
    m_pEntry = std::make_unique<IdiomIndexEntry>(entry);
    m_nEntryPos = position;
    if (library.ReadRecord(*m_pEntry, *m_pFields))
        return true;
    *m_pFields = IdiomRecord{};
    return false;
}

// Position -1 and a null entry mark "nothing loaded". Highlights are dropped with the entry.
void CIdiomInfoDoc::Clear() {
    m_nSelStart = m_nSelEnd = m_nSelCount = 0;
    m_nOldSelStart = m_nOldSelEnd = m_nOldSelCount = 0;
    m_pEntry.reset();
    m_nEntryPos = -1;
    *m_pFields = IdiomRecord{};
    m_pHighlights.reset();
}

void CIdiomInfoDoc::SelectAll() {
    m_nSelStart = 0;
    m_nSelEnd = kSelectAllEnd;
    m_nSelCount = kSelectAllEnd;
}

// Returns whether a selection existed before the press. The previous-selection fields are left as
// they were.
bool CIdiomInfoDoc::BeginMouseSelection(std::int64_t boundary) {
    const bool hadSelection = HasSelection();
    const EntrySelection selection = ::BeginMouseSelection(GetSelection(), boundary);
    m_nSelStart = selection.start;
    m_nSelEnd = selection.end;
    m_nSelCount = selection.count;
    return hadSelection;
}

// The selection before this move is kept in the m_nOld fields, so that it can be compared with the
// new one.
void CIdiomInfoDoc::ExtendMouseSelection(std::int64_t boundary) {
    m_nOldSelStart = m_nSelStart;
    m_nOldSelEnd = m_nSelEnd;
    m_nOldSelCount = m_nSelCount;
    const EntrySelection selection = ::ExtendMouseSelection(GetSelection(), boundary);
    m_nSelStart = selection.start;
    m_nSelEnd = selection.end;
    m_nSelCount = selection.count;
}

// Forward, the closed byte range: with the mouse's selection this takes in the character
// under the pointer. Backward, the closed byte range would start and end with half
// characters, so a byte is taken when its character's first byte is one the view marks.
bool CIdiomInfoDoc::TextTest(std::int64_t byteIndex, std::int64_t charStart) const {
    if (m_nSelCount > 0)
        return m_nSelStart <= byteIndex && byteIndex <= m_nSelEnd;
    if (m_nSelCount < 0)
        return m_nSelEnd <= charStart && charStart < m_nSelStart;
    return false;
}

// Finds the field holding byte `i`, then steps characters from the field's start to the one
// containing it. For example, with a field "a" followed by a two-byte character and i = fieldStart
// + 2, j goes 0 → 1 and stops (next is 3), giving charStart = fieldStart + 1.
bool CIdiomInfoDoc::IsSelectedForText(int i) const {
    if (i < 0)
        return false;
    std::int64_t fieldStart = 0;
    for (const std::string* field : DisplayFields(*m_pFields)) {
        const std::int64_t end = fieldStart + static_cast<std::int64_t>(field->size());
        if (i < end) {
            std::size_t j = 0;
            const auto offset = static_cast<std::size_t>(i - fieldStart);
            // A byte alone does not show whether it leads or trails a character, so the walk
            // starts at the field's first byte.
            while (gbk::NextChar(*field, j) <= offset)
                j = gbk::NextChar(*field, j);
            return TextTest(i, fieldStart + static_cast<std::int64_t>(j));
        }
        fieldStart = end;
    }
    return TextTest(i, i);  // past the last field: no character, only the byte range counts
}

// Highlight ranges are closed: both `first` and `last` count.
bool CIdiomInfoDoc::IsHighlighted(int i) const {
    if (!m_pHighlights)
        return false;
    return std::any_of(m_pHighlights->begin(), m_pHighlights->end(),
                       [i](const HitRange& r) { return r.first <= i && i <= r.last; });
}

// Walks every byte in display order, keeping `k` in step with the layout's byte indices (empty
// fields add nothing). Each byte that TextTest accepts is copied. With labels, a field's label
// goes in only when its first byte is taken, so a selection starting mid-field has no label for
// that field.
std::string CIdiomInfoDoc::GetSelectedText(SelectionLabels labels) const {
    static const std::string colon = gbk::Literal("：");
    std::string out;
    bool started = false;
    std::int64_t k = 0;  // byte index of field[b] in the entry
    const auto fields = DisplayFields(*m_pFields);
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const std::string& field = *fields[f];
        for (std::size_t j = 0; j < field.size();) {
            const std::size_t next = gbk::NextChar(field, j);
            const std::int64_t charStart = k;
            for (std::size_t b = j; b < next; ++b, ++k) {
                if (!TextTest(k, charStart)) {
                    if (started)
                        return out;  // the selection is one contiguous run
                    continue;
                }
                if (b == 0 && labels == SelectionLabels::With) {
                    if (started)
                        out.append("\r\n");
                    out.append(DisplayLabels()[f]).append(colon).append("\r\n\t");
                }
                out.push_back(field[b]);
                started = true;
            }
            j = next;
        }
    }
    return out;
}

// A selection can end on a lead byte without its trail byte, and that half character is dropped
// here.
std::string CIdiomInfoDoc::GetClipboardText() const {
    std::string text = GetSelectedText();
    if (gbk::EndsWithLoneLeadByte(text))
        text.pop_back();
    return text;
}

std::string CIdiomInfoDoc::GetSelectionQueryText() const {
    return SelectionQueryText(GetSelectedText(SelectionLabels::Without));
}

// An empty title when no entry is loaded.
std::string CIdiomInfoDoc::GetTitle() const {
    return m_pEntry ? std::string(FieldText(m_pEntry->text)) : std::string();
}

std::string CIdiomInfoDoc::BuildExport(ExportMode mode, std::string_view programFolder) const {
    return ::BuildExport(mode, GetTitle(), *m_pFields, programFolder);
}

bool CIdiomInfoDoc::SaveExport(const std::string& path, std::string_view extension,
                               std::string_view programFolder) const {
    return ::SaveExport(path, extension, GetTitle(), *m_pFields, programFolder);
}
