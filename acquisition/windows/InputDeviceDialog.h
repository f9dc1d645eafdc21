// The dialog "Setup Input Device" (template "INPUTDEV"): the input device,
// the sample rate and the buffer length; for WAV input the file (opened and
// closed here), its start time, the loop flag and the two channels taken
// from a file of more than two channels; the boards' properties. OK checks
// every field, stores InputDeviceParams, InputWaveFormat and the playback
// rate and saves them to the defaults file; any other ending leaves the
// WAV input, its file and its format as they were.
//
// Threads: GUI thread only.
#pragma once
#include "acquisition/OpenWavFile.h"
#include "acquisition/windows/InputDeviceDialogList.h"
#include "platform/ui/Dialog.h"

#include <cstdint>
#include <optional>
#include <vector>

class InputDevice : public plat::Dialog {
public:
    // The devices this computer offers now, or the given inventory.
    explicit InputDevice(plat::WindowHandle parent, std::optional<InputDeviceInventory> inventory = std::nullopt);
    // Unless OK stored the choices, the WAV input goes back to what it was
    // when the dialog was made: a file opened here (a refused one too) is
    // closed, one closed here is open again, with its name and format.
    ~InputDevice() override;

    void setupWindow() override;
    bool canClose() override;

    void SelectDevice(std::uint32_t type, std::uint32_t number);
    // The selected entry's type (0 when none) and number.
    std::uint32_t GetSelectedDevice(std::uint32_t& number) const;
    void SelChangeDevice();
    // Bits per sample of a device: the boards' resolutions, the pipe
    // program's bits, 16 for the others.
    static std::int16_t DeviceBits(std::uint32_t type, std::uint32_t number);
    void ShowWavFile();
    void CmOpen();
    void CmProperties();
    void CmHelp();

private:
    // The selected entry of the list; null when none is selected.
    const InputDeviceEntry* SelectedEntry() const;
    bool CanClose();
    void Refuse(const std::string& text, const std::string& caption = "Error", unsigned style = 0);

    InputDeviceInventory inventory_;
    std::vector<InputDeviceEntry> list_;
    WavInputState before_;
    bool stored_ = false;
};

// Runs the dialog modally over the parent; IDOK when the choices were stored.
int RunInputDeviceDialog(plat::WindowHandle parent);

// The WAV input file as the dialog opens and closes it: Open lets the user
// choose a file (1 when cancelled, 0 when one was already open, else the
// result of opening it: 0 opened, 2 invalid).
int OpenInputWavFile(plat::WindowHandle owner);
void CloseInputWavFile();

// The gain chosen in the National Instruments gain dialog: code 0 becomes
// 1; the gain code is stored and the ADC range becomes 10 V / gain (gain
// 0.5 for code -1).
void ApplyNiGainChoice(std::int16_t gainCode);
