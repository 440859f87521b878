// The command table: for every command its menu text (with its accelerator after a tab) and
// its status-bar prompt and tooltip ("prompt\ntooltip").
#pragma once

#include <span>
#include <string_view>

struct CommandInfo {
    int id;
    std::string_view text;    ///< menu text; "\tCtrl+S" names the accelerator
    std::string_view prompt;  ///< "prompt\ntooltip", or a prompt alone
};

/// Every command the main frame owns, in menu order.
std::span<const CommandInfo> CommandTable();
/// The entry of `id`; null for an id the table does not hold.
const CommandInfo* FindCommand(int id);

/// The parts of an entry: the text without the accelerator, the accelerator ("" for none),
/// the prompt and the tooltip (the prompt again when the entry has no tooltip of its own).
std::string_view MenuLabel(const CommandInfo& info);
std::string_view Accelerator(const CommandInfo& info);
std::string_view Prompt(const CommandInfo& info);
std::string_view Tooltip(const CommandInfo& info);
