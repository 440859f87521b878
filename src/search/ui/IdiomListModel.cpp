// The list model of the all-idioms view.
#include "search/ui/IdiomListModel.h"

#include "library/IdiomLibrary.h"
#include "platform/ui/GbkQString.h"

CIdiomListModel::CIdiomListModel(const CIdiomLibrary& library, QIcon rowIcon, QObject* parent)
    : QAbstractListModel(parent),
      m_library(library),
      m_rowIcon(std::move(rowIcon)),
      m_nRows(library.GetCount()) {}

int CIdiomListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_nRows;
}

QVariant CIdiomListModel::data(const QModelIndex& index, int role) const {
    // The row count lags the library only between an edit and its notification.
    if (!index.isValid() || index.row() >= m_nRows || index.row() >= m_library.GetCount())
        return {};
    switch (role) {
        case Qt::DisplayRole:
            return ui::FromGbk(FieldText(m_library.GetEntry(index.row()).text));
        case Qt::DecorationRole:
            return m_rowIcon;
        default:
            return {};
    }
}

QVariant CIdiomListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("成语列表");
    return {};
}

void CIdiomListModel::OnIdiomAdded(int position) {
    beginInsertRows(QModelIndex(), position, position);
    ++m_nRows;
    endInsertRows();
}

void CIdiomListModel::OnIdiomDeleted(int position) {
    beginRemoveRows(QModelIndex(), position, position);
    --m_nRows;
    endRemoveRows();
}

void CIdiomListModel::ResetRows() {
    beginResetModel();
    m_nRows = m_library.GetCount();
    endResetModel();
}
