// "Select Whales for Playback" (template PLAYSEL): which whales a click
// sequence plays, and whether their echoes are played too. Check boxes
// show whales 1 to 12; the flags of whales 13 to 24 pass through unchanged
// and count as chosen whales.
//
// Threads: GUI thread only.
#pragma once
#include "model/SettingsBlocks.h"
#include "platform/ui/Dialog.h"
#include "resources/PlaySelControls.h"

class PlaySel : public plat::Dialog {
public:
    PlaySel(plat::WindowHandle parent, PlaySelection& selection);
    void setupWindow() override;
    // Refuses a selection without a whale ("You must select at least one
    // whale to play back"); otherwise copies the boxes into the selection.
    bool canClose() override;

    using enum res::play_selection::Control;
    static constexpr int kShownWhales = 12;

private:
    PlaySelection& selection_;
};

// Runs the dialog on the selection; true when it closed with OK.
bool RunPlaySelDialog(plat::WindowHandle parent, PlaySelection& selection);
