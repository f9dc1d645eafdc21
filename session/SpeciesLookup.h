// The species pick list of the event forms: pairs of a species code and its
// text, read from the event database's "Lookup" table. Absent until the
// first pair is added; a code that is already there (in any case) is not
// added twice. The "New Event" form remembers the pair chosen last (its
// index, -1 for none) for the whole run, and offers it for an event whose
// code is not in the lookup.
//
// Threads: GUI thread only.
#pragma once
#include <string>
#include <utility>
#include <vector>

void AddSpeciesLookup(const std::string& code, const std::string& text);
void FreeSpeciesLookup();
// The pairs in the order they were added; empty when there is no lookup.
const std::vector<std::pair<std::string, std::string>>& SpeciesLookup();
// The text of the code (trimmed, compared in lower case); "0" for an empty
// code, with no lookup or when the code is not there.
std::string SpeciesTextFromCode(const std::string& code);

int RememberedSpeciesChoice();
void RememberSpeciesChoice(int index);
