// The command table of the main frame.
#include "shell/ui/CommandTable.h"

#include <algorithm>
#include <array>

#include "shell/ui/CommandIds.h"

namespace {

using namespace cmd;

// text holds the menu label, optionally followed by a tab and the accelerator. prompt holds the
// status text, optionally followed by a newline and the tooltip. Some ids in cmd, such as
// ID_FILE_PRINT_DIRECT, have no row here, so FindCommand returns nullptr for them.
constexpr std::array kCommands = {
    CommandInfo{ID_IDIOM_SAVE_AS, "另存释义(&S)...\tCtrl+S",
                "把当前成语信息保存到一个文件中\n另存释义"},
    CommandInfo{ID_FILE_PRINT, "打印释义(&P)...\tCtrl+P", "打印当前成语释义\n打印"},
    CommandInfo{ID_FILE_PRINT_PREVIEW, "打印预览(&V)", "显示整页\n打印预览"},
    CommandInfo{ID_FILE_PRINT_SETUP, "打印设置(&R)...", "更改打印机选项和打印选项\n打印设置"},
    CommandInfo{ID_APP_EXIT, "退出(&X)", "退出应用程序\n退出"},
    CommandInfo{ID_EDIT_COPY, "复制(&C)\tCtrl+C", "复制选定内容并将其放到剪贴板上\n复制"},
    CommandInfo{ID_EDIT_SELECT_ALL, "全选(A)\tCtrl+A", "选中全部文字\n全选"},
    CommandInfo{ID_IDIOM_ADD, "增加成语(&A)...", "向成语库增加成语\n增加成语"},
    CommandInfo{ID_IDIOM_EDIT, "编辑成语(&F)...", "编辑成语库中的成语\n编辑成语"},
    CommandInfo{ID_IDIOM_DELETE, "删除成语(&D)", "删除当前选中的一条成语\n删除成语"},
    CommandInfo{ID_BROWSE_PREVIOUS, "上一条成语(&P)", "浏览成语库中的上一条成语\n上一条"},
    CommandInfo{ID_BROWSE_NEXT, "下一条成语(&N)", "浏览成语库中的下一条成语\n下一条"},
    CommandInfo{ID_BROWSE_BACK, "后退(&B)", "显示查询队列中后一条成语\n后退"},
    CommandInfo{ID_BROWSE_FORWARD, "前进(&G)", "显示查询队列中前一条成语\n前进"},
    CommandInfo{ID_SEARCH_SOUND_ALIKE, "搜索接近成语(&I)", "搜索当前成语的接近成语\n搜索接近成语"},
    CommandInfo{ID_VIEW_TOOLBAR, "标准工具栏(&T)", "显示或隐藏标准工具栏\n切换标准工具栏"},
    CommandInfo{ID_VIEW_QUERY_BAR, "成语查询栏(&I)", "显示或隐藏成语查询工具栏\n切换成语查询栏"},
    CommandInfo{ID_VIEW_STATUS_BAR, "状态栏(&S)", "显示或隐藏状态栏\n切换状态栏"},
    CommandInfo{ID_VIEW_QUICK_INFO_BAR, "快捷信息提示栏(&K)",
                "显示或隐藏快捷信息提示栏\n切换快捷信息提示栏"},
    CommandInfo{ID_TOOLS_OPTIONS, "选项(&O)", "根据需要改变软件设置\n选项"},
    CommandInfo{ID_HELP_CONTENTS, "使用帮助(&U)", "查看使用说明\n使用帮助"},
    CommandInfo{ID_HELP_WEB_SITE, "作者网站(&W)", "访问作者网站\n作者网站"},
    CommandInfo{ID_HELP_MAIL, "作者邮箱(&E)", "发送邮件联系作者\n联系作者"},
    CommandInfo{ID_APP_ABOUT, "关于 Quillmere Sage(&A)...", "显示程序信息、版本号和版权\n关于"},
    CommandInfo{ID_QUERY_EDIT, "输入成语", "在此输入要查询的成语\n输入成语"},
    CommandInfo{ID_QUERY, "查询成语", "查询成语\n查询"},
    CommandInfo{ID_SEARCH_IDIOM, "搜索成语(&I)", "搜索成语"},
    CommandInfo{ID_SEARCH_FULL_TEXT, "全文搜索(&T)", "全文搜索"},
    CommandInfo{ID_FULL_TEXT_CURRENT, "全文搜索该成语(&T)", "全文搜索当前成语\n全文搜索该成语"},
    CommandInfo{ID_QUERY_SELECTION, "查询选定内容(&I)", "查询选定的文字\n查询选定内容"},
    CommandInfo{ID_SEARCH_SELECTION, "全文搜索选定内容(&T)",
                "在全部成语中搜索选定的文字\n全文搜索选定内容"},
    CommandInfo{ID_FONT_PARAGRAPH, "字体与段落(&F)...",
                "设置成语释义的字体、颜色和段落\n字体与段落"},
    CommandInfo{ID_TRAY_SHOW_HIDE, "查词典(&F)", "显示主程序以便查询成语"},
    CommandInfo{ID_TRAY_EXIT, "退出(&X)", "退出墨澜通"},
};

}  // namespace

// The span views a static array and stays valid for the whole run.
std::span<const CommandInfo> CommandTable() {
    return kCommands;
}

// The search is linear, and the first row with that id wins. An id without a row gives nullptr.
const CommandInfo* FindCommand(int id) {
    const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                                 [id](const CommandInfo& info) { return info.id == id; });
    return it == kCommands.end() ? nullptr : &*it;
}

std::string_view MenuLabel(const CommandInfo& info) {
    // With no tab, find gives npos and substr returns the whole text. "复制(&C)\tCtrl+C" gives
    // "复制(&C)".
    return info.text.substr(0, info.text.find('\t'));
}

std::string_view Accelerator(const CommandInfo& info) {
    const std::size_t tab = info.text.find('\t');
    // "复制(&C)\tCtrl+C" gives "Ctrl+C". A text with no tab, such as "退出(&X)", gives an empty view.
    return tab == std::string_view::npos ? std::string_view() : info.text.substr(tab + 1);
}

std::string_view Prompt(const CommandInfo& info) {
    // "打印当前成语释义\n打印" gives "打印当前成语释义". A prompt with no newline is returned whole.
    return info.prompt.substr(0, info.prompt.find('\n'));
}

std::string_view Tooltip(const CommandInfo& info) {
    const std::size_t newline = info.prompt.find('\n');
    // "打印当前成语释义\n打印" gives "打印". A prompt with no newline, such as "搜索成语", serves as its own
    // tooltip.
    return newline == std::string_view::npos ? info.prompt : info.prompt.substr(newline + 1);
}
