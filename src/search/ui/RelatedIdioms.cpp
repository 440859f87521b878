// The related-idioms tree.
#include "search/ui/RelatedIdioms.h"


#include "library/IdiomLibrary.h"
#include "platform/ui/GbkQString.h"
#include "shell/AppSettings.h"

namespace {

// Item data: the GBK text of a recent query, the entry position of a sound-alike result.
constexpr int kTextRole = Qt::UserRole;
// kTextRole keeps the query's GBK bytes as a QByteArray. The text sent back with recentQueryChosen
// is the bytes that were stored, not the text converted back from the displayed QString.
constexpr int kPositionRole = Qt::UserRole + 1;

// Sets a flag for the lifetime of the object.
class FlagScope {
  public:
    // The old value is saved and restored, not set to false. An inner scope, such as
    // SyncRecentItems called from InitTree, therefore leaves the outer rebuild still flagged.
    explicit FlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_old; }
    // A copy would restore the flag a second time, so copying is disabled.
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& m_flag;
    bool m_old;
};

}  // namespace

CRelatedIdioms::CRelatedIdioms(const CAppSettings& settings, Icons icons, QWidget* parent)
    : QTreeWidget(parent), m_settings(settings), m_icons(std::move(icons)) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OnCurrentItemChanged(item); });
}

void CRelatedIdioms::InitTree() {
    // clear() and the new items can move the current item. The flag keeps those moves from
    // emitting the chosen-signals.
    const FlagScope rebuilding(m_bRebuilding);
    clear();
    m_pRecentNode = new QTreeWidgetItem(this, {QStringLiteral("最近查询")});
    m_pRecentNode->setIcon(0, m_icons.node);
    m_recent.Load(m_settings.m_nRecentTotal);
    SyncRecentItems();
    m_pSoundAlikeNode = new QTreeWidgetItem(this, {QStringLiteral("音近成语")});
    m_pSoundAlikeNode->setIcon(0, m_icons.node);
    m_pRecentNode->setExpanded(true);
}

void CRelatedIdioms::SyncRecentItems() {
    const FlagScope rebuilding(m_bRebuilding);
    // takeChildren detaches the old items and qDeleteAll frees them. The node is then refilled
    // from m_recent in the order Texts() gives.
    qDeleteAll(m_pRecentNode->takeChildren());
    for (const std::string& text : m_recent.Texts()) {
        auto* item = new QTreeWidgetItem(m_pRecentNode, {ui::FromGbk(text)});
        item->setIcon(0, m_icons.recent);
        item->setData(0, kTextRole, QByteArray::fromStdString(text));
    }
}

void CRelatedIdioms::AddRecent(std::string_view text) {
    ClearSoundAlike();
    // Items are rebuilt only when Add reports a change. A text already in the list leaves the tree
    // as it is.
    if (m_recent.Add(text, m_settings.m_nRecentTotal))
        SyncRecentItems();
}

void CRelatedIdioms::ClearSoundAlike() {
    const FlagScope rebuilding(m_bRebuilding);
    qDeleteAll(m_pSoundAlikeNode->takeChildren());
}

void CRelatedIdioms::RefreshSoundAlike(const CIdiomLibrary& library) {
    ClearSoundAlike();
    // ClearSoundAlike has opened and closed its own scope above. This scope covers the item
    // creation below.
    const FlagScope rebuilding(m_bRebuilding);
    const int count = library.GetSoundAlikeCount();
    for (int i = 0; i < count; ++i) {
        const int position = library.GetSoundAlikeResult(i);
        auto* item = new QTreeWidgetItem(m_pSoundAlikeNode,
                                         {ui::FromGbk(FieldText(library.GetEntry(position).text))});
        item->setIcon(0, m_icons.result);
        item->setData(0, kPositionRole, position);
    }
    QFont font = m_pSoundAlikeNode->font(0);
    // Bold and expansion mark a search with results. With zero results the label reads "音近成语[0项]"
    // in normal weight and the node's expansion is left unchanged.
    font.setBold(count > 0);
    m_pSoundAlikeNode->setFont(0, font);
    m_pSoundAlikeNode->setText(0, QStringLiteral("音近成语[%1项]").arg(count));
    if (count > 0)
        m_pSoundAlikeNode->setExpanded(true);
}

void CRelatedIdioms::OnCurrentItemChanged(QTreeWidgetItem* item) {
    // item is null when the current item is cleared, such as by clear() during InitTree.
    if (m_bRebuilding || item == nullptr)
        return;
    // The two top-level nodes have no parent, so selecting either one emits nothing.
    if (item->parent() == m_pSoundAlikeNode) {
        emit soundAlikeChosen(item->data(0, kPositionRole).toInt());
    } else if (item->parent() == m_pRecentNode) {
        emit recentQueryChosen(item->data(0, kTextRole).toByteArray().toStdString());
    }
}
