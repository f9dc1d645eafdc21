/*
 * Fills the form from g_EventStorageParams and the recent list in the ini file, keeps edits in the
 * controls while the form is open and commits them in Apply. The list control holds the working
 * order: browsing puts a file on top, Apply does the same with the selected entry, and
 * WriteDatabaseList then saves from the control. unopened_ marks files added by browsing, so that
 * they stay out of the ini file until they open. The storage settings change last, once a database
 * has opened or none was needed.
 */
#include "identification/StorageOptionsForm.h"

#include "model/ConfigurationName.h"
#include "model/SettingsBlocks.h"
#include "model/WriteFailure.h"
#include "platform/core/Seams.h"
#include "platform/files/IniFile.h"
#include "resources/EventDatabaseTemplates.h"
#include "session/EventDatabase.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// Bounds both reading and writing, so the keys written run from "0" to "9".
constexpr std::size_t RecentDatabases = 10;

} // namespace

TStorageOptionsForm::TStorageOptionsForm(plat::WindowHandle owner)
    : plat::Dialog(res::StorageOptionsTemplate(), owner)
{
    onCommand(enable_database, [this] { enable_databaseClick(); });
    onCommand(database_browse, [this] { database_browseClick(); });
}

void TStorageOptionsForm::FormCreate()
{
    setCheck(store_internal, g_EventStorageParams.storage == 1);
    setCheck(store_database, g_EventStorageParams.storage == 2);
    setCheck(enable_database, g_EventStorageParams.databaseEnabled ? 1 : 0);
    // Called directly to bring the list and the database radio button into line with the box just
    // set.
    enable_databaseClick();
    ReadDatabaseList();
}

void TStorageOptionsForm::enable_databaseClick()
{
    // The enabled state of store_database still shows the previous setting of the switch here, so
    // a difference means that the switch has really changed; an unchanged switch leaves the chosen
    // storage kind alone.
    const bool on = check(enable_database) != 0;
    // Switching database storage on or off falls back to the click file.
    if (isEnabled(store_database) != on) {
        setCheck(store_database, 0);
        setCheck(store_internal, 1);
    }
    enable(databaselist, on);
    // Must come after the comparison above, which reads this state as the old setting.
    enable(store_database, on);
}

void TStorageOptionsForm::database_browseClick()
{
    plat::FileDialogRequest request;
    request.title = "Select / Create Database File";
    request.filter = "SQLite Database Files|*.db;*.sqlite";
    request.defaultExtension = "db";
    // A new name is taken: the form asks before the database is made.
    request.newName = true;
    const std::optional<std::string> chosen = plat::fileDialog(handle(), request);
    if (!chosen || chosen->empty())
        return;
    std::error_code error;
    // With the error code nothing is thrown; a path that cannot be examined counts as missing and
    // goes through the questions below.
    if (!std::filesystem::exists(*chosen, error)) {
        // A database is made only in a folder that is there.
        const std::filesystem::path folder = std::filesystem::path(*chosen).parent_path();
        // A bare file name has an empty parent path and skips the folder check.
        if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
            plat::messageBox(handle(), *chosen + "\nThe folder " + folder.string() + " does not exist.",
                             request.title, plat::MB_OK | plat::MB_ICONSTOP);
            return;
        }
        if (plat::messageBox(handle(), *chosen + "\nThis file does not exist.\nDo you want to create it?",
                             request.title, plat::MB_YESNO | plat::MB_ICONQUESTION) != plat::IDYES)
            return;
    }
    // A file already listed is not marked again: it is either a recent one or was marked when it
    // was first chosen.
    if (!Listed(*chosen))
        unopened_.push_back(*chosen);
    MoveToTop(*chosen);
}

bool TStorageOptionsForm::Listed(const std::string& path)
{
    for (int i = 0; i < count(databaselist); ++i)
        if (itemText(databaselist, i) == path)
            return true;
    return false;
}

