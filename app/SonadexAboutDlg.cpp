/*
 * Fills the About dialog's texts from the version resource once its window is set up; a value the
 * resource lacks leaves the template's own text standing.
 */
#include "app/SonadexAboutDlg.h"

#include "resources/AboutDialog.h"

TSonadexAboutDlg::TSonadexAboutDlg(plat::WindowHandle parent, const res::VersionInfo& version)
    : plat::Dialog(res::AboutDialog(), parent), version_(version)
{
}

void TSonadexAboutDlg::setupWindow()
{
    if (version_.productName && version_.productVersion) {
        // The template's own text, cut to 127 characters, stays between name and version.
        std::string label = text(res::AboutVersionStatic).substr(0, 127);
        setText(res::AboutVersionStatic,
                std::string(*version_.productName) + " " + label + " " + std::string(*version_.productVersion));
    }
    if (version_.legalCopyright)
        setText(res::AboutCopyrightStatic, std::string(*version_.legalCopyright));
    if (version_.specialBuild)
        setText(res::AboutSpecialBuildStatic, std::string(*version_.specialBuild));
}
