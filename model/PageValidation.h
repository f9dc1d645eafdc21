// What the settings pages and dialogs of the detector share: the texts and
// check states of a page as its controls hold them, reading numbers from
// edit texts the way the pages always have (the leading number of at most
// so many characters), numbers printed in the C locale, and the refusal a
// page shows when a field is out of range.
//
// A typed text with no number where reading starts (empty, blanks, "abc")
// has no value at all: the pages refuse it with the field's own message
// rather than store it as 0.
//
// A field the user did not edit keeps its stored value exactly: the texts
// a page shows are rounded or longer than what may be typed, so reading
// them back would quietly change a value nobody touched.
//
// Threads: pure functions, any thread.
#pragma once
#include "model/SettingsRanges.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kOutOfRangeCaption = "Parameter out of range";
inline constexpr const char* kDefaultsWriteProblem = "Problem writing to defaults file";
inline constexpr const char* kErrorCaption = "Error";

// An edit control: the text it holds now and the text the page filled it with.
struct EditField {
    std::string text;
    std::string shown;
    bool edited() const { return text != shown; }
};

// The controls of a page by id: edit fields and check states (radio
// buttons too). A missing edit reads as untouched and empty.
struct PageInput {
    std::map<int, EditField> edits;
    std::map<int, int> checks;

    const EditField& edit(int id) const;
    bool checked(int id) const;
    // Fills an edit as the page shows it (text == shown).
    void show(int id, std::string text) { edits[id] = EditField{text, std::move(text)}; }
    // The user types a new text into an edit.
    void type(int id, std::string text) { edits[id].text = std::move(text); }
    void setCheck(int id, bool on) { checks[id] = on ? 1 : 0; }
};

// The message box a page shows instead of accepting its fields. Without a
// caption of its own a box carries the application's title.
struct PageRefusal {
    std::string text;
    std::string caption;   // empty: the application's title
    unsigned style = 0;    // message-box style (OK button, maybe an icon)
    bool operator==(const PageRefusal&) const = default;
};
using PageResult = std::optional<PageRefusal>;   // nothing: every field is good

// The leading integer of the first `limit` characters, blanks before it
// and a sign allowed, as the C library reads it; nothing when no digit
// starts them.
std::optional<long long> ReadInteger(std::string_view text, std::size_t limit = std::string_view::npos);
// The leading decimal number of the first `limit` characters, in the C
// locale; only digits, a point and an exponent count, so "inf" and "nan"
// hold no number; nothing when no digit starts them (after blanks, a sign
// and a point).
std::optional<double> ReadNumber(std::string_view text, std::size_t limit = std::string_view::npos);

// A field's value: the stored one while the field is untouched, else the
// leading number of its text; nothing when the typed text holds no number.
std::optional<long long> IntegerField(const EditField& field, std::size_t limit, long long stored);
std::optional<double> NumberField(const EditField& field, std::size_t limit, double stored);

// The refusal "Parameter out of range" with a field's message, whose format
// ends in the conversion of the field's value ("On Threshold = %lld",
// "Seismic veto time = %.2f"): the value printed, or, when the field holds
// no number, the text typed in its place ("On Threshold = abc").
PageRefusal RangeRefusal(const char* format, std::optional<long long> value, const EditField& field);
PageRefusal RangeRefusal(const char* format, std::optional<double> value, const EditField& field);

// A number for a 32-bit float field, held to the largest float.
float StoredFloat(double value);

// printf into a string in the C locale, whatever locale the desktop set.
std::string CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
