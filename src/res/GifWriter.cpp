// GIF encoding: a median-cut palette for images of many colours, LZW compression with
// variable code sizes and table resets, and the GIF89a block structure.
#include "res/GifWriter.h"

#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace gif {
namespace {

// The table restarts once nextCode reaches this value, so no code needs more than 12 bits, the
// largest size GIF allows.
constexpr int kMaxCode = 4095;  // codes are at most 12 bits

// Packs codes least significant bit first and cuts them into data sub-blocks.
class CodeWriter {
  public:
    explicit CodeWriter(QByteArray& out) : m_out(out) {}

    // Each code is ORed in above the bits still pending and every whole byte is taken from the
    // bottom; m_nBits stays below 8 between calls, so a 12-bit code shifts by at most 19 bits
    // within the 32-bit accumulator. Example: a 3-bit code 5 followed by a 3-bit code 4 leaves the
    // pending bits 100101.
    void Put(int code, int bits) {
        m_accumulator |= static_cast<quint32>(code) << m_nBits;
        m_nBits += bits;
        while (m_nBits >= 8) {
            PutByte(static_cast<char>(m_accumulator & 0xff));
            m_accumulator >>= 8;
            m_nBits -= 8;
        }
    }

    // Pads the last partial byte with zero bits, writes out any partial sub-block, and ends the
    // data with a zero-length block.
    void Finish() {
        if (m_nBits > 0)
            PutByte(static_cast<char>(m_accumulator & 0xff));
        m_accumulator = 0;
        m_nBits = 0;
        if (!m_block.isEmpty())
            FlushBlock();
        m_out.append('\0');  // block terminator
    }

