// Answers for a program that ends with nobody to answer (the system asked
// it to end): every message box is answered at once as its close button
// (or Escape) would answer it, Cancel where it has one, else No, else its
// first button, the answer that goes no further; its caption and text go
// to the standard error. File dialogs are cancelled.
//
// Threads: any thread.
#pragma once
#include "platform/core/Seams.h"

namespace plat {

int closeAnswer(unsigned style);

class UnattendedAnswers : public UiServices {
public:
    int messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style) override;
    std::optional<std::string> fileDialog(WindowHandle owner, const FileDialogRequest& request) override;
};

} // namespace plat
