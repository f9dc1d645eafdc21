/*
 * Keeps the species pairs in one list, searched from the front without regard to case, and beside
 * it the remembered choice, which clearing the list leaves as it was.
 */
#include "session/SpeciesLookup.h"

#include "session/DatabaseTexts.h"

#include <algorithm>

namespace {

std::vector<std::pair<std::string, std::string>> g_Species;
int g_SpeciesChoice = 0;

} // namespace

void AddSpeciesLookup(const std::string& code, const std::string& text)
{
    const std::string wanted = LowerText(code);
    const bool known = std::any_of(g_Species.begin(), g_Species.end(),
                                   [&](const auto& pair) { return LowerText(pair.first) == wanted; });
    // The first text given for a code stays: after "PM", a later "pm" with another text changes
    // nothing.
    if (!known)
        g_Species.emplace_back(code, text);
}

// References to single pairs end here; the list returned by SpeciesLookup() stays valid and is
// empty.
void FreeSpeciesLookup() { g_Species.clear(); }

const std::vector<std::pair<std::string, std::string>>& SpeciesLookup() { return g_Species; }

std::string SpeciesTextFromCode(const std::string& code)
{
    const std::string wanted = LowerText(TrimBlanks(code));
    if (wanted.empty())
        return "0";
    for (const auto& [known, text] : g_Species)
        if (LowerText(known) == wanted)
            return text;
    return "0";
}

int RememberedSpeciesChoice() { return g_SpeciesChoice; }

void RememberSpeciesChoice(int index) { g_SpeciesChoice = index; }
