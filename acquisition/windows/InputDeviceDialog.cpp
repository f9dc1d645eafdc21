/*
 * Lets the user pick the recording input and puts the device, rate and buffer length into the
 * shared settings once the fields have passed their checks. The constructor fills the edits,
 * setupWindow builds the list and selects the configured entry, and SelChangeDevice fits the
 * controls to the selected type. Opening or closing a WAV file acts at once on the global file and
 * format, so the destructor undoes it through before_ unless CanClose has set stored_. CanClose
 * gathers its answers in a copy of the parameters and publishes them together under the settings
 * lock. The board gain dialog's results go into the settings as soon as that dialog ends.
 */
#include "acquisition/windows/InputDeviceDialog.h"

#include "acquisition/CbLibrary.h"
#include "acquisition/NiBoardInfo.h"
#include "acquisition/windows/CbGainPage.h"
#include "acquisition/windows/NiGainDialog.h"
#include "acquisition/PipeSettings.h"
#include "acquisition/ShowMessageBox.h"
#include "acquisition/OpenWavFile.h"
#include "acquisition/WavFormatCheck.h"
#include "model/DefaultsFile.h"
#include "model/FixedText.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "model/WavHeader.h"
#include "platform/core/Seams.h"
#include "resources/InputDeviceDialog.h"
#include "session/ProgramShell.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

using namespace res;

constexpr int HelpContext = 53;
constexpr std::uint32_t SavedBlocks = 0x1 | 0x20 | 0x200;
// Longest file name shown whole; a longer one is shortened to exactly this length, dots included.
constexpr std::size_t WavNameLength = 30;