  private:
    // A sub-block holds at most 255 bytes, since its length is one byte, so a full block is
    // written out at once.
    void PutByte(char byte) {
        m_block.append(byte);
        if (m_block.size() == 255)
            FlushBlock();
    }
    void FlushBlock() {
        // Each sub-block is its length byte followed by its bytes.
        m_out.append(static_cast<char>(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }

    QByteArray& m_out;
    QByteArray m_block;
    quint32 m_accumulator = 0;
    int m_nBits = 0;
};

void Compress(QByteArray& out, const QByteArray& indices, int minCodeSize) {
    // Codes below clearCode stand for single palette indices; clearCode and endCode follow, and
    // table entries start after them. With minCodeSize 2: clear 4, end 5, first entry 6, and the
    // first codes are 3 bits wide.
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    CodeWriter writer(out);
    // Maps each string known so far to its code, keyed by its prefix code in the high bits and the
    // next index in the low 8 bits; codes up to 4095 fit in the 12 bits above the index.
    std::unordered_map<quint32, int> table;
    int nextCode = endCode + 1;
    int codeSize = minCodeSize + 1;

    // A code goes out in the current size; once the table has filled that size, the codes
    // after it take one bit more (the decoder's table grows one step behind ours).
    auto output = [&](int code) {
        writer.Put(code, codeSize);
        // With minCodeSize 2, the code emitted while nextCode is 8 still takes 3 bits, and every
        // code after it takes 4.
        if (nextCode >= (1 << codeSize) && codeSize < 12)
            ++codeSize;
    };
    output(clearCode);
    // An empty index list yields just a clear code and the end code.
    if (indices.isEmpty()) {
        output(endCode);
        writer.Finish();
        return;
    }
    // current holds the code of the longest string matched so far; it starts as the first index,
    // which is its own code.
    int current = static_cast<unsigned char>(indices[0]);
    for (qsizetype i = 1; i < indices.size(); ++i) {
        const int pixel = static_cast<unsigned char>(indices[i]);
        const quint32 key = (static_cast<quint32>(current) << 8) | static_cast<quint32>(pixel);
        const auto found = table.find(key);
        // The prefix plus this pixel is already in the table, so the match grows without output.
        if (found != table.end()) {
            current = found->second;
            continue;
        }
        // The longest match is emitted and the pixel starts a new one; the string of match plus
        // pixel is added to the table unless the table is full.
        output(current);
        current = pixel;
        // When nextCode reaches 4095, a clear code goes out at the current size instead of a new
        // entry, and the table and code size restart from their initial values.
        if (nextCode >= kMaxCode) {
            output(clearCode);
            table.clear();
            nextCode = endCode + 1;
            codeSize = minCodeSize + 1;
        } else {
            table.emplace(key, nextCode++);
        }
    }
    // The match still pending at the end is emitted before the end code.
    output(current);
    output(endCode);
    writer.Finish();
}

// GIF stores 16-bit values low byte first.
void PutWord(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

struct ColorCount {
    QRgb color;
    int count;
};

int Channel(QRgb c, int channel) {
    return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
}

// Median cut: split the box of colours with the widest channel range at its weighted median
// until there are `maxColors` boxes; each box gives its weighted mean.
QList<QRgb> MedianCut(std::vector<ColorCount> colors, int maxColors) {
    // A box is a half-open range of the colors vector; sorting a box only reorders inside its
    // range, so the boxes always partition the vector.
    struct Box {
        size_t begin, end;
    };
    // Returns the largest max minus min over red, green and blue in the box and sets channel to
    // the one that gives it; on a tie the earlier channel is kept.
    auto widest = [&colors](const Box& box, int& channel) {
        int best = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (size_t i = box.begin; i < box.end; ++i) {
                lo = std::min(lo, Channel(colors[i].color, c));
                hi = std::max(hi, Channel(colors[i].color, c));
            }
            if (hi - lo > best) {
                best = hi - lo;
                channel = c;
            }
        }
        return best;
    };
    std::vector<Box> boxes{{0, colors.size()}};
    while (static_cast<int>(boxes.size()) < maxColors) {
        int chosen = -1, channel = 0, bestRange = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            int c = 0;
            // Only boxes with two or more colours can be split; distinct colours always differ in
            // some channel, so the loop stops early only when every box holds one colour.
            const int range = boxes[b].end - boxes[b].begin > 1 ? widest(boxes[b], c) : 0;
            if (range > bestRange) {
                bestRange = range;
                chosen = static_cast<int>(b);
                channel = c;
            }
        }
        if (chosen < 0)
            break;
        Box box = boxes[static_cast<size_t>(chosen)];
        std::sort(colors.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  colors.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [channel](const ColorCount& a, const ColorCount& b) {
                      return Channel(a.color, channel) < Channel(b.color, channel);
                  });
        // split is found by summing counts in channel order until they reach half the total; it
        // stays between begin + 1 and end - 1, so both halves are non-empty. Example: counts 1, 1
        // and 10 give total 12; the running sum never reaches half before the last colour, so the
        // first two colours share a box and the third stands alone.
        long long total = 0;
        for (size_t i = box.begin; i < box.end; ++i)
            total += colors[i].count;
        long long running = 0;
        size_t split = box.begin + 1;
        for (size_t i = box.begin; i + 1 < box.end; ++i) {
            running += colors[i].count;
            split = i + 1;
            if (running * 2 >= total)
                break;
        }
        boxes[static_cast<size_t>(chosen)] = Box{box.begin, split};
        boxes.push_back(Box{split, box.end});
    }
    QList<QRgb> palette;
    for (const Box& box : boxes) {
        long long r = 0, g = 0, b = 0, n = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            r += static_cast<long long>(qRed(colors[i].color)) * colors[i].count;
            g += static_cast<long long>(qGreen(colors[i].color)) * colors[i].count;
            b += static_cast<long long>(qBlue(colors[i].color)) * colors[i].count;
            n += colors[i].count;
        }
        // Each box gives its count-weighted mean, rounded to nearest; n is above zero because
        // every box is non-empty and each count is at least 1.
        palette.append(qRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                            static_cast<int>((b + n / 2) / n)));
    }
    return palette;
}

// Only the first `count` entries are searched, so the appended transparent slot is never chosen;
// the squared distance weighs green most, then blue, then red.
int Nearest(const QList<QRgb>& palette, QRgb color, int count) {
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i < count; ++i) {
        const int dr = qRed(palette[i]) - qRed(color), dg = qGreen(palette[i]) - qGreen(color),
                  db = qBlue(palette[i]) - qBlue(color);
        const int distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

}  // namespace

