// The full-text result list.
#include "search/ui/SearchResultListCtrl.h"

#include <QHeaderView>

#include "library/IdiomLibrary.h"
#include "platform/ui/GbkQString.h"

CSearchResultListCtrl::CSearchResultListCtrl(QIcon rowIcon, QWidget* parent)
    : QTreeWidget(parent), m_rowIcon(std::move(rowIcon)) {
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("找到成语"), QStringLiteral("包含结果")});
    // Both columns are fixed at 100 pixels. Because the last section does not stretch, extra width
    // stays empty rather than widening the count column.
    header()->resizeSection(0, 100);
    header()->resizeSection(1, 100);
    header()->setStretchLastSection(false);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // itemClicked fires only for mouse clicks. The top-level index equals the result index because
    // ShowResults adds rows in result order and sorting is off.
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit resultClicked(indexOfTopLevelItem(item)); });
}

void CSearchResultListCtrl::ShowResults(const CIdiomLibrary& library) {
    clear();
    const int count = library.GetFullTextCount();
    QList<QTreeWidgetItem*> rows;
    // The items are built detached and then added in one addTopLevelItems call.
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const FullTextResult& result = library.GetFullTextResult(i);
        auto* row = new QTreeWidgetItem(
            {ui::FromGbk(FieldText(result.entry.text)),
             QStringLiteral("%1 处").arg(static_cast<qsizetype>(result.hits->size()))});
        row->setIcon(0, m_rowIcon);
        rows.append(row);
    }
    addTopLevelItems(rows);
}
