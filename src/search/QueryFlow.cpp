// The query flow and the navigation history of the all-idioms list.
#include "search/QueryFlow.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "library/IdiomLibrary.h"
#include "platform/Gbk.h"
#include "platform/Pinyin.h"

namespace {

constexpr std::size_t kMaxQueryBytes = CQueryFlow::kBufferSize - 1;

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool AllAsciiLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsAsciiLetter);
}

std::string LowercaseAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

CQueryFlow::CQueryFlow(CIdiomLibrary& library, PinyinFunction getPY)
    : m_library(library), m_getPY(getPY ? getPY : &platform::GetPY) {}

int CQueryFlow::RowCount() const {
    return m_library.GetCount();
}

QueryOutcome CQueryFlow::RunQuery(std::string_view text) {
    if (text.empty())
        return {};
    if (AllAsciiLetters(text)) {
        // Typed pinyin: no exact lookup, even if an idiom had exactly this text.
        return SearchKeyPinyin(LowercaseAscii(text.substr(0, kMaxQueryBytes)), text);
    }
    const int position = m_library.FindIdiom(text);
    if (position >= 0) {
        QueryOutcome outcome;
        outcome.action = QueryOutcome::Action::ShowRow;
        outcome.row = position;
        outcome.rowChanged = SelectRow(position);
        return outcome;
    }
    // Not an idiom of the library: its pinyin goes to the sound-alike search. A text longer
    // than the source buffer is cut there, never in the middle of a character.
    char source[kBufferSize] = {};
    char keyPinyin[kBufferSize] = {};
    const std::string_view cut = gbk::TruncateToBytes(text, kMaxQueryBytes);
    std::memcpy(source, cut.data(), cut.size());
    if (m_getPY(source, keyPinyin, static_cast<int>(kBufferSize), "") <= 0) {
        QueryOutcome outcome;
        outcome.message =
            platform::Message{"获取汉字拼音时失败！", "拼音失败", platform::MessageIcon::Error};
        return outcome;
    }
    return SearchKeyPinyin(std::string_view(keyPinyin, ::strnlen(keyPinyin, kMaxQueryBytes)), text);
}

QueryOutcome CQueryFlow::SearchKeyPinyin(std::string_view keyPinyin, std::string_view queryText) {
    QueryOutcome outcome;
    outcome.action = QueryOutcome::Action::SoundAlike;
    outcome.soundAlikeCount = m_library.SearchSoundAlike(std::string(keyPinyin));
    if (outcome.soundAlikeCount == 0) {
        outcome.message = platform::Message{"找不到成语[" + gbk::ToUtf8(queryText) + "]！",
                                            "查询结束", platform::MessageIcon::Information};
    }
    return outcome;
}

QueryOutcome CQueryFlow::SearchCurrentSoundAlike() {
    if (m_nCurRow < 0 || m_nCurRow >= RowCount())
        return {};
    const std::string keyPinyin(FieldText(m_library.GetEntry(m_nCurRow).keyPinyin));
    return RunQuery(keyPinyin);
}

bool CQueryFlow::SelectRow(int row) {
    return MakeCurrent(row).changed;
}

RowChange CQueryFlow::MakeCurrent(int row) {
    if (row < 0 || row >= RowCount())
        return {};
    if (row == m_nCurRow)
        return {row, false};
    m_nCurRow = row;
    PushHistory(row);
    return {row, true};
}

// The history records every row that becomes current. Showing the item at the history
// position again (back and forward do that) records nothing. Reaching a new row after going
// back first reverses the part from the position to the end, so that going back from the new
// row retraces the way the user came: A B C D, back twice (at B), then X gives A D C B X.
void CQueryFlow::PushHistory(int row) {
    const int count = static_cast<int>(m_history.size());
    if (m_nHistoryPos >= 0 && m_history[m_nHistoryPos] == row)
        return;
    if (m_nHistoryPos >= 0 && m_nHistoryPos < count - 1) {
        std::reverse(m_history.begin() + m_nHistoryPos, m_history.end());
    }
    m_history.push_back(row);
    m_nHistoryPos = static_cast<int>(m_history.size()) - 1;
}

RowChange CQueryFlow::Back() {
    if (m_nHistoryPos < 0 || m_nHistoryPos >= static_cast<int>(m_history.size()))
        return {};
    if (m_nHistoryPos > 0)
        --m_nHistoryPos;
    return MakeCurrent(m_history[m_nHistoryPos]);
}

RowChange CQueryFlow::Forward() {
    const int count = static_cast<int>(m_history.size());
    if (m_nHistoryPos < 0 || m_nHistoryPos >= count)
        return {};
    if (m_nHistoryPos < count - 1)
        ++m_nHistoryPos;
    return MakeCurrent(m_history[m_nHistoryPos]);
}

RowChange CQueryFlow::NextIdiom() {
    int row = m_nCurRow + 1;
    if (row >= RowCount())
        row = 0;
    return MakeCurrent(row);
}

RowChange CQueryFlow::PreviousIdiom() {
    int row = m_nCurRow - 1;
    if (row < 0)
        row = RowCount() - 1;
    return MakeCurrent(row);
}

void CQueryFlow::OnIdiomAdded(int position) {
    for (std::int32_t& row : m_history) {
        if (row >= position)
            ++row;
    }
    if (m_nCurRow >= position)
        ++m_nCurRow;
}

void CQueryFlow::OnIdiomDeleted(int position) {
    std::vector<std::int32_t> kept;
    int newPos = -1;
    for (int i = 0; i < static_cast<int>(m_history.size()); ++i) {
        const std::int32_t row = m_history[i];
        if (row != position) {
            const std::int32_t moved = row > position ? row - 1 : row;
            if (kept.empty() || kept.back() != moved)
                kept.push_back(moved);
        }
        // The item at the position maps to itself if it stays (or to the item it merged
        // into), else to the nearest older item that stays.
        if (i == m_nHistoryPos)
            newPos = static_cast<int>(kept.size()) - 1;
    }
    if (newPos < 0 && !kept.empty())
        newPos = 0;  // no older item stayed: the oldest left
    m_history = std::move(kept);
    m_nHistoryPos = newPos;
    if (m_nCurRow == position) {
        m_nCurRow = -1;
    } else if (m_nCurRow > position) {
        --m_nCurRow;
    }
}
