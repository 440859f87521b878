// The add, edit and delete commands of the all-idioms list.
#include "library/IdiomEditFlow.h"

#include "library/IdiomLibrary.h"
#include "platform/Gbk.h"
#include "platform/MessageSink.h"

namespace {

void ShowFailure(std::string_view text) {
    platform::ShowMessage(std::string(text), platform::MessageIcon::Error,
                          std::string(CIdiomEditFlow::kFailureCaption));
}

IdiomIndexEntry NewEntry(const IdiomEditFields& fields) {
    IdiomIndexEntry entry;
    SetFieldText(entry.text, fields.text);
    SetFieldText(entry.keyPinyin, fields.keyPinyin);
    return entry;
}

bool SameEntry(const IdiomIndexEntry& a, const IdiomIndexEntry& b) {
    return FieldText(a.text) == FieldText(b.text) &&
           FieldText(a.keyPinyin) == FieldText(b.keyPinyin) &&
           a.recordOffset == b.recordOffset && a.recordLength == b.recordLength;
}

}  // namespace

CIdiomEditFlow::CIdiomEditFlow(CIdiomLibrary& library, IIdiomEditHost& host)
    : m_library(library), m_host(host) {}

std::string CIdiomEditFlow::DeleteQuestion(const IdiomIndexEntry& entry) {
    return "成语：" + gbk::ToUtf8(FieldText(entry.text)) + "\n位置：" +
           std::to_string(entry.recordOffset) + "\n长度：" + std::to_string(entry.recordLength) +
           "\n真的要删除吗？";
}

bool CIdiomEditFlow::Reloaded(int loadCountBefore) const {
    return m_library.GetLoadCount() != loadCountBefore;
}

int CIdiomEditFlow::FindEntry(const IdiomIndexEntry& entry) const {
    for (int i = 0; i < m_library.GetCount(); ++i) {
        if (SameEntry(m_library.GetEntry(i), entry))
            return i;
    }
    return -1;
}

int CIdiomEditFlow::AddToLibrary(const IdiomEditFields& fields) {
    IdiomIndexEntry entry = NewEntry(fields);
    int position = -1;
    // A reload that the add finds first has already reset the list; the add goes on.
    if (!m_library.AddIdiom(entry, fields.record, position)) {
        ShowFailure(kAddFailedText);
        return -1;
    }
    m_host.OnIdiomAdded(position);
    return position;
}

bool CIdiomEditFlow::Add() {
    IdiomEditFields fields;
    return m_host.RunEditDialog(kAddCaption, fields) && AddToLibrary(fields) >= 0;
}

bool CIdiomEditFlow::Edit() {
    const int row = m_host.GetCurRow();
    if (row < 0 || row >= m_library.GetCount())
        return false;
    const IdiomIndexEntry old = m_library.GetEntry(row);
    IdiomEditFields fields{std::string(FieldText(old.text)), {}, {}};
    if (!m_library.ReadRecord(old, fields.record)) {
        ShowFailure(kReadFailedText);
        return false;
    }
    const int loads = m_library.GetLoadCount();
    if (!m_host.RunEditDialog(kEditCaption, fields))
        return false;
    // The dialog runs the event loop: the library may have been reloaded meanwhile, and
    // `row` may name another idiom now.
    if (Reloaded(loads)) {
        ShowFailure(kReloadedText);
        return false;
    }
    if (!gbk::EqualNoCase(fields.text, FieldText(old.text)))
        return Rename(old, fields);

    // The same idiom: only its record changes; its text and key pinyin stay.
    if (!m_library.ModifyIdiom(row, m_library.GetEntry(row), fields.record)) {
        ShowFailure(kModifyFailedText);
        return false;
    }
    m_host.OnIdiomChanged(row);
    return true;
}

bool CIdiomEditFlow::Rename(const IdiomIndexEntry& old, const IdiomEditFields& fields) {
    // The new idiom goes in before the old one goes out, so that a failure can leave both
    // but never neither.
    int position = AddToLibrary(fields);
    if (position < 0)
        return false;

    const int loads = m_library.GetLoadCount();
    const int oldPosition = FindEntry(old);
    if (oldPosition < 0) {
        // Another program changed the library before the add and the old entry is no
        // longer there as it was: leave it alone.
        ShowFailure(kDeleteFailedText);
    } else if (!m_library.DeleteIdiom(m_library.GetEntry(oldPosition))) {
        ShowFailure(kDeleteFailedText);
        if (Reloaded(loads))
            return true;  // the reload has reset the list: `position` is void
    } else {
        m_host.OnIdiomDeleted(oldPosition);
        if (oldPosition < position)
            --position;
    }
    m_host.MakeCurrent(position);
    return true;
}

bool CIdiomEditFlow::Delete() {
    const int row = m_host.GetCurRow();
    if (row < 0 || row >= m_library.GetCount())
        return false;
    const int loads = m_library.GetLoadCount();
    const platform::MessageAnswer answer = platform::ShowMessage(
        DeleteQuestion(m_library.GetEntry(row)), platform::MessageIcon::Question,
        std::string(kDeleteCaption), platform::MessageButtons::YesNo);
    if (answer == platform::MessageAnswer::No)
        return false;
    if (Reloaded(loads)) {
        ShowFailure(kReloadedText);
        return false;
    }
    if (!m_library.DeleteIdiom(m_library.GetEntry(row))) {
        ShowFailure(kDeleteFailedText);
        return false;
    }
    m_host.OnIdiomDeleted(row);
    // The row before becomes current; before the first comes the last; none in an empty list.
    m_host.MakeCurrent(row > 0 ? row - 1 : m_library.GetCount() - 1);
    return true;
}
