// The all-idioms list's editing commands: the edit dialog and the rows kept in step.
#include "search/ui/AllIdiomsView.h"

#include "library/ui/IdiomEditBox.h"

void CAllIdiomsView::OnAddIdiom() {
    m_editFlow.Add();
    emit libraryEdited();
}

void CAllIdiomsView::OnEditIdiom() {
    m_editFlow.Edit();
    emit libraryEdited();
}

void CAllIdiomsView::OnDeleteIdiom() {
    m_editFlow.Delete();
    emit libraryEdited();
}

bool CAllIdiomsView::RunEditDialog(std::string_view caption, IdiomEditFields& fields) {
    CIdiomEditBox box(this);
    box.SetCaption(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    box.SetFields(fields);
    if (box.exec() != QDialog::Accepted)
        return false;
    fields = box.GetFields();
    return true;
}

void CAllIdiomsView::OnIdiomChanged(int position) {
    // The shown idiom's texts changed: show them.
    if (position == GetCurRow())
        emit rowShown(position);
}

void CAllIdiomsView::MakeCurrent(int row) {
    if (row >= 0) {
        SelectRow(row);
        return;
    }
    selectionModel()->clear();
    emit noRowShown();
}
