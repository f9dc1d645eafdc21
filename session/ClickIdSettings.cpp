/*
 * Answers questions about click types by code in two ways. The searches walk the current list and
 * see a change at once, while the table lookups show the state of the last BuildCodeTables, which
 * has to follow a change to a list or to the scheme. When two types share a code, the searches
 * find the first and the tables hold the last.
 */
#include "session/ClickIdSettings.h"

#include "model/SettingsBlocks.h"

TClickIdSettings* g_ClickIdSettings = nullptr;

TClickIdSettings::TClickIdSettings(NoFiles) {}

TClickIdSettings::TClickIdSettings()
{
    LoadAll();
}

void CreateClickIdSettings()
{
    if (!g_ClickIdSettings)
        g_ClickIdSettings = new TClickIdSettings();
}

ClickIdList* TClickIdSettings::GetTypeList(std::int32_t scheme)
{
    // Widened to 64 bits so that a large unsigned scheme cannot turn negative.
    const auto chosen = scheme == 0 ? static_cast<std::int64_t>(idScheme) : scheme;
    if (chosen == ClickIdNormal)
        return &normalTypes;
    if (chosen == ClickIdMatlab)
        return &matlabTypes;
    return nullptr;
}

const ClickIdList* TClickIdSettings::GetTypeList(std::int32_t scheme) const
{
    // The call only picks an address and changes nothing, so casting away const is harmless.
    return const_cast<TClickIdSettings*>(this)->GetTypeList(scheme);
}

bool TClickIdSettings::IsCodeUnique(std::uint8_t code, const TClickIdSet* except) const
{
    const ClickIdList* list = GetTypeList();
    if (!list)
        return true;
    for (const auto& type : *list)
        if (type.get() != except && type->Code == code)
            return false;
    return true;
}

std::uint8_t TClickIdSettings::NextFreeCode() const
{
    for (int code = 1; code <= 254; ++code)
        if (IsCodeUnique(static_cast<std::uint8_t>(code)))
            return static_cast<std::uint8_t>(code);
    return 0;
}

std::int32_t TClickIdSettings::IndexOfCode(std::uint8_t code) const
{
    const ClickIdList* list = GetTypeList();
    if (!list)
        return -1;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i]->Code == code)
            return static_cast<std::int32_t>(i);
    return -1;
}

std::string TClickIdSettings::GetTypeName(std::uint8_t code) const
{
    const std::int32_t index = IndexOfCode(code);
    return index < 0 ? std::string() : (*GetTypeList())[static_cast<std::size_t>(index)]->Type;
}

std::uint8_t TClickIdSettings::GetPlotFlag(std::uint8_t code) const
{
    if (code == 0)
        return tablesHaveList_ ? g_DisplayParams.showUndefinedType : 0;
    // An 8-bit code cannot reach past the 256 entries.
    return plotByCode_[code];
}

void TClickIdSettings::BuildCodeTables()
{
    symbolByCode_.fill(0);
    plotByCode_.fill(0);
    colourByCode_.fill(std::nullopt);
    typeByCode_.fill(nullptr);
    const ClickIdList* list = GetTypeList();
    tablesHaveList_ = list != nullptr;
    if (!list)
        return;
    // A later type with the same code replaces an earlier one's entries.
    for (const auto& type : *list) {
        const std::uint8_t c = type->Code;
        symbolByCode_[c] = static_cast<std::uint32_t>(type->Symbol);
        colourByCode_[c] = type->Colour;
        plotByCode_[c] = type->Plot;
        typeByCode_[c] = type;
    }
    // Comes after the loop so that a listed type with code 0 does not decide this entry.
    plotByCode_[0] = g_DisplayParams.showUndefinedType;
}
