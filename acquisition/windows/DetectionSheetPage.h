// What every page of the detection settings sheet does: it fills its
// controls from the settings blocks when it is first shown, validates when
// the operator leaves it (staying while a field is refused), and on
// confirmation validates again, stores the blocks and saves them to the
// defaults file, telling the operator when the file was not written.
//
// A page writes the global blocks only when every field is good, all of
// them in one hold of the settings lock (StorePageBlocks).
//
// Threads: GUI thread only.
#pragma once
#include "model/PageValidation.h"
#include "platform/ui/PropertySheet.h"

#include <cstdint>
#include <span>
#include <utility>

class DetectionSheetPage : public plat::PropertyPage {
public:
    DetectionSheetPage(const plat::DialogTemplate& dialogTemplate, const std::string& title,
                       std::span<const std::pair<int, int>> limits);

    void setupWindow() override;
    bool canLeave() override;
    bool apply() override;
    void help() override;

    // The fields as the controls hold them now.
    PageInput CurrentInput() const;
    // Validates the controls and, when every field is good, stores the blocks.
    bool Validate();

protected:
    // The texts and states the page shows for the blocks as they are now.
    virtual PageInput Show() const = 0;
    // Checks the fields; on success writes the page's global blocks.
    virtual PageResult Store(const PageInput& input) = 0;
    // The blocks the page saves to the defaults file on confirmation.
    virtual std::uint32_t SaveMask() const = 0;
    // The enabling rules, after set-up and on the page's check boxes.
    virtual void EnableControls() {}
    // After a good validation on confirmation, before the save.
    virtual void Applied() {}
    // After the save (the hydrophone page writes the section and local files).
    virtual void Saved() {}

    plat::WindowHandle Owner() const;
    PageInput shown_;

private:
    std::span<const std::pair<int, int>> limits_;
};

// Saves blocks to the defaults file and shows what SaveDefaultSettingsOrComplain
// tells of it.
void SaveBlocksOrComplain(plat::WindowHandle owner, std::uint32_t mask);
// With a click file and its current section: rewrites the blocks of `mask`
// (none: nothing) in the section's settings record, "Problem saving section
// settings" / "Error" when not all of them were, then saves the local
// settings; false, and nothing done, without a section.
bool SaveSectionSettings(plat::WindowHandle owner, std::uint32_t mask);
