// The program's icons, list images and cursor, by the identifiers the windows know them by.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace res {

/// Toolbar and menu commands that have an image.
enum CommandId : int {
    kSaveAs = 32820,          // 另存释义
    kCopy = 57634,            // 复制
    kPrint = 57607,           // 打印
    kAddIdiom = 32786,        // 增加成语
    kDeleteIdiom = 32788,     // 删除成语
    kPrevious = 32799,        // 上一条
    kNext = 32800,            // 下一条
    kOptions = 32813,         // 选项
    kAbout = 57664,           // 关于
    kQuery = 32772,           // 查询 (the drop-down button)
    kSearchIdiom = 32850,     // 搜索成语 (its menu)
    kFullTextSearch = 32851,  // 全文搜索 (its menu)
    kBack = 32801,            // 后退
    kForward = 32802,         // 前进
};

/// The tab icons' identifiers.
enum TabIconId : int { kRelatedIdiomsIcon = 144, kFullTextIcon = 146 };

/// The list images' indices.
enum ListImageIndex : int {
    kSoundAlikeImage = 0,  // an idiom found by its sound
    kGroupImage = 1,       // a group node of the related-idioms tree
    kFullTextImage = 2,    // an idiom found by full-text search
    kRecentImage = 3,      // a recent query
};

/// The application's icon, drawn at any size (16 to 256 pixels offered to the window system).
QIcon AppIcon();
/// The tray icon (the picture of icon 144).
QIcon TrayIcon();
/// Icon 144 (related idioms) or 146 (full-text search); a null icon for any other id.
QIcon TabIcon(int resourceId);
/// The four 16 x 16 list images side by side (64 x 16), at the screen's pixel ratio.
QPixmap ListImages();
/// One list image (0..3); a null icon for any other index.
QIcon ListImage(int index);
/// The image of a toolbar command by its numeric id; a null icon for a command without one.
QIcon CommandIcon(int commandId);
/// The cursor shown while a full-text search runs.
QCursor BusyCursor();

}  // namespace res
