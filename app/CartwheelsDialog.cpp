/*
 * Lets the user choose the sections of the cartwheels output and turns the choice into a mode with
 * first and last section numbers. setupWindow shows the kept range, and canClose reads the
 * controls back, checks typed numbers against the open file's section count and stores the result
 * through the reference given to the constructor. The range is a single object that lives as long
 * as the program.
 */
#include "app/CartwheelsDialog.h"

#include "app/DisplayWalks.h"
#include "app/SonadexApp.h"
#include "model/PageValidation.h"
#include "model/SectionPoint.h"
#include "resources/TextOutputTemplates.h"

#include <algorithm>
#include <array>

namespace {

// The radio buttons in the order of the range modes.
constexpr std::array<int, 4> kModeButtons{CWheel::AllFiles, CWheel::AllSections, CWheel::ThisSection,
                                          CWheel::SelectedSections};

constexpr const char* kRangeCaption = "Parameter out of range...";

// A negative number means none and leaves the edit empty.
std::string NumberText(std::int32_t value) { return value >= 0 ? std::to_string(value) : std::string(); }

// The number an edit starts with; 0 without one.
std::int32_t EditNumber(const std::string& text)
{
    // Clamping before the narrowing keeps a huge number from wrapping into a valid one: 5000000000
    // becomes 1073741824 and fails the range check.
    return static_cast<std::int32_t>(std::clamp<long long>(ReadInteger(text).value_or(0), -1, 1 << 30));
}

} // namespace

CartwheelRange& CurrentCartwheelRange()
{
    static CartwheelRange range;
    return range;
}

CWheel::CWheel(plat::WindowHandle owner, CartwheelRange& range)
    : plat::Dialog(res::CartwheelsTemplate(), owner), range_(range)
{
    onCommand(Help, [this] { CmHelp(); });
}

void CWheel::setupWindow()
{
    for (std::size_t mode = 0; mode < kModeButtons.size(); ++mode)
        setCheck(kModeButtons[mode], mode == range_.mode ? 1 : 0);
    // Three digits may be typed; a longer number the range holds is shown whole.
    setText(First, NumberText(range_.first));
    setText(Last, NumberText(range_.last));
    setTextLimit(First, 3);
    setTextLimit(Last, 3);
}

bool CWheel::canClose()
{
    const auto sections = static_cast<std::int32_t>(SectionCount());
    // Without sections there is nothing to check against, so the dialog closes and the range stays
    // as it was.
    if (sections == 0)
        return true;
    // The stored mode stands if no button is checked.
    std::uint32_t mode = range_.mode;
    for (std::size_t i = 0; i < kModeButtons.size(); ++i)
        if (check(kModeButtons[i]))
            mode = static_cast<std::uint32_t>(i);
    switch (mode) {
    case 1:
        range_.first = 1;
        range_.last = sections;
        break;
    case 2:
        // The 1-based place of the current section; 0 without one.
        range_.first = range_.last = CurrentSectionIndex() + 1;
        break;
    case 3: {
        const auto first = EditNumber(text(First));
        if (first < 1 || first > sections) {
            plat::messageBox(handle(), CFormat("First Section = %d", first), kRangeCaption);
            return false;
        }
        const auto last = EditNumber(text(Last));
        if (last < first || last > sections) {
            plat::messageBox(handle(), CFormat("Last Section = %d", last), kRangeCaption);
            return false;
        }
        // Stored only after both checks: with 10 sections, 3 to 12 is refused at the last number
        // and the old range survives.
        range_.first = first;
        range_.last = last;
        break;
    }
    default:
        // The folder mode leaves first and last untouched, as its walk does not read them.
        break;
    }
    range_.mode = mode;
    return true;
}

void CWheel::CmHelp()
{
    if (g_App)
        g_App->ShowHelp(8);
}
