// CIdiomEditFlow: the add, edit and delete commands of the all-idioms list, from the edit
// dialog's answer through the library edit to the list, history and entry view kept in step,
// with the commands' messages.
#pragma once

#include <string>
#include <string_view>

#include "library/LibraryFormat.h"

class CIdiomLibrary;

/// What the edit dialog shows and gives back: the idiom text, the key pinyin it computes on
/// OK and the seven texts of the record, all GBK.
struct IdiomEditFields {
    std::string text;
    std::string keyPinyin;
    IdiomRecord record;
};

/// What the flows need from the window: the edit dialog, the list's current row, and the
/// list (with the history and the entry view behind it) told of every change of positions.
class IIdiomEditHost {
  public:
    virtual ~IIdiomEditHost() = default;
    /// Runs the edit dialog with `caption` (UTF-8) on `fields`; true when the user left it
    /// with OK, `fields` then holding the dialog's texts and key pinyin.
    virtual bool RunEditDialog(std::string_view caption, IdiomEditFields& fields) = 0;
    /// The list's current row; -1 when none is.
    virtual int GetCurRow() const = 0;
    /// The library inserted an entry at `position`: later rows move up by one.
    virtual void OnIdiomAdded(int position) = 0;
    /// The library removed the entry at `position`: later rows move down by one.
    virtual void OnIdiomDeleted(int position) = 0;
    /// The idiom at `position` has a new record: an entry view showing it shows it anew.
    virtual void OnIdiomChanged(int position) = 0;
    /// Makes `row` current as when the user selects it, showing its idiom; -1: no row is
    /// current and no idiom is shown.
    virtual void MakeCurrent(int row) = 0;
};

/// The three commands. Each shows its own messages (after the library's) and leaves the
/// list naming the library's entries, whatever happens. A library reloaded because another
/// program changed it (while a dialog was open, or found by the edit itself) voids the
/// positions the command started from: a change or delete then stops without writing.
class CIdiomEditFlow {
  public:
    CIdiomEditFlow(CIdiomLibrary& library, IIdiomEditHost& host);

    /// 增加成语: the dialog with empty fields; on OK the idiom is added at its sorted
    /// position. The current row stays on its idiom. True when an idiom was added.
    bool Add();
    /// 编辑成语 on the current row: the dialog with its texts; on OK the record is replaced
    /// when the idiom text is the same (ignoring the case of ASCII letters), otherwise the
    /// idiom is added under its new text and then the old one deleted, and the new one made
    /// current. True when the library changed.
    bool Edit();
    /// 删除成语 on the current row, after asking. The row before it becomes current (the
    /// last row when the first was deleted, none when the list is empty). True when deleted.
    bool Delete();

    static constexpr std::string_view kAddCaption = "增加新成语";
    static constexpr std::string_view kEditCaption = "编辑成语";
    static constexpr std::string_view kFailureCaption = "失败";
    static constexpr std::string_view kDeleteCaption = "确认删除操作";
    static constexpr std::string_view kAddFailedText = "增加成语失败！";
    static constexpr std::string_view kDeleteFailedText = "删除成语失败！";
    static constexpr std::string_view kReadFailedText = "获取成语信息时失败！";
    static constexpr std::string_view kModifyFailedText = "设置成语信息失败！";
    static constexpr std::string_view kReloadedText =
        "成语库刚被另一个程序修改过，现已重新载入，这次操作没有执行。请再操作一次。";

    /// "成语：%s\n位置：%d\n长度：%d\n真的要删除吗？" for `entry` (UTF-8).
    static std::string DeleteQuestion(const IdiomIndexEntry& entry);

  private:
    /// Adds the dialog's idiom and tells the list; its position, or -1 after the messages.
    int AddToLibrary(const IdiomEditFields& fields);
    bool Rename(const IdiomIndexEntry& old, const IdiomEditFields& fields);
    /// Position of the entry equal to `entry` (text, key pinyin and record); -1 for none.
    int FindEntry(const IdiomIndexEntry& entry) const;
    bool Reloaded(int loadCountBefore) const;

    CIdiomLibrary& m_library;
    IIdiomEditHost& m_host;
};
