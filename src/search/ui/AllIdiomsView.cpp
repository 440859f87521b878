// The all-idioms list view.
#include "search/ui/AllIdiomsView.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

#include "library/IdiomLibrary.h"
#include "platform/MessageSink.h"
#include "res/Resources.h"
#include "search/ui/IdiomListModel.h"

CAllIdiomsView::CAllIdiomsView(CIdiomLibrary& library, QWidget* parent)
    : QTreeView(parent),
      m_library(library),
      m_flow(std::in_place, library),
      m_model(new CIdiomListModel(library, this)),
      m_editFlow(library, *this) {
    // Uniform rows first: a list of tens of thousands of idioms is then laid out from one
    // row's size instead of measuring every row.
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(m_model);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->resizeSection(0, 150);
}

void CAllIdiomsView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    // Rows made current by the query flow are current there already: nothing to do.
    if (current.isValid() && current.row() != m_flow->GetCurRow() &&
        m_flow->SelectRow(current.row()))
        emit rowShown(current.row());
}

void CAllIdiomsView::MakeCurrentInView(int row) {
    const QModelIndex index = m_model->index(row, 0);
    if (currentIndex() != index || !selectionModel()->isSelected(index))
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void CAllIdiomsView::CarryOut(const RowChange& change) {
    if (change.row < 0)
        return;
    MakeCurrentInView(change.row);
    if (change.changed)
        emit rowShown(change.row);
    scrollTo(m_model->index(change.row, 0), QAbstractItemView::EnsureVisible);
}

void CAllIdiomsView::SelectRow(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    CarryOut({row, m_flow->SelectRow(row)});
}

void CAllIdiomsView::ScrollRowNearTop(int row) {
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid())
        return;
    // The row's top goes two row heights below the list's top edge, which the header takes
    // the first of: one whole row stays visible above it, whatever the header's height.
    const QRect rect = visualRect(index);  // viewport coordinates, below the header
    verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.top() - rect.height());
    horizontalScrollBar()->setValue(0);
}

void CAllIdiomsView::RunQuery(std::string_view text) {
    const QueryOutcome outcome = m_flow->RunQuery(text);
    switch (outcome.action) {
        case QueryOutcome::Action::ShowRow:
            MakeCurrentInView(outcome.row);
            if (outcome.rowChanged)
                emit rowShown(outcome.row);
            ScrollRowNearTop(outcome.row);
            break;
        case QueryOutcome::Action::SoundAlike:
            emit soundAlikeSearched(outcome.soundAlikeCount);
            break;
        case QueryOutcome::Action::None:
            break;
    }
    if (outcome.message)
        platform::MessageSink().Show(*outcome.message);
}

void CAllIdiomsView::SearchCurrentSoundAlike() {
    if (m_flow->GetCurRow() < 0)
        return;
    RunQuery(FieldText(m_library.GetEntry(m_flow->GetCurRow()).keyPinyin));
}

std::string CAllIdiomsView::GetCurrentIdiomText() const {
    const int row = m_flow->GetCurRow();
    if (row < 0 || row >= m_library.GetCount())
        return {};
    return std::string(FieldText(m_library.GetEntry(row).text));
}

void CAllIdiomsView::RunFullTextSearch(const std::string& text) {
    int count = 0;
    {
        // The search blocks the window; the busy cursor is its only feedback.
        QApplication::setOverrideCursor(res::BusyCursor());
        struct RestoreCursor {
            ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
        } restore;
        count = m_library.SearchFullText(text);
        emit fullTextSearched(count);
    }
    if (count < 1) {
        platform::ShowMessage("搜索结束，找不到您想搜索的内容！", platform::MessageIcon::None);
    }
}

void CAllIdiomsView::Back() {
    CarryOut(m_flow->Back());
}

void CAllIdiomsView::Forward() {
    CarryOut(m_flow->Forward());
}

void CAllIdiomsView::NextIdiom() {
    CarryOut(m_flow->NextIdiom());
}

void CAllIdiomsView::PreviousIdiom() {
    CarryOut(m_flow->PreviousIdiom());
}

void CAllIdiomsView::OnIdiomAdded(int position) {
    m_flow->OnIdiomAdded(position);
    m_model->OnIdiomAdded(position);
}

void CAllIdiomsView::OnIdiomDeleted(int position) {
    // Qt would make a neighbour of a removed current row current, as if the user had chosen
    // it; whoever deletes decides what becomes current instead.
    if (currentIndex().row() == position)
        selectionModel()->clearCurrentIndex();
    m_flow->OnIdiomDeleted(position);
    m_model->OnIdiomDeleted(position);
}

void CAllIdiomsView::OnLibraryReloaded() {
    m_flow.emplace(m_library);
    m_model->ResetRows();
}
