/*
 * Moves numbers between a page's edit controls and the global settings block, driven by tables of
 * fields and rules handed to the constructor. setupWindow fills the edits from g_AutoIdParams, and
 * Validate reads them back through Value and SetAutoIdField into a copy that replaces the global
 * only after the last rule holds. The tables are held as spans, so their storage must outlive the
 * page.
 */
#include "identification/AutoIdPage.h"

#include "acquisition/windows/DetectionSheetPage.h"
#include "model/ConfigurationName.h"
#include "model/PageValidation.h"
#include "platform/core/Seams.h"
#include "session/ProgramShell.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>

double AutoIdField(const AutoIdParams& block, const AutoIdPage::Field& field)
{
    // The offset counts bytes, and memcpy reads the value without needing an aligned or typed
    // pointer.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&block) + field.offset;
    if (field.real) {
        float value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void SetAutoIdField(AutoIdParams& block, const AutoIdPage::Field& field, double value)
{
    auto* bytes = reinterpret_cast<unsigned char*>(&block) + field.offset;
    if (field.real) {
        const float stored = StoredFloat(value);
        std::memcpy(bytes, &stored, sizeof stored);
        return;
    }
    // Clamping comes before the cast, since converting an out-of-range double is undefined; a
    // fraction is cut off, so 2.7 stores 2.
    const auto stored =
        static_cast<std::uint32_t>(std::clamp(value, 0.0, double{std::numeric_limits<std::uint32_t>::max()}));
    std::memcpy(bytes, &stored, sizeof stored);
}

AutoIdPage::AutoIdPage(const plat::DialogTemplate& dialogTemplate, const std::string& title,
                       std::span<const Field> fields, std::span<const Rule> rules, plat::WindowHandle owner)
    : plat::PropertyPage(dialogTemplate, title), owner_(owner), fields_(fields), rules_(rules)
{
}

void AutoIdPage::setupWindow()
{
    for (const Field& field : fields_) {
        setTextLimit(field.id, field.limit - 1);
        const double value = AutoIdField(g_AutoIdParams, field);
        setText(field.id, field.real ? CFormat("%g", value) : CFormat("%lld", static_cast<long long>(value)));
    }
    EnableControls();
}

void AutoIdPage::EnableControls()
{
    for (const Field& field : fields_)
        enable(field.id, g_AutoIdParams.runOnline != 0);
    setModified();
}

const AutoIdPage::Field& AutoIdPage::FieldOf(int id) const
{
    // The id must be in the field table, because the search result is dereferenced unchecked.
    return *std::find_if(fields_.begin(), fields_.end(), [id](const Field& f) { return f.id == id; });
}

double AutoIdPage::Value(const Field& field) const
{
    // Text that yields no number counts as 0, which the rule's range then accepts or refuses.
    const std::string typed = text(field.id);
    if (field.real)
        return ReadNumber(typed).value_or(0.0);
    return static_cast<double>(ReadInteger(typed).value_or(0));
}

bool AutoIdPage::Validate()
{
    if (!Active())
        return true;
    AutoIdParams copy = g_AutoIdParams;
    TakeChecks(copy);
    const Axis skipped = LogAxis() ? Axis::Linear : Axis::Log;
    std::map<int, double> read;
    for (const Rule& rule : rules_) {
        if (rule.axis == skipped)
            continue;
        const Field& field = FieldOf(rule.id);
        const double value = read[rule.id] = Value(field);
        // A bounding field must have its rule earlier in the table; one not yet read counts as 0.
        if (!SettingAccepts(rule.range, value, read[rule.other])) {
            plat::messageBox(owner_, rule.message, MainWindowTitle(), plat::MB_OK);
            return false;
        }
        SetAutoIdField(copy, field, value);
    }
    g_AutoIdParams = copy;
    return true;
}

bool AutoIdPage::apply()
{
    if (!Validate())
        return false;
    // Also reached while the rules are off, when Validate succeeds without changing the block.
    SaveBlocksOrComplain(owner_, BitAutoIdParams);
    return true;
}

void AutoIdPage::help()
{
    if (!fields_.empty())
        programShell().ShowHelp(fields_.front().id);
}
