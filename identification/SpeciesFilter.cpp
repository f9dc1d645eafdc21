#include "identification/SpeciesFilter.h"

#include "acquisition/windows/FilterPage.h"
#include "app/SonadexMDIClient.h"
#include "platform/core/Seams.h"
#include "platform/ui/PropertySheet.h"

bool EditSpeciesFilter(AnalysisParams& filter, std::optional<std::string> text)
{
    const plat::WindowHandle owner = g_MainWindow ? g_MainWindow->handle() : 0;
    FilterDialog page(filter, false);
    if (text)
        page.SetText(std::move(*text));
    plat::PropertySheet sheet("Species Specific Filtering", owner, plat::PropertySheet::ApplyButton::LeftOut);
    sheet.addPage(page);
    return sheet.execute() == plat::IDOK;
}
