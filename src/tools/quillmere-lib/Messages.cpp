/*
 * Routes every message, the tool's own and the core's message boxes, to stderr lines prefixed with
 * the program name.
 */
#include "Messages.h"

#include <iostream>

namespace tool {

platform::MessageAnswer CToolMessageSink::Show(const platform::Message& message) {
    Report(message.text);
    return message.buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::Yes
                                                              : platform::MessageAnswer::Ok;
}

void Report(std::string_view text) {
    // Flushing stdout first keeps these lines in order with output already printed.
    std::cout.flush();
    std::cerr << kProgramName << ": " << text << '\n';
}

int Fail(ExitCode code, std::string_view text) {
    Report(text);
    return code;
}

}  // namespace tool
