// The control ids of the "File Options" page (template FileOptions), named once
// for the template and the page.
//
// Threads: constants.
#pragma once

enum FileOptionsControl : int {
    InitialsField = 1230,
    FolderField = 1231,
    TimeInNameCheck = 1234,
    NoGroupingCheck = 1235,
};
