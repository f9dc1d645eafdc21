/*
 * Builds the two texts shown around a copy of events to the database from counts the caller has
 * gathered, without looking at clicks itself. The question grows by one line for each kind of
 * loss. The report goes through its list once, summing it and collecting the events with clicks
 * left out, and names them only when there are some.
 */
#include "app/EventCopyTexts.h"

#include <algorithm>

namespace {

// "1 event", "2 events".
std::string Count(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string WithComments(int n)
{
    // Zero gives no text, so the result can be appended without a check; 2 gives " (2 with
    // comments)".
    return n == 0 ? std::string() : " (" + Count(n, "with a comment", "with comments") + ")";
}

// How many events the report names before it only counts the rest.
constexpr std::size_t NamedLeftOut = 5;

// Expects fewer copied than held. Event 7 holding 5 clicks reads "event 7 (5 clicks)" when none
// was copied, and "event 7 (2 of its 5 clicks)" when 3 were.
std::string LeftOutText(const FileEventCopied& event)
{
    const int missing = event.held - event.copied;
    std::string text = "event " + std::to_string(event.id) + " (";
    text += event.copied == 0 ? Count(missing, "click", "clicks")
                              : std::to_string(missing) + " of its " + Count(event.held, "click", "clicks");
    return text + ")";
}

const char* ReasonText(LeftOutReason reason)
{
    switch (reason) {
    case LeftOutReason::DetectionRuns:
        return "detection is running and has let their clicks go from memory; copy again once it has ended";
    case LeftOutReason::NoFreeNumber:
        return "the copy stopped when no database event number was free";
    case LeftOutReason::NotInMemory:
        // Leaves the switch for the last return, which also gives a text to a value outside the
        // enumerators.
        break;
    }
    return "their clicks are not in memory";
}

} // namespace

std::string CopyToDatabaseQuestion(const DatabaseEventsTaken& taken)
{
    std::string text = "Are you sure you want to copy all event data from the file to the database\n"
                       "This will override existing database information";
    if (taken.ofTheFile == 0 && taken.databaseOnly == 0)
        return text;
    text += "\n\nIn the database:";
    if (taken.ofTheFile > 0)
        text.append("\n")
            .append(Count(taken.ofTheFile, "event", "events"))
            .append(" of this file")
            .append(WithComments(taken.ofTheFileWithComments))
            .append(" will be replaced by new ones");
    // One such event with a comment and 3 clicks reads "1 event labelled in the database only (1
    // with a comment) will lose its 3 clicks".
    if (taken.databaseOnly > 0)
        text.append("\n")
            .append(Count(taken.databaseOnly, "event", "events"))
            .append(" labelled in the database only")
            .append(WithComments(taken.databaseOnlyWithComments))
            .append(" will lose ")
            .append(taken.databaseOnly == 1 ? "its " : "their ")
            .append(Count(taken.databaseOnlyClicks, "click", "clicks"));
    return text;
}

std::string CopyToDatabaseReport(const std::vector<FileEventCopied>& events, LeftOutReason reason,
                                 const std::string& database)
{
    int written = 0, copied = 0, heldEvents = 0, held = 0;
    std::vector<FileEventCopied> leftOut;
    for (const FileEventCopied& event : events) {
        written += event.copied > 0 ? 1 : 0;
        copied += event.copied;
        heldEvents += event.held > 0 ? 1 : 0;
        held += event.held;
        // More copied than held still counts as whole, so the number missing is above zero for
        // each event in the list.
        if (event.copied < event.held)
            leftOut.push_back(event);
    }
    std::string text = Count(written, "event", "events") + " and " + std::to_string(copied) +
                       (copied == 1 ? " click were" : " clicks were") + " written to the database " + database;
    if (leftOut.empty())
        return text;
    text += ", of the " + Count(heldEvents, "event", "events") + " and " + Count(held, "click", "clicks") +
            " of the click file.\nLeft out, as " + ReasonText(reason) + ": ";
    for (std::size_t i = 0; i < leftOut.size() && i < NamedLeftOut; ++i)
        text += (i == 0 ? "" : ", ") + LeftOutText(leftOut[i]);
    // With 7 events left out, five are named and " and 2 more events" follows.
    if (leftOut.size() > NamedLeftOut)
        text += " and " + Count(static_cast<int>(leftOut.size() - NamedLeftOut), "more event", "more events");
    return text;
}