void TStorageOptionsForm::MoveToTop(const std::string& path)
{
    // The list is rebuilt with the path first and its other occurrences dropped: A, B, C with C
    // moved becomes C, A, B. A path not yet listed is simply added in front.
    std::vector<std::string> entries{path};
    for (int i = 0; i < count(databaselist); ++i)
        if (itemText(databaselist, i) != path)
            entries.push_back(itemText(databaselist, i));
    clearList(databaselist);
    for (const std::string& entry : entries)
        addString(databaselist, entry);
    setSelectedIndex(databaselist, 0);
}

bool TStorageOptionsForm::Apply()
{
    const std::uint32_t kind = check(store_internal) ? 1 : 2;
    const bool enabled = check(enable_database) != 0;
    const int selected = selectedIndex(databaselist);
    // Settles the cases that need no database opened: the switch is off, or nothing is selected
    // and events go to the click file. With the switch on, a selected entry has to open even when
    // the click file is the storage kind.
    bool accepted = !enabled || (selected < 0 && kind == 1);
    if (enabled && selected >= 0) {
        const std::string chosen = itemText(databaselist, selected);
        // The saved order is taken from the control, so the choice has to be on top before
        // WriteDatabaseList runs.
        MoveToTop(chosen);
        // The database part says itself why one cannot be opened; only one
        // that opened joins the recent list.
        accepted = OpenEventDatabase(handle(), chosen) && IsDatabaseClosed() == 0;
        if (accepted) {
            // Must precede the write, which leaves out every path still in unopened_, and would
            // otherwise drop the database that has just opened.
            std::erase(unopened_, chosen);
            WriteDatabaseList();
        }
    }
    if (accepted) {
        g_EventStorageParams.storage = kind;
        g_EventStorageParams.databaseEnabled = enabled ? 1 : 0;
    }
    return accepted;
}

void TStorageOptionsForm::ReadDatabaseList()
{
    clearList(databaselist);
    // The list holds the recent databases: a section grown by hand to
    // thousands of keys gives no more entries than that.
    const plat::IniFile main(IniFileName());
    std::vector<std::string> keys = main.keys(EventDatabaseIniSection);
    // The minimum makes this only ever shorten the list: 3 keys stay 3, 4000 become 10.
    keys.resize(std::min(keys.size(), RecentDatabases));
    for (const std::string& key : keys)
        addString(databaselist, main.readString(EventDatabaseIniSection, key, "no file"));
    setSelectedIndex(databaselist, count(databaselist) > 0 ? 0 : -1);
}

void TStorageOptionsForm::WriteDatabaseList()
{
    // Files chosen in this form that have not opened stay out of the list.
    std::vector<std::string> entries;
    // The limit counts kept entries, not rows: with 11 rows of which one has not opened, the other
    // 10 are all written.
    for (int i = 0; i < count(databaselist) && entries.size() < RecentDatabases; ++i)
        if (const std::string entry = itemText(databaselist, i);
            std::find(unopened_.begin(), unopened_.end(), entry) == unopened_.end())
            entries.push_back(entry);
    if (entries.empty())
        return;
    plat::IniFile main(IniFileName());
    bool written = true;
    // Stops at the first failed write, so that one failure is reported once and not for each
    // remaining key.
    for (std::size_t i = 0; i < entries.size() && written; ++i)
        written = main.writeString(EventDatabaseIniSection, std::to_string(i), entries[i]);
    plat::messageBoxes(handle(), UnlessWritten(written, main.path()));
    const std::string local = LocalIniFilePath();
    if (local.empty())
        return;
    plat::IniFile localIni(local);
    // Here the section name serves as the key too, and the value is the front entry, which Apply
    // has just moved to the top.
    plat::messageBoxes(handle(), UnlessWritten(localIni.writeString(EventDatabaseIniSection, EventDatabaseIniSection,
                                                                    entries.front()),
                                               localIni.path()));
}