QByteArray Encode(int width, int height, const QList<QRgb>& palette, const QByteArray& indices,
                  int transparent) {
    Q_ASSERT(indices.size() == static_cast<qsizetype>(width) * height);
    Q_ASSERT(!palette.isEmpty() && palette.size() <= 256);
    // bits is the smallest width whose 2^bits entries hold the palette, at least 1: 3 colours give
    // 2, 256 give 8.
    int bits = 1;
    while ((1 << bits) < palette.size())
        ++bits;
    QByteArray out("GIF89a");
    PutWord(out, width);
    PutWord(out, height);
    // The global colour table flag, the colour resolution as bits - 1, and the table size 2^bits
    // written as bits - 1.
    out.append(static_cast<char>(0x80 | ((bits - 1) << 4) | (bits - 1)));  // global colour table
    out.append('\0');  // background colour index
    out.append('\0');  // no aspect ratio
    // The table must have exactly 2^bits entries, so unused ones are padded with black.
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    if (transparent >= 0) {
        // A graphic control extension: introducer, label, a 4-byte block whose flags 1 mark a
        // transparent index, zero delay, the index itself, and the block terminator.
        const char control[] = {
            '\x21', '\xf9', '\x04', '\x01', '\0', '\0', static_cast<char>(transparent), '\0'};
        out.append(control, sizeof control);
    }
    out.append('\x2c');  // image descriptor
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, width);
    PutWord(out, height);
    out.append('\0');  // no local colour table, not interlaced
    // GIF's LZW minimum code size is at least 2, even for a 2-colour palette.
    const int minCodeSize = std::max(2, bits);
    out.append(static_cast<char>(minCodeSize));
    Compress(out, indices, minCodeSize);
    out.append('\x3b');  // trailer
    return out;
}

QByteArray EncodeImage(const QImage& source, const QColor& matte) {
    // ARGB32 is not premultiplied, so each pixel's channels can be blended by its alpha directly.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    // Lay the visible pixels on the matte and count their colours.
    std::vector<QRgb> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    bool anyTransparent = false;
    QHash<QRgb, int> counts;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            QRgb flat = 0;
            // Pixels under half opacity are stored as 0, fully transparent; every other pixel
            // becomes an opaque colour with alpha 255, so the index pass below tells the two apart
            // by alpha alone.
            if (a < 128) {
                anyTransparent = true;
                flat = qRgba(0, 0, 0, 0);
            } else {
                // An over-blend with rounding: alpha 255 keeps the colour unchanged, alpha 128
                // gives about an even mix with the matte.
                auto blend = [a](int front, int back) {
                    return (front * a + back * (255 - a) + 127) / 255;
                };
                flat = qRgb(blend(qRed(c), matte.red()), blend(qGreen(c), matte.green()),
                            blend(qBlue(c), matte.blue()));
                ++counts[flat];
            }
            pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = flat;
        }
    }
    // One palette slot is held back for the transparent index when one is needed.
    const int maxColors = anyTransparent ? 255 : 256;
    QList<QRgb> palette;
    if (counts.size() <= maxColors) {
        // Sorting makes the palette order independent of QHash's iteration order, so the same
        // image gives the same file.
        palette = counts.keys();
        std::sort(palette.begin(), palette.end());
    } else {
        std::vector<ColorCount> colors;
        colors.reserve(static_cast<size_t>(counts.size()));
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            colors.push_back(ColorCount{it.key(), it.value()});
        palette = MedianCut(std::move(colors), maxColors);
    }
    const int opaqueColors = static_cast<int>(palette.size());
    // An image without pixels would leave the palette empty, which Encode asserts against;
    // appending the matte covers that case and the transparent entry alike. When every pixel is
    // transparent the palette is the matte alone, at index 0.
    if (palette.isEmpty() || anyTransparent)
        palette.append(
            matte.rgb());  // the transparent entry shows the matte where GIF has no transparency
    const int transparent = anyTransparent ? opaqueColors : -1;

    // Caches the nearest entry per distinct colour, so Nearest runs once per colour rather than
    // once per pixel.
    QHash<QRgb, int> indexOf;
    QByteArray indices(static_cast<qsizetype>(pixels.size()), '\0');
    for (size_t i = 0; i < pixels.size(); ++i) {
        const QRgb c = pixels[i];
        int index = transparent;
        if (qAlpha(c) != 0) {
            auto found = indexOf.constFind(c);
            if (found == indexOf.cend())
                found = indexOf.insert(c, Nearest(palette, c, opaqueColors));
            index = *found;
        }
        indices[static_cast<qsizetype>(i)] = static_cast<char>(index);
    }
    return Encode(w, h, palette, indices, transparent);
}

bool Write(const QImage& image, const QColor& matte, const QString& path) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(EncodeImage(image, matte));
    return file.commit();
}

}  // namespace gif
