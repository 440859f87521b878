// Helpers for the library tests: entries and records from UTF-8 texts, a library in a
// temporary folder, snapshots of both files and of the in-memory index, and a fault plan
// that is always disarmed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "library/IdiomLibrary.h"
#include "library/LibraryBuilder.h"
#include "library/LibraryCheck.h"
#include "library/LibraryFormat.h"
#include "platform/File.h"
#include "platform/Gbk.h"
#include "platform/MessageSink.h"
#include "support/TempDir.h"

namespace library_test {

struct TestIdiom {
    IdiomIndexEntry entry;
    IdiomRecord record;
};

/// An entry with the GBK form of `utf8Text` and the key pinyin `key`.
inline IdiomIndexEntry MakeEntry(std::string_view utf8Text, std::string_view key) {
    IdiomIndexEntry entry;
    SetFieldText(entry.text, gbk::Literal(utf8Text));
    SetFieldText(entry.keyPinyin, key);
    return entry;
}

/// A record with pinyin and explanation (UTF-8, stored as GBK) and an optional example.
inline IdiomRecord MakeRecord(std::string_view pinyin, std::string_view explanation,
                              std::string_view example = {}) {
    IdiomRecord record;
    record.pinyin = gbk::Literal(pinyin);
    record.explanation = gbk::Literal(explanation);
    record.example = gbk::Literal(example);
    return record;
}

/// `count` idioms "成语00", "成语01", ... with explanations of about `explanationBytes` bytes.
inline std::vector<TestIdiom> NumberedIdioms(int count, std::size_t explanationBytes = 40) {
    std::vector<TestIdiom> idioms;
    for (int i = 0; i < count; ++i) {
        const std::string digits = (i < 10 ? "0" : "") + std::to_string(i);
        IdiomRecord record = MakeRecord(std::string("cheng yu ") + digits, "解释");
        while (record.explanation.size() < explanationBytes)
            record.explanation += digits;
        idioms.push_back(
            {MakeEntry(std::string("成语") + digits, std::string("chengyu") + digits), record});
    }
    return idioms;
}

inline std::string IndexPath(const TempDir& dir) {
    return dir.File("IdmDat.Idx");
}
inline std::string DataPath(const TempDir& dir) {
    return dir.File("IdmDat.Dat");
}

/// Points `library` at the library files in `dir` and loads them (creating an empty index).
inline bool OpenLibrary(CIdiomLibrary& library, const TempDir& dir) {
    library.SetIndexPath(IndexPath(dir));
    library.SetDataPath(DataPath(dir));
    return library.Load();
}

/// Adds `idioms` one by one; fails the test when an add fails.
inline void AddAll(CIdiomLibrary& library, const std::vector<TestIdiom>& idioms) {
    for (TestIdiom idiom : idioms) {
        int position = -1;
        ASSERT_TRUE(library.AddIdiom(idiom.entry, idiom.record, position));
    }
}

/// The in-memory index, one readable line per entry.
inline std::vector<std::string> Entries(const CIdiomLibrary& library) {
    std::vector<std::string> lines;
    for (int i = 0; i < library.GetCount(); ++i) {
        const IdiomIndexEntry& e = library.GetEntry(i);
        lines.push_back(std::string(FieldText(e.text)) + "|" + std::string(FieldText(e.keyPinyin)) +
                        "|" + std::to_string(e.recordOffset) + "|" +
                        std::to_string(e.recordLength));
    }
    return lines;
}

/// Both files' bytes and the in-memory index with the header's count.
struct Snapshot {
    std::string index;
    std::string data;
    std::vector<std::string> entries;
    std::uint32_t headerCount = 0;
    bool operator==(const Snapshot&) const = default;
};

inline Snapshot Take(const CIdiomLibrary& library, const TempDir& dir) {
    return {dir.Read("IdmDat.Idx"), dir.Read("IdmDat.Dat"), Entries(library),
            library.GetHeader().entryCount};
}

/// The index as a fresh library object reads it from the files.
inline std::vector<std::string> Reloaded(const TempDir& dir) {
    CIdiomLibrary fresh;
    EXPECT_TRUE(OpenLibrary(fresh, dir));
    return Entries(fresh);
}

/// Arms a fault plan for the lifetime of the object.
class FaultPlan {
  public:
    explicit FaultPlan(const platform::FileFaults& plan) { platform::FileFaults::Arm(plan); }
    ~FaultPlan() { platform::FileFaults::Disarm(); }
    FaultPlan(const FaultPlan&) = delete;
    FaultPlan& operator=(const FaultPlan&) = delete;
};

/// The kinds of file operation a fault plan can fail.
enum class FaultKind { Open, Read, Write, ShortWrite, Sync, Rename };

inline platform::FileFaults PlanFor(FaultKind kind, int n) {
    platform::FileFaults plan;
    switch (kind) {
        case FaultKind::Open:
            plan.failOpenAt = n;
            break;
        case FaultKind::Read:
            plan.failReadAt = n;
            break;
        case FaultKind::Write:
            plan.failWriteAt = n;
            break;
        case FaultKind::ShortWrite:
            plan.shortWriteAt = n;
            break;
        case FaultKind::Sync:
            plan.failSyncAt = n;
            break;
        case FaultKind::Rename:
            plan.failRenameAt = n;
            break;
    }
    return plan;
}

inline const char* Name(FaultKind kind) {
    switch (kind) {
        case FaultKind::Open:
            return "open";
        case FaultKind::Read:
            return "read";
        case FaultKind::Write:
            return "write";
        case FaultKind::ShortWrite:
            return "short write";
        case FaultKind::Sync:
            return "sync";
        case FaultKind::Rename:
            return "rename";
    }
    return "";
}

/// The start of the message a failed operation of `kind` shows.
inline std::string MessageStartFor(FaultKind kind) {
    switch (kind) {
        case FaultKind::Open:
            return "Could not open source file: ";
        case FaultKind::Read:
            return "读取文件失败：";
        case FaultKind::Write:
        case FaultKind::Sync:
        case FaultKind::Rename:
            return "写入文件失败：";
        case FaultKind::ShortWrite:
            return "磁盘已满，无法写入文件：";  // a short write is what a full disk gives
    }
    return "";
}

/// How many operations of `kind` a successful run of `operation` makes.
template <typename Operation>
int CountOperations(FaultKind kind, Operation&& operation) {
    FaultPlan counting({});
    operation();
    switch (kind) {
        case FaultKind::Open:
            return platform::FileFaults::OpenCount();
        case FaultKind::Read:
            return platform::FileFaults::ReadCount();
        case FaultKind::Write:
        case FaultKind::ShortWrite:
            return platform::FileFaults::WriteCount();
        case FaultKind::Sync:
            return platform::FileFaults::SyncCount();
        case FaultKind::Rename:
            return platform::FileFaults::RenameCount();
    }
    return 0;
}

inline constexpr FaultKind kAllFaultKinds[] = {FaultKind::Open,       FaultKind::Read,
                                               FaultKind::Write,      FaultKind::ShortWrite,
                                               FaultKind::Sync,       FaultKind::Rename};

/// A library of 25 idioms.
struct FaultFixture {
    TempDir dir;
    CIdiomLibrary library;
    FaultFixture() {
        EXPECT_TRUE(OpenLibrary(library, dir));
        CLibraryBuilder builder(library);  // one commit: the same files as 25 adds
        for (const TestIdiom& idiom : NumberedIdioms(25, 100))
            builder.Add(idiom.entry, idiom.record);
        EXPECT_TRUE(builder.Commit());
    }
};

/// Runs `operation` on fresh fixtures with the n-th operation of each kind failing, for every
/// n that a successful run reaches; checks that it returns false and reports the failure
/// first, with the error icon, and hands each outcome to `verify`.
template <typename Operation, typename Verify>
void ForEveryFault(Operation operation, Verify verify) {
    for (FaultKind kind : kAllFaultKinds) {
        int total = 0;
        {
            FaultFixture clean;
            total = CountOperations(kind, [&] { EXPECT_TRUE(operation(clean.library)); });
        }
        if (kind == FaultKind::Open || kind == FaultKind::Write) {
            EXPECT_GT(total, 0);
        }
        for (int n = 1; n <= total; ++n) {
            SCOPED_TRACE(std::string(Name(kind)) + " " + std::to_string(n));
            FaultFixture f;
            const Snapshot before = Take(f.library, f.dir);
            platform::RecordingMessageSink sink;
            platform::ScopedMessageSink scope(sink);
            bool result = true;
            {
                FaultPlan plan(PlanFor(kind, n));
                result = operation(f.library);
            }
            EXPECT_FALSE(result);
            ASSERT_FALSE(sink.messages.empty());
            EXPECT_EQ(sink.messages[0].text.rfind(MessageStartFor(kind), 0), 0u)
                << sink.messages[0].text;
            for (const auto& m : sink.messages)
                EXPECT_EQ(m.icon, platform::MessageIcon::Error);
            verify(kind, n, f, before, sink.Texts());
        }
    }
}

/// What a failed edit leaves: both files byte for byte, the in-memory index and the header
/// as before; one message; no file left beside them; and the next edit goes ahead.
inline void ExpectNothingChanged(FaultFixture& f, const Snapshot& before,
                                 const std::vector<std::string>& texts) {
    EXPECT_EQ(Take(f.library, f.dir), before);
    EXPECT_EQ(texts.size(), 1u);
    for (const auto& file : std::filesystem::directory_iterator(f.dir.Path())) {
        const std::string name = file.path().filename().string();
        EXPECT_TRUE(name == "IdmDat.Idx" || name == "IdmDat.Dat" || name == "IdmDat.Idx.lock")
            << name;
    }
    TestIdiom next{MakeEntry("百折不挠", "next"), MakeRecord("bai zhe bu nao", "坚强")};
    int position = -1;
    EXPECT_TRUE(f.library.AddIdiom(next.entry, next.record, position));
    EXPECT_TRUE(CheckLibrary(IndexPath(f.dir), DataPath(f.dir)).empty());
}

}  // namespace library_test
