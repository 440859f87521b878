// The program's command identifiers, with the numbers its menus, toolbars and accelerators
// have always used.
#pragma once

namespace cmd {

// File
inline constexpr int ID_IDIOM_SAVE_AS = 32820;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_APP_EXIT = 57665;
// Edit
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_SELECT_ALL = 32792;
inline constexpr int ID_IDIOM_ADD = 32786;
inline constexpr int ID_IDIOM_EDIT = 32787;
inline constexpr int ID_IDIOM_DELETE = 32788;
// Browse
inline constexpr int ID_BROWSE_PREVIOUS = 32799;
inline constexpr int ID_BROWSE_NEXT = 32800;
inline constexpr int ID_BROWSE_BACK = 32801;
inline constexpr int ID_BROWSE_FORWARD = 32802;
inline constexpr int ID_SEARCH_SOUND_ALIKE = 32844;
// View
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_QUERY_BAR = 32773;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;
inline constexpr int ID_VIEW_QUICK_INFO_BAR = 32853;
// Tools and help
inline constexpr int ID_TOOLS_OPTIONS = 32813;
inline constexpr int ID_HELP_CONTENTS = 32782;
inline constexpr int ID_HELP_WEB_SITE = 32781;
inline constexpr int ID_HELP_MAIL = 32780;
inline constexpr int ID_APP_ABOUT = 57664;
// Query bar and its search menu
inline constexpr int ID_QUERY_EDIT = 32771;
inline constexpr int ID_QUERY = 32772;
inline constexpr int ID_SEARCH_IDIOM = 32850;
inline constexpr int ID_SEARCH_FULL_TEXT = 32851;
// All-idioms list context menu
inline constexpr int ID_FULL_TEXT_CURRENT = 32855;
// Entry view context menu
inline constexpr int ID_QUERY_SELECTION = 32860;
inline constexpr int ID_SEARCH_SELECTION = 32861;
inline constexpr int ID_FONT_PARAGRAPH = 32847;
// Tray menu
inline constexpr int ID_TRAY_SHOW_HIDE = 32862;
inline constexpr int ID_TRAY_EXIT = 32864;

}  // namespace cmd
