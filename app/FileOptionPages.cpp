/*
 * Fills two option pages from g_FileOptionParams and writes the checked entries back to it. Each
 * ReadControls works on a copy and assigns the whole block only after its checks pass, so a
 * refused entry leaves the settings unchanged. Leaving a page and applying it both go through
 * ReadControls; apply goes on to the save only when that succeeds. Accepting the file page also
 * makes its folder the current folder of the whole process.
 */
#include "app/FileOptionPages.h"

#include "acquisition/windows/DetectionSheetPage.h"
#include "app/SonadexApp.h"
#include "model/FixedText.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "resources/FileOptionTemplates.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string AppName() { return g_App ? g_App->name() : std::string("Velmora Click"); }

template <std::size_t N>
void CopyText(char (&target)[N], const std::string& text)
{
    // Filling with zeros and copying at most N - 1 bytes keeps the array terminated; longer text
    // is cut.
    std::memset(target, 0, N);
    std::memcpy(target, text.data(), std::min(text.size(), N - 1));
}

// Makes the folder current, creating it (one level) when needed.
bool EnterFolder(const std::string& folder)
{
    std::error_code error;
    fs::current_path(folder, error);
    if (!error)
        return true;
    // create_directory gives false without an error for a folder that already exists, so one that
    // exists but could not be entered still ends as a failure. The last step must enter the new
    // folder, as creating it does not.
    return fs::create_directory(folder, error) && !error && (fs::current_path(folder, error), !error);
}

// The hours text as a number in the C locale; nothing when it is not one.
bool ParseHours(const std::string& text, float& hours)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // Empty text fails here. Reading stops after the number, so "2.5 h" gives 2.5.
    if (in.fail())
        return false;
    hours = static_cast<float>(value);
    return true;
}

std::string HoursText(float hours)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // The default six significant digits hide the float's rounding: 0.1 shows as 0.1 and not as
    // 0.100000001.
    out << static_cast<double>(hours);   // as "%g"
    return out.str();
}

bool SaveFileOptions(plat::WindowHandle owner)
{
    SaveBlocksOrComplain(owner, BitFileOptionParams);
    return true;
}

} // namespace

FileOptDlg::FileOptDlg(plat::WindowHandle owner)
    : plat::PropertyPage(res::FileOptionsTemplate(), "File Options"), owner_(owner)
{
}

void FileOptDlg::setupWindow()
{
    const FileOptionParams& p = g_FileOptionParams;
    setTextLimit(InitialsField, 3);
    setText(InitialsField, FixedText(p.initials));
    setCheck(TimeInNameCheck, p.timeInName ? 1 : 0);
    setTextLimit(FolderField, 259);
    setText(FolderField, FixedText(p.folder));
    setCheck(NoGroupingCheck, p.noChannelGrouping ? 1 : 0);
}

bool FileOptDlg::ReadControls()
{
    FileOptionParams work = g_FileOptionParams;
    const std::string initials = text(InitialsField);
    if (initials.empty()) {
        plat::messageBox(owner_, "Must enter initials", AppName());
        return false;
    }
    CopyText(work.initials, initials);
    work.timeInName = check(TimeInNameCheck) == 1 ? 1 : 0;
    const std::string folder = text(FolderField);
    std::error_code error;
    const fs::path remembered = fs::current_path(error);
    if (!EnterFolder(folder)) {
        fs::current_path(remembered, error);
        plat::messageBox(owner_, folder, "Unable to open directory :");
        return false;
    }
    CopyText(work.folder, folder);
    work.noChannelGrouping = check(NoGroupingCheck) == 1 ? 1 : 0;
    g_FileOptionParams = work;
    fs::current_path(folder, error);
    return true;
}

bool FileOptDlg::apply() { return ReadControls() && SaveFileOptions(owner_); }

AutoFileDialog::AutoFileDialog(plat::WindowHandle owner)
    : plat::PropertyPage(res::AutoFilesTemplate(), "Automatic New Files"), owner_(owner)
{
}

void AutoFileDialog::setupWindow()
{
    const FileOptionParams& p = g_FileOptionParams;
    setCheck(AutoNewFileCheck, p.autoNewFile ? 1 : 0);
    setTextLimit(HoursField, 6);
    const float hours = p.fileHours;
    setText(HoursField, HoursText(hours));
    setCheck(OneFileOnlyCheck, p.oneFileOnly ? 1 : 0);
    EnableControls();
}

void AutoFileDialog::buttonClicked(int id)
{
    if (id == AutoNewFileCheck)
        CmAutomaticallyStartNewFileEvery();
}

void AutoFileDialog::EnableControls()
{
    // The two fields are only disabled, not cleared, so their entries are back in use when the box
    // is ticked again.
    const bool on = check(AutoNewFileCheck) == 1;
    enable(HoursField, on);
    enable(OneFileOnlyCheck, on);
}

bool AutoFileDialog::ReadControls()
{
    FileOptionParams work = g_FileOptionParams;
    work.autoNewFile = check(AutoNewFileCheck) == 1 ? 1 : 0;
    // With automatic files off, the hours and the one-file choice are not read: the block keeps
    // its earlier values, and a bad hours entry does not hold the operator on the page.
    if (work.autoNewFile) {
        float hours = 0;
        // Unreadable text, zero and negative numbers share one message.
        if (!ParseHours(text(HoursField), hours) || !(hours > 0)) {
            plat::messageBox(owner_, "File Length must be greater than 0", AppName());
            return false;
        }
        work.fileHours = hours;
        work.oneFileOnly = check(OneFileOnlyCheck) == 1 ? 1 : 0;
    }
    g_FileOptionParams = work;
    return true;
}

bool AutoFileDialog::apply() { return ReadControls() && SaveFileOptions(owner_); }
