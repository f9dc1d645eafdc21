// The click identification settings of the run: the identification scheme,
// the energy-band types (in test order) and the types named by the Matlab
// classifier, with per-code tables of symbol, draw flag, colour and type
// that the displays read (their pens and brushes: display/ClickTypePens.h).
// One object for the process (g_ClickIdSettings), made at start and never
// deleted; stored in "SDXClickID.ini" (ClickIdFile.h).
//
// GUI thread only. Types are held by shared pointers: a type that leaves a
// list (a file read, a Matlab query, the identification form) stays valid
// for as long as the tables or a caller still hold it.
#pragma once
#include "session/ClickIdNormal.h"
#include "session/ClickIdSet.h"
#include "platform/core/BoxMessage.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using ClickIdList = std::vector<std::shared_ptr<TClickIdSet>>;

// Identification schemes.
enum ClickIdScheme : std::uint32_t {
    ClickIdNone = 0,      // "No Click Identification"
    ClickIdNormal = 1,    // "Energy Band Comparison"
    ClickIdMatlab = 2,    // "External Matlab Function"
};

class TClickIdSettings {
public:
    // Initial values, then both identification files read and the tables built.
    TClickIdSettings();
    // Initial values only, nothing read (tests and tools).
    struct NoFiles {};
    explicit TClickIdSettings(NoFiles);

    std::uint32_t idScheme = ClickIdNormal;
    std::uint8_t useGlobalFile = 1;
    std::uint8_t useLocalFile = 1;
    std::string matlabFunctionPath;
    std::uint32_t dataSelection = 1;   // of the re-analysis form; not stored in the file
    ClickIdList normalTypes;           // TClickIdNormal objects, in test order
    ClickIdList matlabTypes;           // in the order of the Matlab function's answer

    // Scheme 0 means the current one; 1 normalTypes, 2 matlabTypes, else none.
    ClickIdList* GetTypeList(std::int32_t scheme = 0);
    const ClickIdList* GetTypeList(std::int32_t scheme = 0) const;
    // False when a type of the current list other than except has the code.
    bool IsCodeUnique(std::uint8_t code, const TClickIdSet* except = nullptr) const;
    // The smallest code 1..254 no type of the current list has; 0 when none is free.
    std::uint8_t NextFreeCode() const;
    // Position of the first type of the current list with the code; -1 when none.
    std::int32_t IndexOfCode(std::uint8_t code) const;
    // Name of the first type of the current list with the code; empty when none.
    std::string GetTypeName(std::uint8_t code) const;

    // The per-code tables, as last built.
    std::uint32_t GetSymbol(std::uint8_t code) const { return symbolByCode_[code]; }
    // The colour (0x00BBGGRR) of the code's type; none when no type has the code.
    std::optional<std::uint32_t> GetColour(std::uint8_t code) const { return colourByCode_[code]; }
    std::shared_ptr<TClickIdSet> GetType(std::uint8_t code) const { return typeByCode_[code]; }
    // Whether clicks of the code are drawn. Code 0 follows the display's
    // "Undefined Clicks" setting as it is now (whenever the tables were
    // built with a current list), so a defaults file loaded after the
    // tables were built is obeyed.
    std::uint8_t GetPlotFlag(std::uint8_t code) const;

    // Rebuilds all four tables from the current list; with no list every
    // entry is empty and no code is drawn.
    void BuildCodeTables();

    // The identification files (ClickIdFile.cpp). LoadAll reads the copy in
    // the settings folder, then the one beside the click files (each when
    // enabled), and rebuilds the tables. SaveAll writes both (the one beside
    // the click files only when asked, and never beside a click file opened
    // for viewing); false when a copy could not be written (the user has
    // been told).
    bool LoadAll();
    bool SaveAll(bool besideClickFile = true) const;
    // False for an empty path or a file without a "ClickIdNormal" section;
    // nothing changes then. A list's "Count" is read no further than the
    // positions the file names ("Type<i>" keys, "ID_Matlab_<i>" sections)
    // and the 254 types a list can hold; a larger one is kept as a finding
    // for the windows to tell, naming the file.
    bool ReadFile(const std::filesystem::path& path);
    // The findings of the reads so far that were not taken yet; each one
    // comes once in the program's run.
    plat::BoxMessages TakeReadFindings();
    // False for an empty path, or when the file cannot be written
    // ("Unable to write to %s"); the file is then left as it was.
    bool WriteFile(const std::filesystem::path& path) const;

private:
    std::array<std::uint32_t, 256> symbolByCode_{};
    std::array<std::uint8_t, 256> plotByCode_{};
    std::array<std::optional<std::uint32_t>, 256> colourByCode_{};
    std::array<std::shared_ptr<TClickIdSet>, 256> typeByCode_{};
    bool tablesHaveList_ = false;
    plat::BoxMessages noted_;    // every finding of the run
    plat::BoxMessages toTell_;   // those not taken yet
};

// The one object of the run; null until the entry routine makes it.
extern TClickIdSettings* g_ClickIdSettings;

// Makes g_ClickIdSettings (once; later calls keep the object).
void CreateClickIdSettings();
