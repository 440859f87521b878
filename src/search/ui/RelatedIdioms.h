// CRelatedIdioms: the tree on the pane bar's tab "相关成语": the recent queries, kept
// between runs, and the idioms found by the latest sound-alike search.
#pragma once

#include <QIcon>
#include <QTreeWidget>

#include <string>
#include <string_view>

#include "search/RecentQueries.h"

class CAppSettings;
class CIdiomLibrary;

/// Two top-level nodes: "最近查询" with one child per recent query (oldest first) and
/// "音近成语" with one child per sound-alike result. Selecting a recent query asks for it to
/// be queried again; selecting a result asks for its idiom to be shown. The capacity of the
/// recent list is the live RecentTotal setting.
class CRelatedIdioms : public QTreeWidget {
    Q_OBJECT
  public:
    /// Images: a node, a recent query, a sound-alike result.
    struct Icons {
        QIcon node, recent, result;
    };
    CRelatedIdioms(const CAppSettings& settings, Icons icons, QWidget* parent = nullptr);

    /// Builds both nodes and loads the recent queries.
    void InitTree();
    /// Records a query text (GBK) about to run; empties the sound-alike node first. A text
    /// already in the list is neither moved nor added again.
    void AddRecent(std::string_view text);
    /// Rebuilds the sound-alike node from the library's latest sound-alike results.
    void RefreshSoundAlike(const CIdiomLibrary& library);
    /// Removes the sound-alike results; the node keeps its label.
    void ClearSoundAlike();

    QTreeWidgetItem* RecentNode() const { return m_pRecentNode; }
    QTreeWidgetItem* SoundAlikeNode() const { return m_pSoundAlikeNode; }
    const CRecentQueries& GetRecentQueries() const { return m_recent; }

  signals:
    /// A recent query was selected: run the query on its text (GBK).
    void recentQueryChosen(const std::string& text);
    /// A sound-alike result was selected: show the idiom at `position`.
    void soundAlikeChosen(int position);

  private:
    void SyncRecentItems();
    void OnCurrentItemChanged(QTreeWidgetItem* item);

    const CAppSettings& m_settings;
    Icons m_icons;
    CRecentQueries m_recent;
    QTreeWidgetItem* m_pRecentNode = nullptr;
    QTreeWidgetItem* m_pSoundAlikeNode = nullptr;
    bool m_bRebuilding = false;  ///< selection changes during a rebuild are not the user's
};