// The format must suit the type of the value, because snprintf cannot check it; text beyond 63
// characters is cut.
std::string Format(const char* format, auto value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The integer at the start of a field, as the edit's integer value reads
// it (leading blanks, a sign, digits; 0 when there are none). A value
// beyond the long's range stays beyond every accepted range.
long FieldInteger(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

// Text that is no number reads as 0. strtod also accepts "nan", which CanClose has to allow for
// when it compares the start time.
double FieldNumber(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

bool IsWavType(std::uint32_t type)
{
    return type == 2 || type == 4;
}

// The types whose devices are boards with a number of their own and a properties dialog:
// ComputerBoards, NI-DAQ and NI-DAQmx.
bool IsBoardType(std::uint32_t type)
{
    return type == 3 || type == 5 || type == 10;
}

// Seconds of sound in the open WAV file at the given rate: data bytes over
// the bytes of one frame of all its channels.
double WavSeconds(std::uint32_t rate)
{
    // A header with no channels counts as one channel, which keeps the divisor above zero. Samples
    // are taken as two bytes: 1,920,000 data bytes in 2 channels at 48000 Hz give 1,920,000 / 4 /
    // 48000 = 10 seconds. The rate must not be 0; CanClose checks it first.
    const std::uint32_t channels = g_WavHeader.channels ? std::uint32_t{g_WavHeader.channels} : 1;
    return static_cast<double>(g_WavHeader.dataSize) / (2.0 * channels) / rate;
}

} // namespace

// The computer is scanned only when no inventory is passed in. before_ is made ahead of the body,
// so before any button here can open or close a file.
InputDevice::InputDevice(plat::WindowHandle parent, std::optional<InputDeviceInventory> inventory)
    : plat::Dialog(InputDeviceDialog(), parent),
      inventory_(inventory ? std::move(*inventory) : InputDeviceInventory::Scan())
{
    const InputDeviceParams device = LockedCopy(g_InputDeviceParams);
    setText(InputDevRateEdit, Format("%d", static_cast<int>(LockedCopy(g_InputWaveFormat).samplesPerSec)));
    setText(InputDevBufferEdit, Format("%d", static_cast<int>(device.bufferSeconds)));
    // The start edit begins at 0.0 whatever start time is stored, so OK with a WAV file open and
    // this field untouched stores 0.
    setText(InputDevStartEdit, Format("%5.1f", 0.0));
    setCheck(InputDevLoopCheck, device.continuousLoop ? 1 : 0);
    setText(InputDevChannel0Edit, Format("%d", int{device.channel0}));
    setText(InputDevChannel1Edit, Format("%d", int{device.channel1}));
    const struct {
        int id;
        int characters;
    } limits[] = {{InputDevRateEdit, 8}, {InputDevBufferEdit, 4}, {InputDevStartEdit, 7},
                  {InputDevChannel0Edit, 4}, {InputDevChannel1Edit, 4}};
    for (const auto& limit : limits)
        setTextLimit(limit.id, limit.characters);
    onChange(InputDevDeviceList, [this] { SelChangeDevice(); });
    onCommand(InputDevOpenButton, [this] { CmOpen(); });
    onCommand(InputDevPropertiesButton, [this] { CmProperties(); });
    onCommand(InputDevHelpButton, [this] { CmHelp(); });
}

InputDevice::~InputDevice()
{
    if (stored_)
        return;
    // The state goes back first, so that the caption and the device read-out are refreshed from
    // the restored input.
    before_.Restore();
    programShell().UpdateCaption();
    programShell().ShowInputDevice();
}

// The order matters. The configured device joins the list before it is selected, or an absent one
// would show as the first entry. SelChangeDevice may close an open WAV file, so the file's line is
// written after it. The strings are added in the order of list_, because SelectedEntry uses the
// list box index as an index into list_.
void InputDevice::setupWindow()
{
    const InputDeviceParams device = LockedCopy(g_InputDeviceParams);
    list_ = BuildInputDeviceList(inventory_);
    AddConfiguredDevice(list_, device.deviceType, device.deviceNumber);
    clearList(InputDevDeviceList);
    for (const InputDeviceEntry& entry : list_)
        addString(InputDevDeviceList, entry.text);
    SelectDevice(device.deviceType, device.deviceNumber);
    SelChangeDevice();
    ShowWavFile();
}

// Moves the selection to the entry found; setupWindow calls SelChangeDevice itself afterwards to
// bring the controls into line.
void InputDevice::SelectDevice(std::uint32_t type, std::uint32_t number)
{
    setSelectedIndex(InputDevDeviceList, InputDevicePosition(list_, type, number));
}

// The pointer leads into list_ and holds only until that vector is next changed.
const InputDeviceEntry* InputDevice::SelectedEntry() const
{
    const int index = selectedIndex(InputDevDeviceList);
    if (index < 0 || static_cast<std::size_t>(index) >= list_.size())
        return nullptr;
    return &list_[static_cast<std::size_t>(index)];
}

std::uint32_t InputDevice::GetSelectedDevice(std::uint32_t& number) const
{
    const InputDeviceEntry* entry = SelectedEntry();
    number = entry ? entry->number : 0;
    return entry ? entry->type : 0;
}

// Besides enabling controls this can close the WAV file, so it is more than a display update. It
// works from the current selection and can be called repeatedly.
void InputDevice::SelChangeDevice()
{
    std::uint32_t number = 0;
    const std::uint32_t type = GetSelectedDevice(number);
    const bool wav = IsWavType(type);
    for (int id : {InputDevOpenButton, InputDevStartEdit})
        enable(id, wav);
    // Only a WAV file played through the sound card can loop.
    enable(InputDevLoopCheck, type == 2);
    // The channel edits stay as they were for the piped input.
    if (type != 6)
        for (int id : {InputDevChannel0Edit, InputDevChannel1Edit})
            enable(id, wav);
    // The rate can be typed only for live devices: a WAV file brings its own, and for piped input
    // it is filled in from the pipe settings.
    enable(InputDevRateEdit, !wav && type != 6);
    if (type == 6)
        setText(InputDevRateEdit, Format("%d", static_cast<int>(g_PipeSettings.BytesPerSecond())));
    // A device that is neither WAV nor type 6 cannot use the open file, so it is closed. Choosing
    // type 6 leaves the file open.
    if (!wav && type != 6 && g_WavFile) {
        CloseInputWavFile();
        ShowWavFile();
    }
    // A configured board that the computer does not offer now has no properties to show.
    const InputDeviceEntry* entry = SelectedEntry();
    enable(InputDevPropertiesButton, IsBoardType(type) && entry && entry->present);
}

// The number matters only for the board types, which are asked for their resolution; the other
// types ignore it.
std::int16_t InputDevice::DeviceBits(std::uint32_t type, std::uint32_t number)
{
    const int board = static_cast<int>(number);
    switch (type) {
    case 3:
        return static_cast<std::int16_t>(CbBoardResolution(board));
    case 5:
        return static_cast<std::int16_t>(NiBoardResolution(board));
    case 6:
        return static_cast<std::int16_t>(g_PipeSettings.bits);
    case 10:
        return static_cast<std::int16_t>(NiMxResolution(board));
    default:
        return 16;
    }
}

void InputDevice::ShowWavFile()
{
    if (!g_WavFile) {
        setText(InputDevWavStatic, "Closed");
        setText(InputDevOpenButton, "Open");
        return;
    }
    std::string name = FixedText(g_WavInputName.name);
    // The file's name without its folder ('\' or '/'). A long one loses its
    // middle: its start and its end both tell recordings apart.
    if (const std::size_t slash = name.find_last_of("\\/"); slash != std::string::npos)
        name.erase(0, slash + 1);
    // With a limit of 30 the head is (30 - 3) / 2 = 13 characters and the tail 30 - 3 - 13 = 14,
    // which with the three dots makes 30 again. A name of 40 characters thus loses 13 from its
    // middle.
    if (name.size() > WavNameLength) {
        const std::size_t head = (WavNameLength - 3) / 2;
        const std::size_t tail = WavNameLength - 3 - head;
        name = name.substr(0, head) + "..." + name.substr(name.size() - tail);
    }
    // Whole kilohertz, rounded down: 44100 Hz shows as 44 kHz.
    const int kHz = static_cast<int>(LockedCopy(g_InputWaveFormat).samplesPerSec / 1000);
    char text[64];
    std::snprintf(text, sizeof text, "%s - %d kHz", name.c_str(), kHz);
    setText(InputDevWavStatic, text);
    setText(InputDevOpenButton, "Close");
}

// One button both opens and closes, going by g_WavFile; ShowWavFile then sets its label to the
// next action.
void InputDevice::CmOpen()
{
    if (!g_WavFile) {
        SelChangeDevice();
        OpenInputWavFile(handle());
        // Filled in whatever the result was, so after a cancelled choice the edit shows the rate
        // in force.
        setText(InputDevRateEdit, Format("%d", static_cast<int>(LockedCopy(g_InputWaveFormat).samplesPerSec)));
    } else {
        CloseInputWavFile();
    }
    ShowWavFile();
}

void InputDevice::CmProperties()
{
    std::uint32_t number = 0;
    const std::uint32_t type = GetSelectedDevice(number);
    if (type == 3) {
        CbGainDialog(handle());
    } else if (type == 5 || type == 10) {
        // The gain dialog writes through references, so it gets local variables. The settings lock
        // is then not held while the user is choosing.
        InputDeviceParams device = LockedCopy(g_InputDeviceParams);
        std::int16_t gain = device.inputRange;
        auto inputType = static_cast<std::int16_t>(device.inputConfig);
        const int result = NiGain(handle(), gain, inputType, static_cast<int>(number), type == 10);
        // The gain dialog writes the input type whatever the answer.
        {
            // The braces end this guard before ApplyNiGainChoice is called. That function locks
            // the same mutex, and a std::mutex must not be locked twice by one thread.
            std::lock_guard<std::mutex> guard(SettingsLock());
            g_InputDeviceParams.inputConfig = static_cast<std::uint16_t>(inputType);
        }
        if (result == plat::IDOK)
            ApplyNiGainChoice(gain);
    }
}

void InputDevice::CmHelp()
{
    programShell().ShowHelp(HelpContext);
}

bool InputDevice::canClose()
{
    return CanClose();
}

void InputDevice::Refuse(const std::string& text, const std::string& caption, unsigned style)
{
    ShowMessageBox(handle(), text, caption, style);
}

// Each check that fails shows its message and returns before anything is published, so a refusal
// leaves the stored device, rate and buffer length as they were.
bool InputDevice::CanClose()
{
    // Starting from the stored block keeps the fields this dialog does not edit, and picks up an
    // input type or gain that CmProperties has already stored.
    InputDeviceParams copy = LockedCopy(g_InputDeviceParams);
    std::uint32_t number = 0;
    const std::uint32_t type = GetSelectedDevice(number);
    if (type == 0) {
        Refuse("No valid input device");
        return false;
    }
    // A type other than 0 comes from a selected entry, so SelectedEntry() cannot be null from here
    // on.
    copy.deviceType = type;
    copy.deviceNumber = number;
    // An absent device is the one configured: it keeps its bits.
    if (SelectedEntry()->present)
        copy.bits = DeviceBits(type, number);
    if (type == 6)
        programShell().CheckPipeInput();

    // An empty or non-numeric field reads as 0 and falls to the lower limit.
    const long rate = FieldInteger(text(InputDevRateEdit));
    if (rate < LowestSampleRate || rate > HighestSampleRate) {
        Refuse("Sample Rate must be between 500 Hz and 1000 kHz");
        return false;
    }
    // The whole field counts: "100" is a hundred seconds, not ten.
    const long seconds = FieldInteger(text(InputDevBufferEdit));
    if (seconds < 3 || seconds > 30) {
        Refuse("Buffer Length must be between 3 and 30 seconds");
        return false;
    }
    copy.bufferSeconds = static_cast<std::uint32_t>(seconds);

    if (g_WavFile) {
        // Measured at the rate typed in the dialog: doubling the rate halves the length and so the
        // latest start allowed.
        const double length = WavSeconds(static_cast<std::uint32_t>(rate));
        double start = FieldNumber(text(InputDevStartEdit));
        // A start below one second becomes 0: 0.7 gives 0, while 1.5 stays. The negated comparison
        // also catches a NaN, which would pass a plain "start < 1.0" unchanged.
        if (!(start >= 1.0))
            start = 0.0;
        if (start > length) {
            char message[96];
            std::snprintf(message, sizeof message, "Start point is beyond end of WAV file (%7.1g seconds)", length);
            Refuse(message);
            return false;
        }
        // The loop flag below is read for type 2 alone; type 4 keeps the stored one, as its check
        // box is disabled.
        copy.wavStartSeconds = static_cast<float>(start);
        if (type == 2)
            copy.continuousLoop = check(InputDevLoopCheck) == 1 ? 1 : 0;
    }

    if (IsWavType(type)) {
        const long channel0 = FieldInteger(text(InputDevChannel0Edit));
        const long channel1 = FieldInteger(text(InputDevChannel1Edit));
        const int channels = g_WavFile ? g_WavHeader.channels : 0;
        // Only a file of more than two channels has its choice checked. With four channels 0 to 3
        // are accepted, and both edits may name the same one.
        if (channels > 2) {
            for (long channel : {channel0, channel1})
                if (channel < 0 || channel >= channels) {
                    Refuse(Format("Channel number must be between 0 and %d", channels - 1), "Invalid Channel Number",
                           plat::MB_ICONHAND);
                    return false;
                }
        }
        copy.channel0 = static_cast<std::int8_t>(channel0);
        copy.channel1 = static_cast<std::int8_t>(channel1);
    }

    {
        // One lock covers the three blocks, so a reader that takes it sees the same rate in all of
        // them.
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_InputWaveFormat.samplesPerSec = static_cast<std::uint32_t>(rate);
        if (!g_WavFile)
            g_InputWaveFormat.channels = 2;
        // Four bytes a frame, as for two channels of 16 bits: 48000 Hz gives 192000 bytes per
        // second.
        g_InputWaveFormat.avgBytesPerSec = static_cast<std::uint32_t>(rate) * 4;
        g_InputWaveFormat.blockAlign = 4;
        g_InputDeviceParams = copy;
        g_PlaybackParams.rate = static_cast<std::uint32_t>(rate);
    }
    // Set before the save, so that the choices stay in force for this run, and the dialog closes,
    // even if the defaults file cannot be written.
    stored_ = true;
    plat::messageBoxes(handle(), SaveDefaultSettingsOrComplain(SavedBlocks));
    return true;
}

// The dialog is destroyed on return, so after a cancel the WAV input is already restored when the
// caller gets the result.
int RunInputDeviceDialog(plat::WindowHandle parent)
{
    InputDevice dialog(parent);
    return dialog.execute();
}

int OpenInputWavFile(plat::WindowHandle owner)
{
    if (g_WavFile)
        return 0;
    const std::optional<std::string> path = plat::fileDialog(owner, WavFileDialogRequest());
    if (!path)
        return 1;
    // The name is replaced before the file is opened, so a file that is refused leaves its name
    // here; the dialog's destructor puts the earlier one back. A path longer than the array is
    // cut.
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", path->c_str());
    const int result = OpenWavFile();
    programShell().UpdateCaption();
    programShell().ShowInputDevice();
    return result;
}

// With a main window the shell does the closing; without one the file is closed directly.
void CloseInputWavFile()
{
    if (programShell().MainWindow())
        programShell().CloseWavFile();
    else
        CloseWavFile();
}

// Takes the settings lock itself, so the caller must not hold it. Code 1 gives a range of 10 V,
// code 10 gives 1 V and code -1 gives 10 / 0.5 = 20 V. Turning 0 into 1 also keeps the division
// defined.
void ApplyNiGainChoice(std::int16_t gainCode)
{
    if (gainCode == 0)
        gainCode = 1;
    const double gain = gainCode == -1 ? 0.5 : gainCode;
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_InputDeviceParams.inputRange = gainCode;
    g_TriggerParams.adcRangeVolts = static_cast<float>(10.0 / gain);
}
