// The control ids of the "Select file section" dialog (template NAVIGATE),
// named once for the template and the dialog.
//
// Threads: constants.
#pragma once

enum NavigateControl : int {
    SectionListId = 1232,
    DeleteSectionId = 1213,
    ChangeTimeId = 1214,
    SectionHelpId = 1215,
};
