// The control ids of the "New File Options" page (template AutoFiles), named
// once for the template and the page.
//
// Threads: constants.
#pragma once

enum AutoFilesControl : int {
    AutoNewFileCheck = 1280,
    HoursField = 1281,
    OneFileOnlyCheck = 1282,
};
