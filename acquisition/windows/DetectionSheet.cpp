/*
 * Builds the pages of the detection sheet in display order and adds them to the property sheet.
 * The analysis pages come from a stored factory, so SetAnalysisPagesFactory() must run before the
 * sheet is constructed. pages_ owns the pages, and sheet_ is given references to them.
 */
#include "acquisition/windows/DetectionSheet.h"

#include "acquisition/windows/ClickLengthPage.h"
#include "acquisition/windows/FirstLevelPage.h"
#include "acquisition/windows/ForwardVetoPage.h"
#include "acquisition/windows/HydrophonePage.h"
#include "acquisition/windows/NoisePage.h"
#include "acquisition/windows/OverloadVetoPage.h"
#include "acquisition/windows/SecondLevelPage.h"
#include "model/OpenFileState.h"

namespace {

AnalysisPagesFactory& Factory()
{
    // Constructed on first use, so it is ready even if the factory is installed during static
    // initialisation.
    static AnalysisPagesFactory factory;
    return factory;
}

} // namespace

void SetAnalysisPagesFactory(AnalysisPagesFactory factory) { Factory() = std::move(factory); }

AnalParmsSheet::AnalParmsSheet(plat::WindowHandle parent) : sheet_("Triggering and Click Detection", parent)
{
    pages_.push_back(std::make_unique<FirstLevelDialog>());
    pages_.push_back(std::make_unique<SecondLevelDialog>());
    pages_.push_back(std::make_unique<HydrophoneDialog>(g_OfflineAnalysisParams));
    pages_.push_back(std::make_unique<VetoDialog>());
    pages_.push_back(std::make_unique<ClickLengthDialog>());
    pages_.push_back(std::make_unique<SeismicDialog>());
    // Calling an empty std::function would throw. Without a factory the noise page has index 6
    // instead of 8.
    if (Factory()) {
        // The lock state is passed by value here, so a later change does not reach pages already
        // made.
        for (auto& page : Factory()(g_DetectionAnalysisParams, g_FileLocked))
            pages_.push_back(std::move(page));
    }
    pages_.push_back(std::make_unique<NoiseDialog>());
    for (auto& page : pages_)
        sheet_.addPage(*page);
}

AnalParmsSheet::~AnalParmsSheet() = default;

int AnalParmsSheet::Execute() { return sheet_.execute(); }
