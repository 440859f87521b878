// The scratch folder, the quiet message sink and the sample library of the fuzz targets.
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/Gbk.h"
#include "support/TempDir.h"

namespace fuzz {

// std::abort runs no exit handlers or static destructors, so a failing input leaves the scratch
// folder of ScratchFile behind.
void Fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, condition);
    std::abort();
}

std::string ScratchFile(const std::string& name) {
    // Static, so that the folder is removed at a normal exit.
    static const TempDir folder;
    return folder.File(name);
}

void WriteFile(const std::string& path, std::string_view bytes) {
    // Opening with trunc replaces any earlier content, so a shorter input leaves no tail of a
    // longer one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close because close flushes and sets failbit when that flush fails; one test
    // covers open, write and flush failures.
    if (!out) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", path.c_str());
        std::abort();
    }
}

platform::RecordingMessageSink& QuietMessages() {
    // The sink is built before the installer, so at exit the installer goes first and the sink
    // outlives its installation.
    static platform::RecordingMessageSink sink;
    static const platform::ScopedMessageSink installed(sink);
    // Installation happens once, but the messages are cleared on every call, so a target sees only
    // what the current input produced.
    sink.messages.clear();
    return sink;
}

std::vector<SampleIdiom> SampleIdioms() {
    auto make = [](std::string_view text, std::string_view key, IdiomRecord record) {
        SampleIdiom idiom;
        SetFieldText(idiom.entry.text, gbk::Literal(text));
        SetFieldText(idiom.entry.keyPinyin, key);
        idiom.record = std::move(record);
        return idiom;
    };
    IdiomRecord full;
    full.pinyin = gbk::Literal("yī fān fēng shùn");
    full.explanation = gbk::Literal("船挂着满帆顺风行驶。\r\n比喻非常顺利，没有任何阻碍。");
    full.example = gbk::Literal("祝你一帆风顺。");
    full.source = gbk::Literal("唐·孟郊《送崔爽之湖南》");
    full.synonyms = gbk::Literal("万事如意");
    full.antonyms = gbk::Literal("一波三折");
    full.note = gbk::Literal("一路顺风");
    IdiomRecord brief;
    brief.pinyin = gbk::Literal("huà shé tiān zú");
    brief.explanation = gbk::Literal("比喻做了多余的事，反而不恰当。");
    IdiomRecord empty;

    std::vector<SampleIdiom> idioms = {make("一帆风顺", "yifanfengshun", full),
                                       make("画蛇添足", "huashetianzu", brief),
                                       make("守株待兔", "shouzhudaitu", empty)};
    // Ordered by GBK bytes with the comparator's sign reversed, giving descending text as the
    // index keeps it.
    std::sort(idioms.begin(), idioms.end(), [](const SampleIdiom& a, const SampleIdiom& b) {
        return gbk::CompareBytes(FieldText(a.entry.text), FieldText(b.entry.text)) > 0;
    });
    // Records are packed in this sorted order, each offset the sum of the lengths before it; the
    // empty record, for one, takes 6 bytes (3 for pinyin, 3 for explanation).
    std::uint32_t offset = 0;
    for (SampleIdiom& idiom : idioms) {
        idiom.entry.recordOffset = offset;
        idiom.entry.recordLength =
            static_cast<std::uint32_t>(EncodeRecord(idiom.record, false).size());
        offset += idiom.entry.recordLength;
    }
    return idioms;
}

std::string SampleIndexFile(const std::vector<SampleIdiom>& idioms, bool scrambled) {
    LibraryHeader header;
    // Copies exactly sizeof header.magic characters of the literal.
    std::copy_n("FFIdmIdx", sizeof header.magic, header.magic);
    header.scrambled = scrambled ? 1 : 0;
    header.fileVersion = 10000;
    header.entryCount = static_cast<std::uint32_t>(idioms.size());
    SetFieldText(header.credits, "Quillmere fuzzing sample");
    const auto head = SerializeHeader(header);
    std::string file(reinterpret_cast<const char*>(head.data()), head.size());
    // Entries follow the header in vector order, which matches the record order SampleDataFile
    // writes for the same vector.
    for (const SampleIdiom& idiom : idioms) {
        const auto entry = SerializeEntry(idiom.entry, scrambled);
        file.append(reinterpret_cast<const char*>(entry.data()), entry.size());
    }
    return file;
}

std::string SampleDataFile(const std::vector<SampleIdiom>& idioms, bool scrambled) {
    std::string file;
    for (const SampleIdiom& idiom : idioms)
        file += EncodeRecord(idiom.record, scrambled);
    return file;
}

std::uint8_t InputReader::Byte() {
    // Past the end it yields 0 instead of failing, so short inputs still give every field a value.
    if (m_rest.empty())
        return 0;
    const auto byte = static_cast<std::uint8_t>(m_rest.front());
    m_rest.remove_prefix(1);
    return byte;
}

std::uint32_t InputReader::U32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t{Byte()} << (8 * i);
    return value;
}

}  // namespace fuzz
