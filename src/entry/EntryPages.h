// Splitting an entry into printed pages: every page ends between two lines, so that no
// line is cut in two or printed twice, and a section heading stays with its first line.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "entry/EntryLayout.h"

/// One printed page, in page coordinates (logical units): the lines from `top` (included)
/// to `bottom` (excluded) go on it, with the page coordinate `origin` at the top of the
/// sheet's printable area.
struct EntryPrintPage {
    std::int64_t origin = 0;
    std::int64_t top = std::numeric_limits<std::int64_t>::min();
    std::int64_t bottom = std::numeric_limits<std::int64_t>::max();

    bool operator==(const EntryPrintPage&) const = default;
};

/// Gathers the lines of an entry during a layout walk, then splits them into pages.
class CEntryPageBreaks : public IEntryLayoutVisitor {
  public:
    void Heading(const EntryHeading& heading) override;
    bool Character(const EntryCharCell& cell) override;

    /// The pages for a printable height of `pageHeight` logical units. The first page
    /// shows the page from its top; every further page starts with the line that did not
    /// fit on the one before, placed `topMargin` below the sheet's top (the entry's top
    /// border). A line taller than a page gets a page of its own and is cut at its end.
    /// An entry without text gives one (empty) page.
    std::vector<EntryPrintPage> Pages(std::int64_t pageHeight, std::int64_t topMargin) const;

  private:
    struct Block {
        std::int64_t top = 0;
        std::int64_t bottom = 0;
    };
    std::vector<Block> m_blocks;     ///< lines, a heading joined to its section's first line
    std::int64_t m_lineTop = 0;      ///< y of the line the last character was on
    bool m_bHeadingPending = false;  ///< a heading waits for its first line
    std::int64_t m_headingTop = 0;
};
