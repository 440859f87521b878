// Splitting an entry into printed pages.
#include "entry/EntryPages.h"

#include <algorithm>

void CEntryPageBreaks::Heading(const EntryHeading& heading) {
    m_bHeadingPending = true;
    m_headingTop = heading.top;
}

bool CEntryPageBreaks::Character(const EntryCharCell& cell) {
    if (m_bHeadingPending || m_blocks.empty() || cell.y != m_lineTop) {
        m_blocks.push_back({m_bHeadingPending ? m_headingTop : cell.y, cell.y + cell.cy});
        m_bHeadingPending = false;
        m_lineTop = cell.y;
    }
    m_blocks.back().bottom = std::max(m_blocks.back().bottom, cell.y + cell.cy);
    return true;
}

std::vector<EntryPrintPage> CEntryPageBreaks::Pages(std::int64_t pageHeight,
                                                    std::int64_t topMargin) const {
    pageHeight = std::max<std::int64_t>(pageHeight, 1);
    topMargin = std::clamp<std::int64_t>(topMargin, 0, pageHeight - 1);
    std::vector<EntryPrintPage> pages(1);
    bool pageHasLine = false;
    for (const Block& block : m_blocks) {
        EntryPrintPage& page = pages.back();
        // The first line of a page stays on it even when it is taller than the page; a
        // line above the page's first (a negative line space) stays with it too.
        if (pageHasLine && block.bottom > page.origin + pageHeight && block.top > page.top) {
            page.bottom = block.top;
            pages.push_back({block.top - topMargin, block.top});
        }
        pageHasLine = true;
    }
    return pages;
}
