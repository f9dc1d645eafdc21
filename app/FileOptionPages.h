// The two pages of the sheet "Options": "File Options" (the initials that
// begin new click-file names, the folder of the click files, time in the
// name, channel grouping) and "Automatic New Files" (a new file every so
// many hours, or one file and stop). Both edit FileOptionParams; leaving a
// page stores what it shows when it is good, Apply also saves the block to
// the defaults file. A page with a bad entry cannot be left.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/ui/PropertySheet.h"
#include "resources/FileOptionAutoFilesControls.h"
#include "resources/FileOptionsControls.h"

class FileOptDlg : public plat::PropertyPage {
public:
    // owner: the window over which the pages' messages are shown.
    explicit FileOptDlg(plat::WindowHandle owner);
    void setupWindow() override;
    bool canLeave() override { return ReadControls(); }
    bool apply() override;
    void help() override {}
    // Checks the page and stores it into the block; false after telling why.
    bool ReadControls();

private:
    plat::WindowHandle owner_;
};

class AutoFileDialog : public plat::PropertyPage {
public:
    explicit AutoFileDialog(plat::WindowHandle owner);
    void setupWindow() override;
    bool canLeave() override { return ReadControls(); }
    bool apply() override;
    void buttonClicked(int id) override;
    void CmAutomaticallyStartNewFileEvery() { EnableControls(); }
    bool ReadControls();

private:
    void EnableControls();
    plat::WindowHandle owner_;
};
