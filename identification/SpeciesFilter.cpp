/*
 * Runs the filter page as a modal sheet directly on the caller's block, so the result tells only
 * how the sheet closed and not whether the block was changed.
 */
#include "identification/SpeciesFilter.h"

#include "acquisition/windows/FilterPage.h"
#include "platform/core/Seams.h"
#include "platform/ui/PropertySheet.h"
#include "session/ProgramShell.h"

bool EditSpeciesFilter(AnalysisParams& filter, std::optional<std::string> text)
{
    const plat::WindowHandle owner = programShell().MainWindow();
    FilterDialog page(filter, false);
    if (text)
        page.SetText(std::move(*text));
    plat::PropertySheet sheet("Species Specific Filtering", owner, plat::PropertySheet::ApplyButton::LeftOut);
    sheet.addPage(page);
    return sheet.execute() == plat::IDOK;
}
