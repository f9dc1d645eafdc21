/*
 * Moves the click identification settings between ini files and a TClickIdSettings object. A read
 * parses the whole file into a Profile and replaces the scheme and both type lists instead of
 * merging them, so when LoadAll reads two usable files the second one decides. A write starts from
 * the text already on disk, changes the keys it knows and hands the result to one atomic write.
 * Counts that go beyond what a file holds are gathered as findings until TakeReadFindings is
 * called, while a failed write is told at once through the session listener.
 */
#include "session/ClickIdFile.h"

#include "model/FilePathParts.h"
#include "model/ReadOnlyClickFile.h"
#include "model/SettingsAccessors.h"
#include "model/WriteFailure.h"
#include "platform/core/Seams.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/IniText.h"
#include "platform/files/SettingsFolder.h"
#include "session/ClickIdSettings.h"
#include "session/ProfileValues.h"
#include "session/SessionListener.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>
#include <variant>

namespace {

constexpr const char* kIdSection = "Click Identification";
constexpr const char* kNormalSection = "ClickIdNormal";
constexpr const char* kMatlabSection = "MatlabFunction";
// The two kinds of section are found differently: an energy-band section ends in the type's name,
// which a "Type<i>" key supplies, while a Matlab section ends in the position itself. A type named
// Porpoise at position 0 is thus Type0=Porpoise plus [ID_Normal_Porpoise].
constexpr const char* kNormalPrefix = "ID_Normal_";
constexpr const char* kMatlabPrefix = "ID_Matlab_";
// Written into each energy-band section under "Warning"; the reading takes no notice of it.
constexpr const char* kWarning = "Filter values may have been scaled down if the sample rate was > 50kHz";
// A list holds at most one type for each click type code 1..254.
constexpr std::int32_t kMostTypes = 254;

// The keys of an energy-band type's tests, in the order they are written.
// A read default of nothing keeps the value the type was made with.
struct TestKey {
    const char* key;
    // The alternative held here picks the conversion: double goes through Real, uint8_t through
    // Bool, and what remains through Integer. A further alternative would land in the integer
    // branch of both ReadTests and WriteTests unless they are extended too.
    std::variant<double ClickTypeTests::*, std::int32_t ClickTypeTests::*, std::uint8_t ClickTypeTests::*> field;
    std::optional<double> readDefault;
};

using T = ClickTypeTests;
// One table serves reading and writing, so a row added here is handled in both directions. The key
// strings are the file format: after a renaming, the value in an existing file is no longer found
// and the read default takes its place.
const TestKey kTestKeys[] = {
    {"testF1", &T::testF1, 0.0},
    {"testF2", &T::testF2, 0.0},
    {"testE1", &T::testE1, 0.0},
    {"testE2", &T::testE2, 0.0},
    {"ctrlF1", &T::ctrlF1, 0.0},
    {"ctrlF2", &T::ctrlF2, 0.0},
    {"ctrlE1", &T::ctrlE1, 0.0},
    {"ctrlE2", &T::ctrlE2, 0.0},
    {"ctrlF2_1", &T::ctrlF2_1, 0.0},
    {"ctrlF2_2", &T::ctrlF2_2, 0.0},
    {"ctrlE2_1", &T::ctrlE2_1, 0.0},
    {"ctrlE2_2", &T::ctrlE2_2, 0.0},
    {"EnergyDiff", &T::EnergyDiff, 0.0},
    {"EnergyDiff2", &T::EnergyDiff2, 0.0},
    {"useLength", &T::useLength, std::nullopt},
    {"PeakFrequencySearch0", &T::PeakFrequencySearch0, std::nullopt},
    {"PeakFrequencySearch1", &T::PeakFrequencySearch1, std::nullopt},
    {"PeakFrequencyRange0", &T::PeakFrequencyRange0, std::nullopt},
    {"PeakFrequencyRange1", &T::PeakFrequencyRange1, std::nullopt},
    {"PeakWidth0", &T::PeakWidth0, std::nullopt},
    {"PeakWidth1", &T::PeakWidth1, std::nullopt},
    {"WidthThresholdDB", &T::WidthThresholdDB, std::nullopt},
    {"lengthSpectrumSmooth", &T::lengthSpectrumSmooth, std::nullopt},
    {"ClickLength0", &T::ClickLength0, std::nullopt},
    {"ClickLength1", &T::ClickLength1, std::nullopt},
    {"LengthThresholdDB", &T::LengthThresholdDB, std::nullopt},
    {"lengthEnvelopeSmooth", &T::lengthEnvelopeSmooth, std::nullopt},
    {"meanFrequencySearch0", &T::meanFrequencySearch0, 0.0},
    {"meanFrequencySearch1", &T::meanFrequencySearch1, 0.0},
    {"meanFrequencyRange0", &T::meanFrequencyRange0, 0.0},
    {"meanFrequencyRange1", &T::meanFrequencyRange1, 0.0},
    {"nZeroCrossings0", &T::nZeroCrossings0, 0.0},
    {"nZeroCrossings1", &T::nZeroCrossings1, 20.0},
    {"zeroCrossingSweep0", &T::zeroCrossingSweep0, 0.0},
    {"zeroCrossingSweep1", &T::zeroCrossingSweep1, 100.0},
};

// Typed reads and writes of one file's keys, held in memory.
class Profile {
public:
    explicit Profile(plat::IniText text) : text_(std::move(text)) {}
    const plat::IniText& Text() const { return text_; }
    plat::IniText& Text() { return text_; }

