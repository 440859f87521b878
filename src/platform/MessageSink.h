// The message sink: how the core shows a message box. The GUI shows a dialog, the command-line
// tool prints to stderr, tests record what would have been shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class MessageIcon { None, Error, Warning, Information, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

/// One message box. Texts are UTF-8; the core converts GBK parts before it formats them.
struct Message {
    std::string text;
    std::string caption;  ///< empty: the application's name
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    /// Shows the message modally and returns the user's answer.
    virtual MessageAnswer Show(const Message& message) = 0;
};

/// Prints "caption: text" lines to stderr and answers Ok or Yes.
class StderrMessageSink final : public IMessageSink {
public:
    MessageAnswer Show(const Message& message) override;
};

/// Records every message and answers with a preset answer (tests, batch runs).
class RecordingMessageSink final : public IMessageSink {
public:
    MessageAnswer Show(const Message& message) override;
    std::vector<std::string> Texts() const;
    std::vector<Message> messages;
    MessageAnswer answerToQuestions = MessageAnswer::Yes;
};

/// Routes messages to `sink` (not owned) until replaced; null restores the stderr sink.
void SetMessageSink(IMessageSink* sink);
IMessageSink& MessageSink();

/// Shows a message through the current sink.
MessageAnswer ShowMessage(std::string text, MessageIcon icon = MessageIcon::None,
                          std::string caption = {}, MessageButtons buttons = MessageButtons::Ok);

/// Installs a sink for the lifetime of the object, then restores the previous one.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(IMessageSink& sink);
    ~ScopedMessageSink();
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    IMessageSink* m_previous;
};

/// The application's name, the caption of messages that name none.
inline constexpr std::string_view kApplicationName = "墨澜通";

}  // namespace platform
