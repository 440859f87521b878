#!/usr/bin/env python3
"""Generates the pinyin table behind GetPY: one toneless syllable for every GBK two-byte
character that has a Mandarin reading in the Unihan database.

Usage: gen_pinyin_table.py UNIHAN_READINGS(.txt or .txt.bz2) OUTPUT.cpp

The reading of a character is, in this order: the per-character choice below (for
polyphonic characters whose reading in idioms differs from their everyday one), the first
value of kMandarin, the first reading of kHanyuPinyin, kXHC1983 or kTGHZ2013. Tone marks
are dropped and u with diaeresis is written as v (lü -> lv, nüe -> nve), the way pinyin
is typed on a keyboard. The output is deterministic: the same input gives the same file.
"""

import bz2
import sys
import unicodedata

LEAD_FIRST, LEAD_LAST = 0x81, 0xFE
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFE

# Polyphonic characters whose most frequent reading in four-character idioms is not the
# one kMandarin lists first. Each line names idioms that carry the chosen reading; idioms
# that read the character the other way belong in the phrase table of PinyinPhrases.cpp.
IDIOM_READINGS = {
    "长": "chang",  # 长此以往 天长地久 源远流长 取长补短
    "着": "zhuo",  # 不着边际 着手成春 穿着打扮
    "了": "liao",  # 一目了然 了如指掌 不了了之 一了百了
    "的": "di",  # 有的放矢 众矢之的 一语中的
    "地": "di",  # 天经地义 地大物博 顶天立地
    "朝": "zhao",  # 朝三暮四 朝气蓬勃 朝令夕改 只争朝夕
    "还": "huan",  # 以牙还牙 讨价还价 返老还童
    "没": "mo",  # 没齿难忘 神出鬼没 出没无常 全军覆没
    "薄": "bo",  # 如履薄冰 厚此薄彼 日薄西山 妄自菲薄
    "率": "shuai",  # 率由旧章 率先垂范 率尔操觚
    "塞": "se",  # 茅塞顿开 闭目塞听 敷衍塞责
    "著": "zhu",  # 臭名昭著 著书立说 功勋卓著
    "给": "ji",  # 自给自足 目不暇给 家给人足
    "似": "si",  # 似是而非 似曾相识 如狼似虎 归心似箭
    "壳": "qiao",  # 金蝉脱壳
    "泊": "bo",  # 淡泊明志 淡泊名利
    "蹊": "xi",  # 独辟蹊径 桃李不言下自成蹊
    "贾": "gu",  # 余勇可贾 多财善贾
    "勒": "le",  # 悬崖勒马 勒石记功
    "嚼": "jiao",  # 咬文嚼字 味同嚼蜡
    "佛": "fo",  # 借花献佛 立地成佛 佛口蛇心
    "伺": "si",  # 伺机而动 窥伺时机
    "阿": "e",  # 阿谀奉承 刚正不阿 阿其所好
    "沓": "ta",  # 纷至沓来 杂沓而至
    "鹄": "hu",  # 鸿鹄之志 鸠形鹄面
    "谁": "shui",  # 鹿死谁手 舍我其谁
    "辗": "zhan",  # 辗转反侧
    "琢": "zhuo",  # 精雕细琢 切磋琢磨 玉不琢不成器
    "〇": "ling",  # the ideographic zero has no Unihan reading
}

READING_FIELDS = ("kMandarin", "kHanyuPinyin", "kXHC1983", "kTGHZ2013")


def first_reading(field, value):
    """The first reading of a Unihan readings field, with its tone marks."""
    first = value.split()[0]
    if field != "kMandarin":  # "10019.020:tiàn,tián" -> "tiàn"
        first = first.split(":", 1)[-1].split(",")[0]
    return first


def toneless(reading):
    """ASCII form of a pinyin reading: tone marks dropped, ü as v. None if not plain pinyin."""
    out = []
    for ch in unicodedata.normalize("NFD", reading.lower()):
        if ch == "\u0308":  # the diaeresis of ü
            if not out or out[-1] != "u":
                return None
            out[-1] = "v"
        elif unicodedata.combining(ch):
            continue
        elif "a" <= ch <= "z":
            out.append(ch)
        else:
            return None
    return "".join(out) or None


def read_unihan(path):
    opener = bz2.open if path.endswith(".bz2") else open
    fields = {}
    with opener(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            parts = line.rstrip("\n").split("\t", 2)
            if len(parts) != 3 or parts[1] not in READING_FIELDS:
                continue
            code_point = int(parts[0][2:], 16)
            fields.setdefault(code_point, {})[parts[1]] = parts[2]
    return fields


def reading_of(char, fields):
    if char in IDIOM_READINGS:
        return IDIOM_READINGS[char]
    entry = fields.get(ord(char), {})
    # Where the current standard dictionary knows a single reading, it is the one in use
    # today; kMandarin keeps some older ones (蹒 mán for pán, 帧 zhèng for zhēn).
    standard = entry.get("kTGHZ2013", "").split()
    if len(standard) == 1 and "," not in standard[0]:
        syllable = toneless(first_reading("kTGHZ2013", standard[0]))
        if syllable:
            return syllable
    for field in READING_FIELDS:
        if field in entry:
            syllable = toneless(first_reading(field, entry[field]))
            if syllable:
                return syllable
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen_pinyin_table.py UNIHAN_READINGS OUTPUT.cpp")
    fields = read_unihan(sys.argv[1])

    readings = {}  # (lead, trail) -> syllable
    for lead in range(LEAD_FIRST, LEAD_LAST + 1):
        for trail in range(TRAIL_FIRST, TRAIL_LAST + 1):
            try:
                char = bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                continue
            if len(char) != 1:
                continue
            syllable = reading_of(char, fields)
            if syllable:
                readings[(lead, trail)] = syllable
    if len(readings) < 20000:
        sys.exit(f"gen_pinyin_table.py: only {len(readings)} readings found in {sys.argv[1]}")

    syllables = [""] + sorted(set(readings.values()))
    number = {s: i for i, s in enumerate(syllables)}
    trail_count = TRAIL_LAST - TRAIL_FIRST + 1

    out = []
    out.append("// Generated by gen_pinyin_table.py from the Unihan readings. Do not edit.")
    out.append('#include "platform/PinyinTable.h"')
    out.append("")
    out.append("namespace platform::pinyin_table {")
    out.append("")
    out.append(f"const std::size_t kSyllableCount = {len(syllables)};")
    out.append("const char* const kSyllables[] = {")
    for i in range(0, len(syllables), 10):
        out.append("    " + " ".join(f'"{s}",' for s in syllables[i:i + 10]))
    out.append("};")
    out.append("")
    out.append("const std::uint16_t kReadings[kLeadCount * kTrailCount] = {")
    for lead in range(LEAD_FIRST, LEAD_LAST + 1):
        row = [number.get(readings.get((lead, TRAIL_FIRST + t)), 0) for t in range(trail_count)]
        out.append(f"    // lead 0x{lead:02X}")
        for i in range(0, len(row), 20):
            out.append("    " + " ".join(f"{n}," for n in row[i:i + 20]))
    out.append("};")
    out.append("")
    out.append("}  // namespace platform::pinyin_table")
    out.append("")

    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