    std::string String(const std::string& section, const std::string& key, const std::string& fallback) const
    {
        return text_.value(section, key).value_or(fallback);
    }
    // The fallback serves two cases: the key is missing, or its text is not one
    // ParseProfileInteger accepts. Real works the same way.
    std::int32_t Integer(const std::string& section, const std::string& key, std::int32_t fallback) const
    {
        const auto text = text_.value(section, key);
        return text ? ParseProfileInteger(*text).value_or(fallback) : fallback;
    }
    double Real(const std::string& section, const std::string& key, double fallback) const
    {
        const auto text = text_.value(section, key);
        return text ? ParseProfileReal(*text).value_or(fallback) : fallback;
    }
    // Any integer other than 0 counts as true, so 2 or -1 reads as set.
    bool Bool(const std::string& section, const std::string& key, bool fallback) const
    {
        return Integer(section, key, fallback ? 1 : 0) != 0;
    }

    void Set(const std::string& section, const std::string& key, const std::string& value)
    {
        text_.set(section, key, value);
    }
    // Takes 64 bits so that unsigned 32-bit values such as the scheme, and list sizes, are written
    // with their value unchanged.
    void SetInteger(const std::string& section, const std::string& key, std::int64_t value)
    {
        text_.set(section, key, std::to_string(value));
    }
    void SetReal(const std::string& section, const std::string& key, double value)
    {
        text_.set(section, key, FormatProfileReal(value));
    }

private:
    plat::IniText text_;
};

// Nothing means the file could not be opened; an empty file gives an empty string instead. Binary
// mode keeps the line ends as they are on disk.
std::optional<std::string> FileContents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fills the tests of a type that has just been made: where a row has no read default, the value
// already in the field is the fallback, so the type's initial values matter here.
void ReadTests(const Profile& file, const std::string& section, TClickIdNormal& type)
{
    ClickTypeTests& tests = type;
    for (const TestKey& k : kTestKeys) {
        std::visit(
            [&](auto member) {
                auto& field = tests.*member;
                using Field = std::remove_reference_t<decltype(field)>;
                // Must be taken before the field is assigned. A double holds each 32-bit integer
                // exactly, so an integer fallback passes through it without loss.
                const double fallback = k.readDefault.value_or(static_cast<double>(field));
                if constexpr (std::is_same_v<Field, double>)
                    field = file.Real(section, k.key, fallback);
                else if constexpr (std::is_same_v<Field, std::uint8_t>)
                    field = file.Bool(section, k.key, fallback != 0.0) ? 1 : 0;
                else
                    field = file.Integer(section, k.key, static_cast<std::int32_t>(fallback));
            },
            k.field);
    }
}

void WriteTests(Profile& file, const std::string& section, const TClickIdNormal& type)
{
    const ClickTypeTests& tests = type;
    for (const TestKey& k : kTestKeys) {
        std::visit(
            [&](auto member) {
                const auto value = tests.*member;
                // The value is declared const, so the const has to come off before the comparison.
                // Without that the test for double would fail and real values would go to
                // SetInteger, losing their fractions.
                if constexpr (std::is_same_v<std::remove_const_t<decltype(value)>, double>)
                    file.SetReal(section, k.key, value);
                else
                    file.SetInteger(section, k.key, value);
            },
            k.field);
    }
}

// Each field is its own fallback, so a key the file lacks leaves that part of the filter as it
// was.
void ReadFilter(const Profile& file, const std::string& section, AnalysisParams& filter)
{
    // Packed fields: copied in and out by value.
    filter.highPass = static_cast<std::int16_t>(file.Integer(section, "FiltParms_HPFilter", filter.highPass));
    filter.notchStart = static_cast<std::int16_t>(file.Integer(section, "FiltParms_NFilter_1", filter.notchStart));
    filter.notchEnd = static_cast<std::int16_t>(file.Integer(section, "FiltParms_NFilter_2", filter.notchEnd));
    filter.lowPass = static_cast<std::int16_t>(file.Integer(section, "FiltParms_LPFilter", filter.lowPass));
    filter.rotateEnds = file.Bool(section, "FiltParms_ZeroEnds", filter.rotateEnds != 0) ? 1 : 0;
    // The scale the frequencies were written in; a file from before it was
    // kept meant the current sample rate's.
    SetFrequencyScale(filter, file.Integer(section, "FiltParms_Scale", FrequencyScale(filter)));
}

void WriteFilter(Profile& file, const std::string& section, const AnalysisParams& filter)
{
    file.SetInteger(section, "FiltParms_HPFilter", std::int16_t{filter.highPass});
    file.SetInteger(section, "FiltParms_NFilter_1", std::int16_t{filter.notchStart});
    file.SetInteger(section, "FiltParms_NFilter_2", std::int16_t{filter.notchEnd});
    file.SetInteger(section, "FiltParms_LPFilter", std::int16_t{filter.lowPass});
    file.SetInteger(section, "FiltParms_ZeroEnds", filter.rotateEnds ? 1 : 0);
    // The frequencies above mean something only together with this scale; without the key
    // ReadFilter would keep the scale its filter already has.
    file.SetInteger(section, "FiltParms_Scale", FrequencyScale(filter));
}

// Name, symbol, colour and code, as both kinds of type store them.
void ReadCommon(const Profile& file, const std::string& section, TClickIdSet& type)
{
    type.Type = file.String(section, "Type", "Unknown");
    type.Symbol = file.Integer(section, "Symbol", 0);
    // The signed number read is turned back into the same 32 bits that WriteCommon wrote.
    type.Colour = static_cast<std::uint32_t>(file.Integer(section, "Colour", 0));
    // Only the low byte is kept, so 256 becomes 0 and 300 becomes 44. The code can then index the
    // 256-entry tables directly.
    type.Code = static_cast<std::uint8_t>(file.Integer(section, "Code", 0) & 0xFF);
}

// Plot is not among these values: WriteNormalType stores it for energy-band types, and a Matlab
// type read back has the 1 it is made with.
void WriteCommon(Profile& file, const std::string& section, const TClickIdSet& type)
{
    file.Set(section, "Type", type.Type);
    file.SetInteger(section, "Symbol", type.Symbol);
    // Goes out as a signed number because Integer reads a signed one: 0xFF000000 is written as
    // -16777216 and comes back with the same bits.
    file.SetInteger(section, "Colour", static_cast<std::int32_t>(type.Colour));
    file.SetInteger(section, "Code", type.Code);
}

// Gives a type even when the section does not exist: it is then named "Unknown", has symbol,
// colour and code 0, is drawn, and holds the default tests and filter.
std::shared_ptr<TClickIdSet> ReadNormalType(const Profile& file, const std::string& section)
{
    auto type = std::make_shared<TClickIdNormal>();
    type->cutSelection = file.Integer(section, "cutSelection", type->cutSelection);
    ReadCommon(file, section, *type);
    type->Plot = file.Bool(section, "Plot", true) ? 1 : 0;
    ReadTests(file, section, *type);
    ReadFilter(file, section, type->FiltParms);
    return type;
}

void WriteNormalType(Profile& file, const TClickIdNormal& type)
{
    // ReadFile builds this same section name from the "Type<i>" key, so the key and the section
    // must use the same spelling of the name.
    const std::string section = kNormalPrefix + type.Type;
    file.SetInteger(section, "cutSelection", type.cutSelection);
    WriteCommon(file, section, type);
    file.SetInteger(section, "Plot", type.Plot ? 1 : 0);
    WriteTests(file, section, type);
    file.Set(section, "Warning", kWarning);
    WriteFilter(file, section, type.FiltParms);
}

// Names match without regard to case, as every profile lookup does.
bool SameName(std::string_view a, std::string_view b)
{
    // The form with both ends given makes names of different length unequal. The casts are needed
    // because tolower is undefined for negative char values other than EOF.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool HasSection(const plat::IniText& text, std::string_view name)
{
    const std::vector<std::string> sections = text.sections();
    return std::any_of(sections.begin(), sections.end(), [&](const std::string& s) { return SameName(s, name); });
}

// The number of list positions the names reach: one past the highest i for
// which prefix + i (i in decimal as the reading writes it, the prefix in any
// case) is among them; 0 when none is.
std::int32_t PositionsNamed(const std::vector<std::string>& names, std::string_view prefix)
{
    std::int64_t reached = 0;
    for (const std::string_view name : names) {
        // Nine digits at most: the positions of a 32-bit count.
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 ||
            !SameName(name.substr(0, prefix.size()), prefix))
            continue;
        // Not empty, as names no longer than the prefix were passed over above; all_of would call
        // an empty text decimal.
        const std::string_view digits = name.substr(prefix.size());
        const bool decimal = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        // The reading asks for "Type1", not "Type01", so a leading zero names no position. "Type0"
        // itself passes.
        if (!decimal || (digits.size() > 1 && digits.front() == '0'))
            continue;
        // Gaps count as positions: Type0, Type1 and Type4 give 5. ReadFile then finds no name for
        // positions 2 and 3 and makes default types there, which keeps the later type within
        // reach.
        reached = std::max<std::int64_t>(reached, std::stoll(std::string(digits)) + 1);
    }
    // Nine digits give at most 999999999 + 1, which fits in 32 bits.
    return static_cast<std::int32_t>(reached);
}

// The number of types to read for a list whose "Count" is count: no more
// than the positions the file names and than a list can hold. A larger
// count is noted with the number read.
std::int32_t TypesToRead(std::int32_t count, std::int32_t named, const std::filesystem::path& path,
                         const char* section, plat::BoxMessages& notes)
{
    // A count of 2000000000 with three positions named gives 3; a count of 300 with 300 named
    // gives 254.
    const std::int32_t read = std::min({count, named, kMostTypes});
    // Holds for a count within both limits and also for a negative one, which comes back as it is
    // and makes the caller's loop run zero times.
    if (read >= count)
        return count;
    std::string text = "The click identification file " + path.string() + " gives Count=" + std::to_string(count) +
                       " in [" + section + "], ";
    // Past the return above, more than 254 named positions can only mean that the list limit did
    // the cutting. Otherwise the file's own positions did: a count of 5 with 3 named says it
    // "holds 3 types".
    text += named > kMostTypes ? "more than the " + std::to_string(kMostTypes) + " click types the program takes: " +
                                     "the first " + std::to_string(read) + " are used"
                               : "but holds " + std::to_string(read) + (read == 1 ? " type" : " types") +
                                     ": the types it holds are used";
    notes.push_back({text, "Click Identification", plat::MB_OK | plat::MB_ICONEXCLAMATION});
    return read;
}

bool IsReadOnly(const std::filesystem::path& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A file that does not exist yet, or whose status cannot be had, does not count as read-only,
    // so that a first write goes on to be tried.
    if (error || !std::filesystem::exists(status))
        return false;
    return (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

// Hands written back as it came, so a caller can report and return in one statement. Successful
// writes pass through here as well.
bool Written(bool written, const std::filesystem::path& path, int error)
{
    for (const plat::BoxMessage& box : UnlessWritten(written, path, error))
        sessionListener().Message(0, box.text, "VelmoraClick", plat::MB_OK | plat::MB_ICONEXCLAMATION);
    return written;
}

} // namespace

std::filesystem::path GlobalClickIdFileName()
{
    return plat::settingsFile(kClickIdFileName);
}

std::filesystem::path LocalClickIdFileName()
{
    const std::optional<std::string> folder = ClickFileDirectory();
    // Both names are then the same path, a case SaveAll checks for so as not to write the file
    // twice.
    if (!folder)
        return GlobalClickIdFileName();
    return std::filesystem::path(*folder) / kClickIdFileName;
}

bool TClickIdSettings::ReadFile(const std::filesystem::path& path)
{
    if (path.empty())
        return false;
    const std::optional<std::string> contents = FileContents(path);
    if (!contents)
        return false;
    const Profile file{plat::IniText(*contents)};
    // The last check before anything changes: the returns up to here leave scheme and lists alone,
    // so a missing or foreign second file does not undo what LoadAll took from the first.
    if (!HasSection(file.Text(), kNormalSection))
        return false;

    // A file without this key sets scheme 0, no identification; the scheme in force before is not
    // kept.
    idScheme = static_cast<std::uint32_t>(file.Integer(kIdSection, "Id Scheme", 0));

    // A count is taken no further than the file goes: a count of two
    // thousand million must not make as many types.
    plat::BoxMessages notes;
    // The per-code tables still hold the old types after this. Whoever calls ReadFile directly has
    // to call BuildCodeTables afterwards, as LoadAll does.
    normalTypes.clear();
    const std::int32_t count = TypesToRead(file.Integer(kNormalSection, "Count", 0),
                                           PositionsNamed(file.Text().keys(kNormalSection), "Type"), path,
                                           kNormalSection, notes);
    for (std::int32_t i = 0; i < count; ++i) {
        // The numbers of the keys set the order of the list, which is the order of testing.
        const std::string name = file.String(kNormalSection, "Type" + std::to_string(i), "");
        normalTypes.push_back(ReadNormalType(file, kNormalPrefix + name));
    }

    // Emptied whether or not the file has a Matlab part, so types from an earlier read do not
    // linger. matlabFunctionPath, in contrast, changes only when the count is not 0.
    matlabTypes.clear();
    const std::int32_t matlabCount = file.Integer(kMatlabSection, "Count", 0);
    if (matlabCount != 0) {
        // The positions are counted from section names here, as Matlab types have no "Type<i>"
        // keys.
        const std::int32_t types = TypesToRead(matlabCount, PositionsNamed(file.Text().sections(), kMatlabPrefix),
                                               path, kMatlabSection, notes);
        matlabFunctionPath = file.String(kMatlabSection, "Function", "");
        for (std::int32_t i = 0; i < types; ++i) {
            auto type = std::make_shared<TClickIdSet>();
            ReadCommon(file, kMatlabPrefix + std::to_string(i), *type);
            matlabTypes.push_back(std::move(type));
        }
    }
    // Each finding is told once in the program's run, however often the
    // file is read (both copies are this file while no click file is open).
    for (plat::BoxMessage& note : notes) {
        // The path and the count are part of the text, so the same file with a different excessive
        // count makes a new finding.
        if (std::find(noted_.begin(), noted_.end(), note) != noted_.end())
            continue;
        // Copied before the move below, which may leave note without its text.
        noted_.push_back(note);
        toTell_.push_back(std::move(note));
    }
    return true;
}

// Empties the waiting list as it hands it over; noted_ stays filled, which is what keeps a later
// read from raising the same finding again.
plat::BoxMessages TClickIdSettings::TakeReadFindings() { return std::exchange(toTell_, {}); }

bool TClickIdSettings::WriteFile(const std::filesystem::path& path) const
{
    if (path.empty())
        return false;
    // Tested before any writing and reported as a refused access, so a file marked read-only is
    // not put to the atomic write at all.
    if (IsReadOnly(path))
        return Written(false, path, EACCES);
    // Starting from the text on disk keeps sections and keys this code does not write. A file that
    // cannot be opened starts as empty text.
    Profile file{plat::IniText(FileContents(path).value_or(std::string()))};

    file.SetInteger(kIdSection, "Id Scheme", idScheme);
    // Clears the "Type<i>" keys of a longer earlier list. With three types before and two now,
    // Type2 would otherwise stay and PositionsNamed would still find three positions.
    file.Text().removeSection(kNormalSection);
    // The section and its count are always written, an empty list too: a
    // file without them is skipped whole when read, scheme and Matlab types
    // included.
    file.SetInteger(kNormalSection, "Count", static_cast<std::int64_t>(normalTypes.size()));
    for (std::size_t i = 0; i < normalTypes.size(); ++i)
        file.Set(kNormalSection, "Type" + std::to_string(i), normalTypes[i]->Type);
    for (const auto& type : normalTypes)
        if (const TClickIdNormal* normal = type->AsNormal())
            WriteNormalType(file, *normal);

    if (!matlabTypes.empty()) {
        file.Set(kMatlabSection, "Function", matlabFunctionPath);
        // Sections left from a longer list may remain in the file, but with Count=2 the reading
        // stops before ID_Matlab_2.
        file.SetInteger(kMatlabSection, "Count", static_cast<std::int64_t>(matlabTypes.size()));
        for (std::size_t i = 0; i < matlabTypes.size(); ++i)
            WriteCommon(file, kMatlabPrefix + std::to_string(i), *matlabTypes[i]);
    } else if (file.Text().value(kMatlabSection, "Count")) {
        // An emptied Matlab list must not bring its old types back at the next read.
        file.SetInteger(kMatlabSection, "Count", 0);
    }

    const bool written = plat::writeFileAtomically(path, file.Text().contents());
    // errno is picked up directly after the write, before Written makes calls that could change
    // it.
    return Written(written, path, written ? 0 : errno);
}

// A copy that is missing or unusable is no failure here: the settings stay as they were and the
// result is still true.
bool TClickIdSettings::LoadAll()
{
    if (useGlobalFile)
        ReadFile(GlobalClickIdFileName());
    if (useLocalFile)
        ReadFile(LocalClickIdFileName());
    // Comes after both reads, because either may have replaced the list or changed the scheme that
    // selects it.
    BuildCodeTables();
    return true;
}

bool TClickIdSettings::SaveAll(bool besideClickFile) const
{
    // Each file is tried, and each that cannot be written is told, once:
    // without a click file the local file is the global one. Viewing a
    // click file leaves its folder as it was.
    bool saved = !useGlobalFile || WriteFile(GlobalClickIdFileName());
    // In the assignment below WriteFile stands left of the &&, so the local copy is tried even
    // when the global one failed. With useGlobalFile off the paths are not compared, and the local
    // name is written even where it is the settings-folder file.
    if (useLocalFile && besideClickFile && !ClickFileReadOnly() &&
        !(useGlobalFile && LocalClickIdFileName() == GlobalClickIdFileName()))
        saved = WriteFile(LocalClickIdFileName()) && saved;
    return saved;
}
