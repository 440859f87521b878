// CMessageBoxSink: shows the program's messages as modal message boxes.
#pragma once

#include "platform/MessageSink.h"

/// Shows every message in a QMessageBox over the active window, with its caption (the
/// program's name when it has none), icon and buttons.
class CMessageBoxSink final : public platform::IMessageSink {
  public:
    platform::MessageAnswer Show(const platform::Message& message) override;
};
