/*
 * Offers the playback rate as five fixed choices or a typed number, and stores the choice when the
 * dialog is allowed to close. ShowRate sets all the buttons together, both at setup and for the
 * normal speed, so exactly one is checked afterwards. canClose reads them back, checks a typed
 * rate, and only then changes g_PlaybackParams and the click file's sections.
 */
#include "display/PlaybackRateDialog.h"

#include "display/PlaybackSettings.h"
#include "display/PrintfText.h"
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/PlaybackTemplates.h"

#include <array>
#include <climits>

namespace {

using enum res::playback_rate::Control;

struct RateButton {
    int id;
    std::uint32_t rate;
};
constexpr std::array<RateButton, 5> kRateButtons{
    {{kRate8000, 8000}, {kRate11025, 11025}, {kRate22050, 22050}, {kRate44100, 44100}, {kRate48000, 48000}}};

} // namespace

PBRateDlg::PBRateDlg(plat::WindowHandle parent) : plat::Dialog(res::PlaybackRateTemplate(), parent)
{
    setTextLimit(kOtherRate, 6);
    onCommand(kNormalSpeed, [this] { CmNormalSpeed(); });
}

void PBRateDlg::setupWindow()
{
    setText(kRecordedRate, PrintfText("%d", static_cast<int>(g_InputWaveFormat.samplesPerSec)));
    ShowRate(g_PlaybackParams.rate);
}

void PBRateDlg::ShowRate(std::uint32_t rate)
{
    bool found = false;
    for (const RateButton& button : kRateButtons) {
        setCheck(button.id, button.rate == rate);
        found = found || button.rate == rate;
    }
    // A rate without a button of its own, 0 included, goes to the free field: 9600 appears there
    // padded to six characters, while 22050 checks its button and empties the field.
    setCheck(kOther, !found);
    setText(kOtherRate, found ? std::string() : PrintfText("%6d", static_cast<int>(rate)));
}

void PBRateDlg::CmNormalSpeed() { ShowRate(g_InputWaveFormat.samplesPerSec); }

bool PBRateDlg::canClose()
{
    std::uint32_t rate = 0;
    for (const RateButton& button : kRateButtons)
        if (check(button.id) == 1)
            rate = button.rate;
    if (check(kOther) == 1) {
        // The integer the text starts with; 0 when there is none.
        const long long other = ReadInteger(text(kOtherRate)).value_or(0);
        // The lower limit also catches text without a number, which was read as 0. Returning false
        // keeps the dialog open with nothing stored.
        if (other < 1 || other > INT_MAX) {
            plat::messageBox(handle(), PrintfText("Play back rate = %lld", other), "Parameter out of range",
                             plat::MB_OK | plat::MB_ICONSTOP);
            return false;
        }
        rate = static_cast<std::uint32_t>(other);
    }
    if (rate == 0)
        return true;   // nothing checked: nothing changes
    g_PlaybackParams.rate = rate;
    StorePlaybackInSections();
    return true;
}

bool RunPlaybackRateDialog(plat::WindowHandle parent)
{
    PBRateDlg dialog(parent);
    return dialog.execute() == plat::IDOK;
}
