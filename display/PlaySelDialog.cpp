/*
 * Shows a PlaySelection as check boxes and writes it back once canClose accepts it. The dialog
 * works on the caller's object by reference, so that object must outlive it.
 */
#include "display/PlaySelDialog.h"

#include "resources/PlaybackTemplates.h"

PlaySel::PlaySel(plat::WindowHandle parent, PlaySelection& selection)
    : plat::Dialog(res::PlaySelTemplate(), parent), selection_(selection)
{
}

void PlaySel::setupWindow()
{
    setCheck(kAllWhales, selection_.playAllWhales != 0);
    setCheck(kEchoes, selection_.playEchoes != 0);
    for (int k = 0; k < kShownWhales; ++k)
        setCheck(kWhale1 + k, selection_.eventTypes[k] != 0);
}

bool PlaySel::canClose()
{
    std::int32_t whales[24];
    // Gathered in a local array first, so that a refusal leaves the selection untouched. Indices
    // 12 to 23 have no box and keep their stored flag; one of them alone is enough to pass the
    // test below.
    for (int k = 0; k < 24; ++k)
        whales[k] = k < kShownWhales ? (check(kWhale1 + k) == 1) : selection_.eventTypes[k];
    int chosen = check(kAllWhales) == 1 ? 1 : 0;
    for (const std::int32_t whale : whales)
        chosen += whale != 0;
    if (chosen == 0) {
        plat::messageBox(handle(), "You must select at least one whale to play back", "Play back selection error",
                         plat::MB_OK | plat::MB_ICONSTOP);
        return false;
    }
    selection_.playAllWhales = check(kAllWhales) == 1;
    selection_.playEchoes = check(kEchoes) == 1;
    for (int k = 0; k < 24; ++k)
        selection_.eventTypes[k] = whales[k];
    return true;
}

bool RunPlaySelDialog(plat::WindowHandle parent, PlaySelection& selection)
{
    PlaySel dialog(parent, selection);
    return dialog.execute() == plat::IDOK;
}
