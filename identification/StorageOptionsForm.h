// The form "Storage Options": where events are stored (the click file or
// the event database), whether database storage is enabled at all, and
// which database, from the ten most recent ones kept in section
// "EVENTDATABASE" of the main ini file (keys "0" to "9", most recent
// first) or a file chosen with "Browse / Create New".
//
// "Browse / Create New" takes a new name only in a folder that exists. "Ok"
// opens the chosen database and closes only when that succeeds; the
// storage kind, the switch and the recent list change only then, so a
// refusal followed by "Cancel" leaves them as they were, and a file that
// never opened is not listed. The chosen database is also named in the ini
// file beside the open click file; with no click file open there is none
// to write.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/StorageOptionsControls.h"

#include <string>
#include <vector>

class TStorageOptionsForm : public plat::Dialog {
public:
    explicit TStorageOptionsForm(plat::WindowHandle owner);

    void setupWindow() override { FormCreate(); }
    bool canClose() override { return Apply(); }

    void FormCreate();
    void enable_databaseClick();
    void database_browseClick();
    bool Apply();
    void ReadDatabaseList();
    void WriteDatabaseList();

    using enum res::storage_options::Control;

private:
    // The entry moves to the top of the list and is selected.
    void MoveToTop(const std::string& path);
    bool Listed(const std::string& path);

    // Files chosen with "Browse / Create New" that are not in the recent
    // list and have not opened yet: they join it only once they open.
    std::vector<std::string> unopened_;
};
