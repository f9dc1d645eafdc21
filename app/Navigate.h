// The section list "NAVIGATE" of the open click file: one line per
// section; the chosen one becomes the current section. From the list a
// section's start time can be changed and a section deleted from the file.
// Also the MDI client's "&Sections..." command and the switch to a section
// by number that other windows use.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/NavigateControls.h"

#include <cstdint>
#include <string>
#include <vector>

class SectionPoint;

class Navigate : public plat::Dialog {
public:
    explicit Navigate(plat::WindowHandle parent);

    void setupWindow() override;
    // OK only with a selected line; then its section becomes current.
    bool canClose() override;

    // A double-click on a line: select it and close with OK.
    void LbnDblClkSection();
    void CmDelete();
    void CmChangeTime();
    void CmHelp();
    // Takes the section out of the file; false (after telling the user) when
    // the file could not be changed, and then nothing was.
    bool RemoveSectionFromFile(SectionPoint* section);

    // A section was deleted from the file while the dialog was open.
    bool FileChanged() const { return fileChanged_; }

private:
    SectionPoint* SelectedSection() const;
    void ShowLines();
    void SelectCurrent();

    std::vector<std::string> lines_;   // the list box's lines, one per section in list order
    bool fileChanged_ = false;
};

// Runs the section list modally over the parent; its result. (The function
// hides the class name: the dialog itself is `class Navigate`.)
int Navigate(plat::WindowHandle parent);

// "&Sections...": the section list; afterwards the display follows a
// changed current section or a changed file.
void CmSections(plat::WindowHandle client);

// What follows the section list: a new current section starts at the
// display's beginning; with a new current section or a changed file the
// clicks in memory are dropped and the display reads its section again.
void FollowSectionList(const SectionPoint* before, bool fileChanged);

// Makes the section with that number current, loading its clicks; false
// when the file has no such section.
bool GoToSection(std::uint32_t number);
