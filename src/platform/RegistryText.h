// The registry file's text: keys and values in the .reg style, UTF-8.
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Brambletok\Quillmere\Options]
//   "AutoRun"=dword:00000001
//   "TextFontName"="宋体"
//   "Path"=hex(2):25,00
//
// A quoted string is a REG_SZ value: its GBK form plus the terminating NUL ("\\" and "\""
// escape a backslash and a quote). dword: is a REG_DWORD of 4 bytes. hex: is REG_BINARY and
// hex(N): a value of type N (hexadecimal), given as its raw bytes, GBK for strings; a hex
// line may continue on the next one after a trailing backslash. @ names a key's default value.
// Lines starting with ';' are comments.
#pragma once

#include "platform/RegistryMemory.h"

#include <string>
#include <string_view>

namespace platform {

/// The keys and values of a registry file's text. Never fails: a line that cannot be
/// understood (a bad header, an unknown root, a malformed value, text with no GBK form) is
/// skipped, as are the values under a header that was skipped.
MemoryRegistryStore ParseRegistryText(std::string_view text);

/// The text of a registry file holding the store's keys and values: ParseRegistryText of it
/// gives the same keys and values. Strings that are not plain GBK text with one terminating
/// NUL are written as hex(1): bytes so that every byte survives.
std::string FormatRegistryText(const MemoryRegistryStore& store);

}  // namespace platform
