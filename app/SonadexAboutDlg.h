// The About dialog (template 22000): the product name and version, the
// copyright and the special-build text from the program's version resource.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/VersionInfo.h"

class TSonadexAboutDlg : public plat::Dialog {
public:
    explicit TSonadexAboutDlg(plat::WindowHandle parent, const res::VersionInfo& version);
    void setupWindow() override;

private:
    const res::VersionInfo& version_;
};
