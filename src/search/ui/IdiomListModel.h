// CIdiomListModel: the rows of the all-idioms list, row i = library entry i, its text read
// from the library when the view asks for it.
#pragma once

#include <QAbstractListModel>

class CIdiomLibrary;

/// A list model over the library's index. It keeps only the number of rows; the texts come
/// from the library on request, so the rows always name the entries at their positions.
/// Whoever changes the library tells the model at once, so that the rows follow; while the
/// model announces the change, its old rows still read the entries they named.
class CIdiomListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit CIdiomListModel(const CIdiomLibrary& library, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// The library inserted an entry at `position`.
    void OnIdiomAdded(int position);
    /// The library removed the entry at `position`.
    void OnIdiomDeleted(int position);
    /// The library was loaded again: every row may have changed.
    void ResetRows();

  private:
    /// The library entry that `row` names: during an announcement, rows of the old numbering.
    int EntryOfRow(int row) const;

    const CIdiomLibrary& m_library;
    int m_nRows = 0;
    int m_nEditPos = -1;   ///< position of the edit being announced; -1 for none
    int m_nEditShift = 0;  ///< +1 an entry was inserted there, -1 one was removed
};
