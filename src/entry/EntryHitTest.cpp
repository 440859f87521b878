// The hit test of the entry view.
#include "entry/EntryHitTest.h"

bool CEntryHitTest::Character(const EntryCharCell& cell) {
    const bool lineBelowPoint = m_y < cell.y;
    const bool rightOfPointOnItsLine = m_y <= cell.y + cell.cy && m_x < cell.x;
    if (lineBelowPoint || rightOfPointOnItsLine) {
        m_boundary = cell.byteIndex;
        return false;
    }
    return true;
}
