// AnalParmsSheet: the modal property sheet "Triggering and Click Detection"
// with its nine pages in order: first level, second level, hydrophone (on
// the offline AnalysisParams), forward veto, click length, seismic veto,
// the filter and FFT pages on the detection AnalysisParams (read-only while
// the file is locked), and noise. The filter and FFT pages come from a
// factory that their owner installs; without one their places stay empty.
//
// Threads: GUI thread only.
#pragma once
#include "model/SettingsBlocks.h"
#include "platform/ui/PropertySheet.h"

#include <functional>
#include <memory>
#include <vector>

// Makes the filter and FFT pages on an AnalysisParams block.
using AnalysisPagesFactory =
    std::function<std::vector<std::unique_ptr<plat::PropertyPage>>(AnalysisParams& params, bool readOnly)>;
void SetAnalysisPagesFactory(AnalysisPagesFactory factory);

class AnalParmsSheet {
public:
    explicit AnalParmsSheet(plat::WindowHandle parent);
    ~AnalParmsSheet();

    int Execute();
    plat::PropertySheet& Sheet() { return sheet_; }
    plat::PropertyPage& Page(int index) { return *pages_.at(static_cast<std::size_t>(index)); }
    int PageCount() const { return static_cast<int>(pages_.size()); }

private:
    // The pages outlive the sheet that shows them.
    std::vector<std::unique_ptr<plat::PropertyPage>> pages_;
    plat::PropertySheet sheet_;
};
