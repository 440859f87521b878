// CSearchResultListCtrl: the list of full-text search results on the pane bar's tab
// "全文搜索": the idiom found and the number of places it was found in.
#pragma once

#include <QIcon>
#include <QTreeWidget>

class CIdiomLibrary;

/// Row i is full-text result i of the library. A mouse click on a row asks for that result to
/// be shown; moving through the rows with the keyboard does not.
class CSearchResultListCtrl : public QTreeWidget {
    Q_OBJECT
  public:
    CSearchResultListCtrl(QIcon rowIcon, QWidget* parent = nullptr);

    /// Refills the rows from the library's full-text results, in their order.
    void ShowResults(const CIdiomLibrary& library);

  signals:
    /// The user clicked row `row`.
    void resultClicked(int row);

  private:
    QIcon m_rowIcon;
};
