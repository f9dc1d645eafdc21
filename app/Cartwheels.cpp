/*
 * Asks for a range and an output name, then writes the statistics lines of the chosen sections to
 * the text file. Mode 0 walks the click files of the folder, closing the open file first and
 * reopening it last; the other modes step through the sections of the open file. Both walks get
 * each section's lines from WriteCartwheelsSection, which replaces the clicks in memory, so the
 * display has to be reloaded or a section made current again afterwards.
 */
#include "app/Cartwheels.h"

#include "model/ApplicationMode.h"
#include "app/CartwheelsDialog.h"
#include "app/CartwheelsStatistics.h"
#include "app/DisplayWalks.h"
#include "model/FolderFiles.h"
#include "app/SonadexMDIClient.h"
#include "app/TextOutputFile.h"
#include "model/OpenFileState.h"
#include "model/PageValidation.h"
#include "model/SectionPoint.h"
#include "platform/core/Seams.h"

namespace {

constexpr const char* kWalkCaption = "Error...";

// A click file of the folder walk: the text from the first dot of its name,
// in any letter case, is ".clk".
bool IsWalkedClickFile(const std::string& lowerName)
{
    // Counting from the first dot, "day1.clk" passes but "day1.old.clk" does not, since its text
    // from there is ".old.clk".
    const std::size_t dot = lowerName.find('.');
    return dot != std::string::npos && lowerName.compare(dot, std::string::npos, ".clk") == 0;
}

} // namespace

void CartwheelsOutput(TSonadexMDIClient& client)
{
    if (!g_ClickFile)
        return;
    const plat::WindowHandle owner = client.handle();
    // A reference to the kept range, so the dialog's choice is both used here and remembered for
    // the next output.
    CartwheelRange& range = CurrentCartwheelRange();
    {
        CWheel dialog(owner, range);
        if (dialog.execute() != plat::IDOK)
            return;
    }
    const auto name = AskTextOutputName(owner);
    if (!name)
        return;
    auto out = TextOutputFile::Create(*name, owner);
    if (!out)
        return;
    {
        const BusyMode walk(ModeOutputtingData);
        if (range.mode == 0) {
            CartwheelsOverFolder(client, *out, walk);
        } else {
            CartwheelsOverSections(client, range, *out);
            // The walk read other clicks into memory: the display shows the
            // current section's again.
            ReloadBearingDisplay();
        }
    }
    out->Close(owner);
}

void CartwheelsOverSections(TSonadexMDIClient& client, const CartwheelRange& range, TextOutputFile& out)
{
    const plat::WindowHandle owner = client.handle();
    SectionPoint* section = FirstSection();
    if (!section)
        return;
    // Sections are reached by stepping from the first: with range.first 3 the loop steps twice. A
    // file with fewer sections ends the output with a message.
    for (std::int32_t k = 1; k < range.first; ++k) {
        section = SectionNext(section);
        if (!section) {
            plat::messageBox(owner, CFormat("Can't find start section number %d", k + 1), kWalkCaption,
                             plat::MB_OK | plat::MB_ICONERROR);
            return;
        }
    }
    for (std::int32_t k = range.first; k <= range.last; ++k) {
        out.Write(WriteCartwheelsSection(*section, k, owner));
        // Leaving before the step keeps a range that ends at the file's last section from being
        // reported as a missing next section.
        if (k == range.last)
            break;
        section = SectionNext(section);
        if (!section) {
            plat::messageBox(owner, CFormat("Can't find next section number %d", k), kWalkCaption,
                             plat::MB_OK | plat::MB_ICONERROR);
            return;
        }
    }
}

void CartwheelsOverFolder(TSonadexMDIClient& client, TextOutputFile& out, const BusyMode& walk)
{
    const plat::WindowHandle owner = client.handle();
    // The place is kept as an index because closing the file makes section pointers unusable.
    const int place = CurrentSectionIndex();
    const std::string folder = client.FileFolder;
    const auto names = SortedFileNames(folder);
    if (!names) {
        plat::messageBox(owner, CFormat("Unable to open directory %s", folder.c_str()), "Error",
                         plat::MB_OK | plat::MB_ICONERROR);
        return;
    }
    if (!walk.CloseFile(client))
        return;
    // Taken once closed: a new file gets its final name as it closes.
    const std::string remembered = g_ClickFilePath;
    // The list goes beside the click files it names.
    auto list = TextOutputFile::Create(PathInFolder(folder, "FileList.txt"), owner, "Cannot open File List file %s");
    if (!list)
        return;
    for (const std::string& name : *names) {
        const std::string lower = LowerCase(name);
        if (!IsWalkedClickFile(lower))
            continue;
        // The name is listed in lower case and before the opening, so a file that then fails to
        // open still appears in the list.
        list->Write(lower + "\n");
        if (!walk.OpenFile(client, PathInFolder(folder, name), false))
            continue;
        int k = 1;
        // The number k starts again at 1 in each file and counts every section, also one that
        // yields no lines.
        for (SectionPoint* section = FirstSection(); section; section = SectionNext(section), ++k) {
            MakeSectionCurrent(section);
            out.Write(WriteCartwheelsSection(*section, k, owner));
        }
        walk.CloseFile(client);
    }
    list->Close(owner);
    if (!walk.OpenFile(client, remembered, false))
        return;
    // The index is looked up afresh in the reopened file; when no section has it, the current
    // section is left alone.
    if (SectionPoint* section = SectionAtIndex(place))
        MakeSectionCurrent(section);
}
