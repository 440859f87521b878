// Message boxes for the program's messages.
#include "shell/ui/MessageBoxSink.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Any icon not listed, including None, gets no icon.
QMessageBox::Icon BoxIcon(platform::MessageIcon icon) {
    switch (icon) {
        case platform::MessageIcon::Error:
            return QMessageBox::Critical;
        case platform::MessageIcon::Warning:
            return QMessageBox::Warning;
        case platform::MessageIcon::Information:
            return QMessageBox::Information;
        case platform::MessageIcon::Question:
            return QMessageBox::Question;
        case platform::MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

platform::MessageAnswer CMessageBoxSink::Show(const platform::Message& message) {
    const std::string& caption =
        message.caption.empty() ? std::string(platform::kApplicationName) : message.caption;
    // Only YesNo asks a question. Every other button choice shows a single OK button.
    const bool question = message.buttons == platform::MessageButtons::YesNo;
    QMessageBox box(BoxIcon(message.icon), QString::fromStdString(caption),
                    QString::fromStdString(message.text),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    QApplication::activeWindow());
    const int answer = box.exec();
    // A box with only OK answers Ok, however it was closed.
    if (!question)
        return platform::MessageAnswer::Ok;
    // Anything other than Yes, such as closing the box with Escape, counts as No.
    return answer == QMessageBox::Yes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No;
}
