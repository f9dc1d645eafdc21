// A stand-in for the bulk sound-file analysis form: a window that registers
// itself with the main window (MainMsgBulkAnalysis code 6), sends it its
// requests and keeps every code 5 it gets back, with its lParam.
#pragma once
#include "AppTestSupport.h"

#include "app/ExternalControl.h"
#include "app/MainMessages.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "platform/core/MessageCore.h"

#include <string>
#include <vector>

class BulkFormStandIn : public plat::MessageWindow {
public:
    explicit BulkFormStandIn(TSonadexMDIClient& client) : client_(client)
    {
        create("Bulk Sound File Analysis");
        plat::sendMessage(client_.handle(), MainMsgBulkAnalysis, BulkRegister, static_cast<plat::LParam>(handle()));
    }
    ~BulkFormStandIn() override
    {
        destroy();
        g_BulkFormWindow = 0;
    }

    plat::LResult handleMessage(std::uint32_t id, plat::WParam code, plat::LParam result) override
    {
        if (id == MainMsgBulkAnalysis && code == BulkFileFinished)
            finished.push_back(result);
        return 0;
    }

    plat::LResult Send(plat::WParam code, plat::LParam argument = 0)
    {
        return plat::sendMessage(client_.handle(), MainMsgBulkAnalysis, code, argument);
    }
    plat::LResult Analyse(plat::WParam code, const std::string& path)
    {
        return Send(code, reinterpret_cast<plat::LParam>(path.c_str()));
    }
    // A code 5 has come and the program is idle again.
    bool Finished(const TSonadexApp& app) const { return !finished.empty() && !g_DetectionThread && app.GetMode() == 1; }

    // The lParam of every code 5, in order: 0 saved, 1 skipped.
    std::vector<plat::LParam> finished;

private:
    TSonadexMDIClient& client_;
};
