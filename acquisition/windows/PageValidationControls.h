// Moving a page's fields between its controls and a PageInput: filling the
// controls with the texts and check states shown, and reading back what
// they hold now (the texts first shown are kept, so untouched fields are
// known). Typing limits restrict typing only: a longer text that the page
// shows stays whole.
//
// Threads: GUI thread only.
#pragma once
#include "model/PageValidation.h"
#include "platform/core/Message.h"
#include "platform/ui/TemplateControls.h"

#include <span>
#include <utility>

// Ids whose check entry is a list selection rather than a check state.
void FillControls(plat::TemplateControls& controls, const PageInput& shown,
                  std::span<const std::pair<int, int>> limits, std::span<const int> selections = {});
PageInput ReadControls(const plat::TemplateControls& controls, const PageInput& shown,
                       std::span<const int> selections = {});
void ApplyEnabling(plat::TemplateControls& controls, std::span<const std::pair<int, bool>> enabled);
// Shows a page's refusal (the application's title when it has no caption).
void ShowRefusal(plat::WindowHandle owner, const PageRefusal& refusal);
