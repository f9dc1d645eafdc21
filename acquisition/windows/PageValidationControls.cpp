/*
 * Moves page fields to and from controls, with PageInput as the carrier. An id listed in the
 * selections is handled as a list index, any other check entry as a check state, so FillControls
 * and ReadControls need the same selections for one page.
 */
#include "acquisition/windows/PageValidationControls.h"

#include "acquisition/ShowMessageBox.h"
#include "model/ConfigurationName.h"
#include "platform/core/Seams.h"

#include <algorithm>

namespace {

bool IsSelection(std::span<const int> selections, int id)
{
    return std::find(selections.begin(), selections.end(), id) != selections.end();
}

} // namespace

void FillControls(plat::TemplateControls& controls, const PageInput& shown,
                  std::span<const std::pair<int, int>> limits, std::span<const int> selections)
{
    for (const auto& [id, field] : shown.edits) {
        // Zero stands for no limit given, and the control's own limit is then left alone. A limit
        // of 5 with a shown text of 7 characters is set as 7.
        int limit = 0;
        for (const auto& [limitId, characters] : limits)
            if (limitId == id)
                limit = characters;
        // The limit must not cut a longer text the page shows.
        if (limit > 0)
            controls.setTextLimit(id, std::max<int>(limit, static_cast<int>(field.shown.size())));
        controls.setText(id, field.shown);
    }
    for (const auto& [id, state] : shown.checks) {
        if (IsSelection(selections, id))
            controls.setSelectedIndex(id, state);
        else
            controls.setCheck(id, state);
    }
}

PageInput ReadControls(const plat::TemplateControls& controls, const PageInput& shown, std::span<const int> selections)
{
    // Copying first keeps each field's shown text beside the newly read one.
    PageInput now = shown;
    for (auto& [id, field] : now.edits)
        field.text = controls.text(id);
    for (auto& [id, state] : now.checks)
        state = IsSelection(selections, id) ? controls.selectedIndex(id) : controls.check(id);
    return now;
}

void ApplyEnabling(plat::TemplateControls& controls, std::span<const std::pair<int, bool>> enabled)
{
    for (const auto& [id, on] : enabled)
        controls.enable(id, on);
}

void ShowRefusal(plat::WindowHandle owner, const PageRefusal& refusal)
{
    // An empty caption is replaced by the main window's title.
    const std::string caption = refusal.caption.empty() ? MainWindowTitle() : refusal.caption;
    ShowMessageBox(owner, refusal.text, caption, plat::MB_OK | refusal.style);
}
