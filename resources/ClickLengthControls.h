// The control ids of the "Click Length" page (template ClickLength), named once
// for the template and the page.
//
// Threads: constants.
#pragma once

enum ClickLengthControl : int {
    IdcPresample = 1084,
    IdcPostsample = 1085,
    IdcMaxLength = 1088,
};
