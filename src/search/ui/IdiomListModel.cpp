// The list model of the all-idioms view.
#include "search/ui/IdiomListModel.h"

#include "library/IdiomLibrary.h"
#include "platform/ui/GbkQString.h"

// m_nRows is read once from the library here. After that it moves only through OnIdiomAdded,
// OnIdiomDeleted and ResetRows, so it can lag behind the library between a library change and its
// announcement.
CIdiomListModel::CIdiomListModel(const CIdiomLibrary& library, QObject* parent)
    : QAbstractListModel(parent), m_library(library), m_nRows(library.GetCount()) {}

int CIdiomListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_nRows;
}

int CIdiomListModel::EntryOfRow(int row) const {
    // Rows before the edit position, and every row when no edit is being announced, name the entry
    // with the same number.
    if (m_nEditPos < 0 || row < m_nEditPos)
        return row;
    if (m_nEditShift < 0 && row == m_nEditPos)
        return -1;  // the removed entry
    // The old rows after the edit are one entry off. After an insertion at 3, old row 3 reads
    // entry 4. After a removal at 3, old row 5 reads entry 4.
    return row + (m_nEditShift > 0 ? 1 : -1);
}

QVariant CIdiomListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_nRows)
        return {};
    const int entry = EntryOfRow(index.row());
    // This catches the removed row (-1) and any row that points past the library's current end.
    if (entry < 0 || entry >= m_library.GetCount())
        return {};
    if (role != Qt::DisplayRole)
        return {};
    return ui::FromGbk(FieldText(m_library.GetEntry(entry).text));
}

QVariant CIdiomListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("成语列表");
    return {};
}

void CIdiomListModel::OnIdiomAdded(int position) {
    // The shift is set before beginInsertRows, so views reading data during the announcement see
    // the old numbering. It is cleared before endInsertRows, so rows map one-to-one once the
    // insertion is finished.
    m_nEditPos = position;
    m_nEditShift = 1;
    beginInsertRows(QModelIndex(), position, position);
    ++m_nRows;
    m_nEditPos = -1;
    endInsertRows();
}

void CIdiomListModel::OnIdiomDeleted(int position) {
    // These are the same steps as OnIdiomAdded, with shift -1. The removed row reads as empty
    // while the removal is announced.
    m_nEditPos = position;
    m_nEditShift = -1;
    beginRemoveRows(QModelIndex(), position, position);
    --m_nRows;
    m_nEditPos = -1;
    endRemoveRows();
}

void CIdiomListModel::ResetRows() {
    beginResetModel();
    m_nRows = m_library.GetCount();
    endResetModel();
}
