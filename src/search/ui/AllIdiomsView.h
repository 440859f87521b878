// CAllIdiomsView: the list of all idioms in the left pane. Its current row is the idiom the
// window shows; it carries out the query flow's decisions and starts full-text searches.
#pragma once

#include <QTreeView>

#include <optional>
#include <string>
#include <string_view>

#include "library/IdiomEditFlow.h"
#include "search/QueryFlow.h"

class CIdiomLibrary;
class CIdiomListModel;

/// Row i is library entry i. Every way of reaching an idiom ends by making its row current
/// here; a row that becomes current (by a query, a command or the user's keyboard and mouse)
/// is recorded in the history and announced with rowShown, which the frame passes on to the
/// status bar and the entry view. The list also carries the commands that add, change and
/// delete idioms, with their dialogs and messages.
class CAllIdiomsView : public QTreeView, private IIdiomEditHost {
    Q_OBJECT
  public:
    explicit CAllIdiomsView(CIdiomLibrary& library, QWidget* parent = nullptr);

    CIdiomListModel* GetModel() const { return m_model; }
    const CQueryFlow& GetQueryFlow() const { return *m_flow; }
    int GetCurRow() const override { return m_flow->GetCurRow(); }

    /// Runs a query on a GBK text (not recorded in the recent queries): a found idiom's row
    /// becomes current and stands two row heights below the top of the list; any other text
    /// goes to the sound-alike search. Messages go to the message sink.
    void RunQuery(std::string_view text);
    /// The sound-alike search on the current row's key pinyin (no current row: nothing).
    void SearchCurrentSoundAlike();
    /// Runs a full-text search for a GBK text under the busy cursor and announces it with
    /// fullTextSearched; says so when nothing is found.
    void RunFullTextSearch(const std::string& text);
    /// The idiom text of the current row (GBK); empty when no row is current.
    std::string GetCurrentIdiomText() const;

    /// Makes `row` current with the smallest scroll that brings it into view; a row outside
    /// the list changes nothing.
    void SelectRow(int row);
    /// Scrolls so that `row` stands one row below the top of the rows (two below the list's
    /// top edge, the header counted as one), with no horizontal scroll.
    void ScrollRowNearTop(int row);

    // Navigation commands.
    void Back();
    void Forward();
    void NextIdiom();
    void PreviousIdiom();

    // Editing commands (增加成语, 编辑成语, 删除成语): see CIdiomEditFlow. Their dialogs
    // and messages belong to the list; libraryEdited follows each of them.
    void OnAddIdiom();
    void OnEditIdiom();
    void OnDeleteIdiom();

    /// The library inserted or removed an entry: the rows, the current row and the history
    /// follow it. A removed current row leaves no row current.
    void OnIdiomAdded(int position) override;
    void OnIdiomDeleted(int position) override;
    /// The library was loaded again after another program changed it: every row may name
    /// another idiom now, so no row is current and the history starts anew.
    void OnLibraryReloaded();

  signals:
    /// `row` became current: show its idiom.
    void rowShown(int row);
    /// A sound-alike search ran with `count` results.
    void soundAlikeSearched(int count);
    /// A full-text search ran with `count` results; the results are the library's.
    void fullTextSearched(int count);
    /// No row is current any more (the last idiom was deleted): show no idiom.
    void noRowShown();
    /// An editing command ended: positions may have moved, search results may have gone.
    void libraryEdited();

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    // What the editing commands need from the list.
    bool RunEditDialog(std::string_view caption, IdiomEditFields& fields) override;
    void OnIdiomChanged(int position) override;
    void MakeCurrent(int row) override;

    void CarryOut(const RowChange& change);
    void MakeCurrentInView(int row);

    CIdiomLibrary& m_library;
    std::optional<CQueryFlow> m_flow;  ///< made anew when the library is reloaded
    CIdiomListModel* m_model;
    CIdiomEditFlow m_editFlow;
};
