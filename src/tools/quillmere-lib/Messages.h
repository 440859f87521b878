// How quillmere-lib reports: messages on stderr as "quillmere-lib: text" lines, both its own
// and the ones the core shows through the message sink.
#pragma once

#include <string_view>

#include "ExitCode.h"
#include "platform/MessageSink.h"

namespace tool {

inline constexpr std::string_view kProgramName = "quillmere-lib";

/// Prints every message of the core on stderr (its caption is dropped) and answers Ok or Yes.
class CToolMessageSink final : public platform::IMessageSink {
  public:
    platform::MessageAnswer Show(const platform::Message& message) override;
};

/// Prints "quillmere-lib: text" on stderr (UTF-8 text).
void Report(std::string_view text);

/// Reports `text` and returns `code`, for `return Fail(kUsageError, "...")`.
int Fail(ExitCode code, std::string_view text);

}  // namespace tool
