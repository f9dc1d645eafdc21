// RunParams: the one page, "Auto Id", of the sheet "Offline Click Train
// Identification" (command 81) over OfflineIdParams (block 0x80): how a
// click is scored against an event's reference spectrum and bearing, when
// it joins the train and when it is an echo.
//
// Numbers are read as decimal text in the C locale, and text that holds no
// number (letters, "nan", "inf", hexadecimal) reads as 0, which every range
// accepts; a field the operator did not touch keeps its stored value. The
// fields are checked in a fixed order and the first one out of range is
// named in a box "Parameter out of range"; nothing is stored then. When all
// are good the block takes them at once; confirming the sheet also saves
// the block to the defaults file and rewrites it in every section of the
// open click file that holds it.
//
// Threads: GUI thread only.
#pragma once
#include "acquisition/windows/DetectionSheetPage.h"
#include "model/SettingsBlocks.h"
#include "resources/OfflineIdControls.h"

// The page's texts and radio states for a block.
PageInput ShowOfflineId(const OfflineIdParams& params);
// Checks the fields in order; on success the block takes them.
PageResult ReadOfflineId(const PageInput& input, OfflineIdParams& params);

class RunParams : public DetectionSheetPage {
public:
    RunParams();
    void help() override {}

protected:
    PageInput Show() const override { return ShowOfflineId(g_OfflineIdParams); }
    PageResult Store(const PageInput& input) override { return ReadOfflineId(input, g_OfflineIdParams); }
    std::uint32_t SaveMask() const override { return BitOfflineIdParams; }
    // The block into every section of the open click file that holds it.
    void Saved() override;
};

// Command 81: the sheet, unless the program is busy (then nothing, no message).
void CmOfflineParameters(plat::WindowHandle owner);
