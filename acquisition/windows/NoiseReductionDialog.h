// Method: the modal dialog "Noise reduction" (template "Method"): Off/On
// for the noise-reducing method of triggering, whale identification,
// bearing calculations and click playback. OK stores the switches and
// saves block 0x20; Cancel changes nothing.
//
// Threads: GUI thread only.
#pragma once
#include "model/PageValidation.h"
#include "platform/ui/Dialog.h"

class Method : public plat::Dialog {
public:
    explicit Method(plat::WindowHandle parent);
    void setupWindow() override;
    bool canClose() override;
    void CmHelp();

private:
    PageInput shown_;
};
