/*
 * Turns the stored playback gain into text for editing and, on Ok, back into a 16-bit number that
 * goes into g_PlaybackParams and then to the saved defaults. Text that does not convert leaves the
 * stored gain untouched and the form open, so it can be corrected. Cancel closes without storing,
 * and RunPlaybackGainForm returns true only for a close by Ok.
 */
#include "display/PlaybackGainForm.h"

#include "display/PrintfText.h"
#include "session/DecimalText.h"
#include "model/DefaultsFile.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/ui/Application.h"
#include "resources/PlaybackTemplates.h"

#include <cstdint>

TPlabackGain::TPlabackGain(plat::WindowHandle owner) : plat::Dialog(res::PlaybackGainTemplate(), owner)
{
    onCommand(okButton, [this] { OkButtonClick(); });
    onCommand(cancelButton, [this] { CancelButtonClick(); });
}

std::optional<std::int16_t> GainFromText(const std::string& text)
{
    const std::optional<std::int32_t> value = ParseDecimalInteger(text);
    // The parsed value has 32 bits, so its range is checked before the cast: 32768 would otherwise
    // turn into -32768.
    if (!value || *value < INT16_MIN || *value > INT16_MAX)
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

void TPlabackGain::FormCreate()
{
    setText(PlayGain, PrintfText("%d", static_cast<int>(g_PlaybackParams.gain)));
}

void TPlabackGain::OkButtonClick()
{
    const std::string text = this->text(PlayGain);
    const std::optional<std::int16_t> gain = GainFromText(text);
    if (!gain) {
        // Text that is no integer, or none the stored gain can hold, is
        // refused as the forms refuse a bad number.
        const plat::Application* app = plat::Application::instance();
        plat::messageBox(handle(), PrintfText("'%s' is not a valid integer value", text.c_str()),
                         app ? app->name() : std::string(), plat::MB_OK | plat::MB_ICONSTOP);
        return;
    }
    g_PlaybackParams.gain = *gain;
    // The gain in memory is already replaced here and stays so whatever messages the save returns;
    // the form closes either way.
    plat::messageBoxes(0, SaveDefaultSettingsOrTell(BitPlaybackParams));
    closeDialog(plat::IDOK);
}

void TPlabackGain::CancelButtonClick() { closeDialog(plat::IDCANCEL); }

bool RunPlaybackGainForm(plat::WindowHandle owner)
{
    TPlabackGain form(owner);
    return form.execute() == plat::IDOK;
}
