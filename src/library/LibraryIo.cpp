// The library's file messages and the chunked in-place move.
#include "library/LibraryIo.h"

#include <algorithm>
#include <utility>

#include "platform/MessageSink.h"

namespace library_io {

namespace {

constexpr std::size_t kMaxDescription = 1023;

// The description cut to at most 1023 bytes without splitting a UTF-8 sequence.
std::string CutDescription(const std::string& description) {
    if (description.size() <= kMaxDescription)
        return description;
    std::size_t end = kMaxDescription;
    while (end > 0 && (static_cast<unsigned char>(description[end]) & 0xC0) == 0x80)
        --end;
    return description.substr(0, end);
}

enum class Step { Ok, ReadFailed, WriteFailed };

// Where a move stopped.
struct Progress {
    std::int64_t boundary = 0;  ///< delta > 0: [boundary, end) moved; else [from, boundary)
    Step failure = Step::Ok;
    std::int64_t chunkStart = 0;
    std::string chunk;  ///< the bytes of the chunk whose write failed
};

Step CopyChunk(platform::File& file, std::int64_t start, std::int64_t count, std::int64_t delta,
               std::string& buffer) {
    if (!ReadAt(file, start, static_cast<std::size_t>(count), buffer))
        return Step::ReadFailed;
    if (!WriteAt(file, start + delta, buffer))
        return Step::WriteFailed;
    return Step::Ok;
}

// The move itself, without undo: false and `progress` filled when a chunk failed.
bool MoveRaw(platform::File& file, std::int64_t from, std::int64_t end, std::int64_t delta,
             Progress& progress) {
    std::string buffer;
    if (delta > 0) {
        for (std::int64_t e = end; e > from;) {
            const std::int64_t s = std::max(from, e - kMoveChunk);
            const Step step = CopyChunk(file, s, e - s, delta, buffer);
            if (step != Step::Ok) {
                progress = Progress{e, step, s, std::move(buffer)};
                return false;
            }
            e = s;
        }
    } else {
        for (std::int64_t s = from; s < end;) {
            const std::int64_t e = std::min(end, s + kMoveChunk);
            const Step step = CopyChunk(file, s, e - s, delta, buffer);
            if (step != Step::Ok) {
                progress = Progress{s, step, s, std::move(buffer)};
                return false;
            }
            s = e;
        }
    }
    return true;
}

}  // namespace

void ShowError(std::string text) {
    platform::ShowMessage(std::move(text), platform::MessageIcon::Error);
}

void ShowOpenFailure(const platform::FileError& error, bool couldNot) {
    ShowError(
        std::string(couldNot ? "Could not open source file: " : "Couldn't open source file: ") +
        CutDescription(error.description));
}

void ShowWriteFailure(const std::string& path) {
    ShowError("写入文件失败：" + path);
}

std::string DataFileTooLargeText(const std::string& path) {
    return "数据文件将超过 2 GB 的上限，无法写入：" + path;
}

void ShowReadFailure(const std::string& path) {
    ShowError("读取文件失败：" + path);
}

std::int64_t AppendToDataFile(const std::string& path, std::string_view bytes) {
    platform::File data;
    platform::FileError error;
    if (!data.Open(path, platform::OpenMode::CreateNoTruncate, &error)) {
        ShowOpenFailure(error);
        return -1;
    }
    const std::int64_t offset = data.SeekToEnd();
    if (offset < 0) {
        ShowWriteFailure(path);
        return -1;
    }
    if (offset + static_cast<std::int64_t>(bytes.size()) > kMaxFileLength) {
        ShowError(DataFileTooLargeText(path));
        return -1;
    }
    if (!data.Write(bytes.data(), bytes.size())) {
        ShowWriteFailure(path);
        return -1;
    }
    return offset;
}

bool WriteAt(platform::File& file, std::int64_t position, std::string_view bytes) {
    return file.Seek(position) == position && file.Write(bytes.data(), bytes.size());
}

bool ReadAt(platform::File& file, std::int64_t position, std::size_t count, std::string& out) {
    out.resize(count);
    if (file.Seek(position) != position)
        return false;
    return file.Read(out.data(), count) == count;
}

MoveResult MoveBytes(platform::File& file, std::int64_t from, std::int64_t end,
                     std::int64_t delta) {
    if (delta == 0 || from >= end)
        return {};
    Progress progress;
    if (MoveRaw(file, from, end, delta, progress))
        return {};

    // Undo. The failed chunk's source bytes are in `progress.chunk`; its target may be half
    // written. Moving towards the end, that target lies below the moved part; moving towards
    // the start, it lies above it. Either way the moved part can be moved back first or last
    // without reading a byte the failed write touched.
    Progress ignored;
    const bool chunkWritten = progress.failure == Step::WriteFailed;
    bool ok = true;
    if (delta > 0) {
        if (chunkWritten)
            ok = WriteAt(file, progress.chunkStart, progress.chunk);
        ok = ok && MoveRaw(file, progress.boundary + delta, end + delta, -delta, ignored);
    } else {
        ok = MoveRaw(file, from + delta, progress.boundary + delta, -delta, ignored);
        if (ok && chunkWritten)
            ok = WriteAt(file, progress.chunkStart, progress.chunk);
    }
    return MoveResult{chunkWritten ? MoveResult::Failure::Write : MoveResult::Failure::Read, ok};
}

void ShowMoveFailure(const MoveResult& result, const std::string& path) {
    if (result.failure == MoveResult::Failure::Read) {
        ShowReadFailure(path);
    } else {
        ShowWriteFailure(path);
    }
}

}  // namespace library_io
