#include "identification/StorageOptionsForm.h"

#include "model/ConfigurationName.h"
#include "model/SettingsBlocks.h"
#include "platform/files/IniFile.h"
#include "resources/EventDatabaseTemplates.h"
#include "session/EventDatabase.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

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
    enable_databaseClick();
    ReadDatabaseList();
}

void TStorageOptionsForm::enable_databaseClick()
{
    const bool on = check(enable_database) != 0;
    // Switching database storage on or off falls back to the click file.
    if (isEnabled(store_database) != on) {
        setCheck(store_database, 0);
        setCheck(store_internal, 1);
    }
    enable(databaselist, on);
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
    if (!std::filesystem::exists(*chosen, error) &&
        plat::messageBox(handle(), *chosen + "\nThis file does not exist.\nDo you want to create it?",
                         request.title, plat::MB_YESNO | plat::MB_ICONQUESTION) != plat::IDYES)
        return;
    MoveToTop(*chosen);
}

void TStorageOptionsForm::MoveToTop(const std::string& path)
{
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
    bool accepted = !enabled || (selected < 0 && kind == 1);
    if (enabled && selected >= 0) {
        const std::string chosen = itemText(databaselist, selected);
        MoveToTop(chosen);
        WriteDatabaseList();
        // The database part says itself why one cannot be opened.
        accepted = OpenEventDatabase(handle(), chosen) && IsDatabaseClosed() == 0;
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
    keys.resize(std::min(keys.size(), RecentDatabases));
    for (const std::string& key : keys)
        addString(databaselist, main.readString(EventDatabaseIniSection, key, "no file"));
    setSelectedIndex(databaselist, count(databaselist) > 0 ? 0 : -1);
}

void TStorageOptionsForm::WriteDatabaseList()
{
    const std::size_t n = std::min<std::size_t>(RecentDatabases, static_cast<std::size_t>(count(databaselist)));
    if (n == 0)
        return;
    plat::IniFile main(IniFileName());
    for (std::size_t i = 0; i < n; ++i)
        main.writeString(EventDatabaseIniSection, std::to_string(i), itemText(databaselist, static_cast<int>(i)));
    const std::string local = LocalIniFilePath();
    if (!local.empty())
        plat::IniFile(local).writeString(EventDatabaseIniSection, EventDatabaseIniSection, itemText(databaselist, 0));
}
