// CQueryFlow: turns a typed text into a shown idiom and keeps the navigation history
// (the query queue) of the all-idioms list. It holds no window: the list view asks it what
// to do and carries the answer out (selecting and scrolling rows, showing entries, filling
// the related-idioms tree, showing messages).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/MessageSink.h"

class CIdiomLibrary;

/// What RunQuery decided; the list view carries it out in this order: the row or the
/// sound-alike results first, then the message.
struct QueryOutcome {
    enum class Action {
        None,        ///< nothing to do but show `message`, if any
        ShowRow,     ///< `row` is current now: bring it into view; show its entry if `rowChanged`
        SoundAlike,  ///< the sound-alike search ran: rebuild the tree's sound-alike node, and
                     ///< when `soundAlikeCount` > 0 show the bar with its tab "相关成语"
    };
    Action action = Action::None;
    int row = -1;
    bool rowChanged = false;
    int soundAlikeCount = 0;
    std::optional<platform::Message> message;
};

/// A row made current by a navigation command.
struct RowChange {
    int row = -1;          ///< the row now current (bring it into view); -1: nothing happened
    bool changed = false;  ///< it was not current before: show its entry
};

/// The query flow and the history of the rows shown, over the rows of the all-idioms list
/// (row i shows library entry i).
class CQueryFlow {
  public:
    /// The pinyin conversion: text, output buffer, its size, separator; > 0 on success.
    using PinyinFunction = int (*)(const char* text, char* out, int outSize, const char* separator);
    /// Working buffers for the pinyin conversion: 255 text bytes and a terminator.
    static constexpr std::size_t kBufferSize = 256;

    /// `getPY` defaults to the platform's GetPY; tests may pass another conversion.
    explicit CQueryFlow(CIdiomLibrary& library, PinyinFunction getPY = nullptr);

    /// Runs a query: an empty text does nothing; a text of ASCII letters only is lowercased
    /// and searched as key pinyin (the exact lookup is skipped); any other text that is an
    /// idiom of the library makes its row current (a row already current is not recorded
    /// again); otherwise the text is converted with GetPY and searched as key pinyin.
    /// Key pinyin and the text handed to GetPY are cut to 255 bytes on a character boundary.
    QueryOutcome RunQuery(std::string_view text);
    /// RunQuery on the key pinyin of the current row; nothing when no row is current.
    QueryOutcome SearchCurrentSoundAlike();

    /// Makes `row` current, as selecting it in the list does: when it differs from the
    /// current row it becomes current and is recorded in the history. Returns true when it
    /// changed. A row outside the list changes nothing and gives false.
    bool SelectRow(int row);
    /// Records a row that has become current (see the history rules in the .cpp).
    void PushHistory(int row);

    /// Walk the history: one step older / newer (staying put at either end), then make that
    /// item current. Nothing happens while the history is empty.
    RowChange Back();
    RowChange Forward();
    /// The next / previous idiom in list order, wrapping at both ends (previous with no
    /// current row goes to the last idiom). Nothing happens while the list is empty.
    RowChange NextIdiom();
    RowChange PreviousIdiom();

    // Command enabling.
    static bool CanQuery(std::string_view queryBoxText) { return !queryBoxText.empty(); }
    bool CanSearchCurrent() const { return m_nCurRow >= 0; }
    bool CanBack() const { return m_nHistoryPos > 0; }
    bool CanForward() const {
        return m_nHistoryPos >= 0 && m_nHistoryPos < static_cast<int>(m_history.size()) - 1;
    }

    /// Keeps rows naming the same idioms after the library inserted an entry at `position`:
    /// every row at or after it moves up by one, in the history and as the current row.
    void OnIdiomAdded(int position);
    /// After the entry at `position` was deleted: history items of that row are dropped
    /// (neighbours that become equal merge), later rows move down by one, the history
    /// position stays on its item or, when that was dropped, goes to the nearest older one.
    /// A deleted current row leaves no row current.
    void OnIdiomDeleted(int position);

    int GetCurRow() const { return m_nCurRow; }
    const std::vector<std::int32_t>& GetHistory() const { return m_history; }
    int GetHistoryPos() const { return m_nHistoryPos; }

  private:
    RowChange MakeCurrent(int row);
    int RowCount() const;
    QueryOutcome SearchKeyPinyin(std::string_view keyPinyin, std::string_view queryText);

    CIdiomLibrary& m_library;
    PinyinFunction m_getPY;
    int m_nCurRow = -1;                   ///< the current row; -1 before any
    std::vector<std::int32_t> m_history;  ///< rows shown, oldest first; never cleared
    int m_nHistoryPos = -1;               ///< index of the shown item; -1 while empty
};
