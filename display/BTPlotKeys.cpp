// The arrow keys on the plot pane, its own and those the main window passes
// on: left and right select the previous or next click that is shown and in
// the selection, up plays the selected click. PageUp and PageDown scroll the
// time window as the scroll bar's page steps do, at once and every repeat.
//
// A held key steps at most once per repeat interval (commands 108-110). A
// key-down that comes too soon, or while a single click still plays, does
// not wait: it leaves one step pending on a timer for the end of the
// interval, which a later key-down replaces and a key-up cancels. A key
// pressed anew while a click plays is a step of its own: it is taken when
// the click has ended, released or not, so a quick tap is never lost. So the
// handler always returns at once and auto-repeat never piles up.
#include "display/BTPlot.h"

#include "display/BTPlotCommands.h"
#include "display/BearingTimeDisplay.h"
#include "display/MainMenuChecks.h"
#include "model/OldClick.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageCore.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/VirtualKeys.h"
#include "session/ProgramShell.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// How often a step kept while a single click plays looks again (ms).
constexpr std::uint32_t kPlayingRecheck = 20;

struct RepeatSpeed {
    std::uint32_t command;
    std::uint32_t interval;   // ms
};
constexpr std::array<RepeatSpeed, 3> kRepeatSpeeds{{{CmKeyRepeatFast, 0}, {CmKeyRepeatMedium, 500}, {CmKeyRepeatSlow, 1000}}};

bool SingleClickPlaying()
{
    return programShell().ClickPlaying();
}

} // namespace

void BTPlot::EvKeyDown(std::uint32_t key)
{
    if (key == plat::VK_PRIOR || key == plat::VK_NEXT) {
        EvHScroll(key == plat::VK_PRIOR ? plat::ScrollAction::PageUp : plat::ScrollAction::PageDown, 0);
        return;
    }
    if (keyRepeatActive) {
        const std::uint32_t elapsed = plat::tickCount() - lastKeyStep;
        if (elapsed < keyRepeatInterval) {
            KeepKeyStep(key, keyRepeatInterval - elapsed);
            return;
        }
    }
    const bool pressed = !keyRepeatActive;
    keyRepeatActive = true;
    StepWhenQuiet(key, pressed);
}

void BTPlot::EvKeyUp()
{
    keyRepeatActive = false;
    if (pendingPress)
        return;
    pendingKey = 0;
    if (pane_)
        plat::killTimer(pane_->handle(), kKeyTimer);
}

void BTPlot::EvKeyTimer()
{
    if (pane_)
        plat::killTimer(pane_->handle(), kKeyTimer);
    const std::uint32_t key = std::exchange(pendingKey, 0u);
    if (std::exchange(pendingPress, false) && key)
        StepWhenQuiet(key, true);
    else if (key && keyRepeatActive)
        EvKeyDown(key);
}

void BTPlot::StepWhenQuiet(std::uint32_t key, bool pressed)
{
    if (SingleClickPlaying()) {
        KeepKeyStep(key, kPlayingRecheck);
        pendingPress = pendingPress || pressed;
        return;
    }
    pendingKey = 0;
    pendingPress = false;
    if (pane_)
        plat::killTimer(pane_->handle(), kKeyTimer);
    KeyStep(key);
}

void BTPlot::KeepKeyStep(std::uint32_t key, std::uint32_t delay)
{
    // A press kept for the same key stays one: its repeats do not undo it.
    pendingPress = pendingPress && pendingKey == key;
    pendingKey = key;
    if (pane_)
        plat::setTimer(pane_->handle(), kKeyTimer, std::max(delay, 1u));
}

void BTPlot::KeyStep(std::uint32_t key)
{
    if (key == plat::VK_UP) {
        if (selected_ && owner_)
            owner_->PlayClickedOnClick(selected_);
        return;
    }
    if (key != plat::VK_LEFT && key != plat::VK_RIGHT)
        return;
    const bool back = key == plat::VK_LEFT;
    OldClick* click = selected_ ? (back ? selected_->Older() : selected_->Newer())
                                : (back ? OldClick::Newest() : OldClick::Oldest());
    while (click && !(IsClickVisible(click) && InSelection(*click)))
        click = back ? click->Older() : click->Newer();
    if (!click)
        return;
    lastKeyStep = plat::tickCount();
    SelectClick(click, 0);
}

void BTPlot::SetKeyRepeat(std::uint32_t command)
{
    for (const RepeatSpeed& speed : kRepeatSpeeds) {
        if (speed.command == command)
            keyRepeatInterval = speed.interval;
        CheckMainMenuItem(speed.command, speed.command == command);
    }
}
