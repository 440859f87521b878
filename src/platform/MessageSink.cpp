/*
 * Routes every message box through one process-wide sink pointer. ShowMessage packs its arguments
 * into a Message and hands it to MessageSink(), which returns the installed sink or, when none is
 * set, a function-local stderr sink. SetMessageSink and ScopedMessageSink change that pointer; the
 * scoped form saves the previous pointer and puts it back when destroyed, so nested scopes must
 * end in reverse order.
 */
#include "platform/MessageSink.h"

#include <cstdio>

namespace platform {

namespace {
IMessageSink* g_sink = nullptr;
}

MessageAnswer StderrMessageSink::Show(const Message& message) {
    // The default caption is a temporary bound to a const reference, which lives until the end of
    // the function, so its c_str() stays valid for the fprintf.
    const std::string& caption =
        message.caption.empty() ? std::string(kApplicationName) : message.caption;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), message.text.c_str());
    return message.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

MessageAnswer RecordingMessageSink::Show(const Message& message) {
    messages.push_back(message);
    return message.buttons == MessageButtons::YesNo ? answerToQuestions : MessageAnswer::Ok;
}

std::vector<std::string> RecordingMessageSink::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(messages.size());
    for (const Message& m : messages) texts.push_back(m.text);
    return texts;
}

void SetMessageSink(IMessageSink* sink) { g_sink = sink; }

IMessageSink& MessageSink() {
    static StderrMessageSink fallback;
    return g_sink ? *g_sink : fallback;
}

MessageAnswer ShowMessage(std::string text, MessageIcon icon, std::string caption,
                          MessageButtons buttons) {
    return MessageSink().Show(Message{std::move(text), std::move(caption), icon, buttons});
}

ScopedMessageSink::ScopedMessageSink(IMessageSink& sink) : m_previous(g_sink) { g_sink = &sink; }
ScopedMessageSink::~ScopedMessageSink() { g_sink = m_previous; }

}  // namespace platform
