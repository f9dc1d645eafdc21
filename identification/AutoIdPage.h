// What the three pages of the sheet "Online Identification" share: each
// edits some fields of AutoIdParams (block 0x40000), shows them when it is
// first shown ("%g" for real fields, "%d" for whole ones, in the C locale),
// and checks them when it is left and when the sheet is confirmed. The
// checks read the edit texts as atof and atoi would in the C locale, rule
// by rule in a fixed order on a copy of the block; the first rule broken
// is shown in a message box under the main window's title and the page
// stays. When every rule holds the copy, with the page's fields replaced
// and every other byte as it was, becomes the block. Confirming the sheet
// also saves the block to the defaults file, and says so when it could not.
//
// While "Run automatic Online Whale Identification" is off the rules are
// not checked and nothing is stored.
//
// Threads: GUI thread only.
#pragma once
#include "model/SettingsBlocks.h"
#include "model/SettingsRanges.h"
#include "platform/core/Message.h"
#include "platform/ui/PropertySheet.h"

#include <cstddef>
#include <span>
#include <string>

class AutoIdPage : public plat::PropertyPage {
public:
    // An edit of the page: its id, its text limit (the terminating zero
    // counted, as the limits were always given) and the block field it shows.
    struct Field {
        int id;
        int limit;
        bool real;             // f32, else u32
        std::size_t offset;    // within AutoIdParams
    };
    // Which interval axis a rule belongs to; the other's field is not read.
    enum class Axis { Both, Log, Linear };
    // What a field's value must be: the range of the settings table.
    struct Rule {
        int id;
        SettingField range;
        const char* message;
        Axis axis = Axis::Both;
        int other = 0;         // the field whose value bounds the range, if any
    };

    AutoIdPage(const plat::DialogTemplate& dialogTemplate, const std::string& title, std::span<const Field> fields,
               std::span<const Rule> rules, plat::WindowHandle owner);

    void setupWindow() override;
    bool canLeave() override { return Validate(); }
    // Validates, then saves the block to the defaults file.
    bool apply() override;
    void help() override;
    bool Validate();

protected:
    // Whether the rules are checked at all.
    virtual bool Active() { return g_AutoIdParams.runOnline != 0; }
    // Check boxes taken into the copy before the rules.
    virtual void TakeChecks(AutoIdParams&) const {}
    // The interval axis the rules follow.
    virtual bool LogAxis() const { return g_AutoIdParams.logTimeScale != 0; }
    virtual void EnableControls();
    plat::WindowHandle owner_;

private:
    const Field& FieldOf(int id) const;
    double Value(const Field& field) const;
    // other: the value read for the rule's other field.

    std::span<const Field> fields_;
    std::span<const Rule> rules_;
};

// A field of the block as a number, and stored from one (real fields held
// to the float range, whole ones to 0 .. 2^32 - 1).
double AutoIdField(const AutoIdParams& block, const AutoIdPage::Field& field);
void SetAutoIdField(AutoIdParams& block, const AutoIdPage::Field& field, double value);
