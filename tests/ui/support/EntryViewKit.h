// Helpers of the entry view's window tests: idioms for a small library of the test's own,
// the library built from them, and a recorder of the layout walk.
#pragma once

#include <QDir>
#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

#include "entry/EntryLayout.h"
#include "library/IdiomLibrary.h"
#include "library/IdiomList.h"
#include "library/LibraryBuilder.h"
#include "platform/Gbk.h"

namespace ui_test {

/// An idiom `utf8Text` with GBK fields (the other fields empty).
inline ListedIdiom EntryIdiom(const char* utf8Text, const std::string& pinyin,
                              const std::string& explanation, const std::string& example = "") {
    ListedIdiom idiom;
    SetFieldText(idiom.entry.text, gbk::Literal(utf8Text));
    SetFieldText(idiom.entry.keyPinyin, "k");
    idiom.record.pinyin = pinyin;
    idiom.record.explanation = explanation;
    idiom.record.example = example;
    return idiom;
}

inline std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

/// Makes `folder`/data the library of `idioms` and loads it into `library`.
inline bool BuildEntryLibrary(const QString& folder, CIdiomLibrary& library,
                              std::initializer_list<ListedIdiom> idioms) {
    if (!QDir(folder).mkpath("data"))
        return false;
    library.SetIndexPath((folder + "/data/IdmDat.Idx").toStdString());
    library.SetDataPath((folder + "/data/IdmDat.Dat").toStdString());
    if (!library.Load())
        return false;
    CLibraryBuilder builder(library);
    for (const ListedIdiom& idiom : idioms)
        builder.Add(idiom.entry, idiom.record);
    return builder.Commit();
}

/// Every heading and character the layout walk places, in reading order.
class LayoutRecorder : public IEntryLayoutVisitor {
  public:
    void Heading(const EntryHeading& h) override { headings.push_back(h); }
    bool Character(const EntryCharCell& c) override {
        cells.push_back(c);
        return true;
    }
    std::vector<EntryHeading> headings;
    std::vector<EntryCharCell> cells;
};

}  // namespace ui_test
