/*
 * Owns the one DDE instance and answers its transactions. DdeLinkInstance gives null until InitDde
 * has succeeded, and again after EndDde. The callback sorts by kind and then by name, taking file
 * information from MakeFileInfoData and handing GPRMC replies to OnGprmcData.
 */
#include "app/DdeLinks.h"

#include "app/QuorvexPokes.h"
#include "platform/core/Seams.h"
#include "platform/dde/DdeInstance.h"

#include <memory>

namespace {

std::unique_ptr<plat::DdeInstance> g_DdeInstance;

} // namespace

bool InitDde()
{
    // A repeated call keeps the instance, and with it the conversations already open.
    if (g_DdeInstance)
        return true;
    g_DdeInstance = plat::DdeInstance::create(DdeCallback);
    if (!g_DdeInstance) {
        plat::messageBox(0, "Could not initilaise DDE - Call Kerv", " Very Odd Error", plat::MB_OK);
        return false;
    }
    // Another copy of the program may hold the name; this one then offers none.
    g_DdeInstance->registerService("Velmora");
    return true;
}

void EndDde()
{
    // Conversations are ended first, while the instance they run on still exists.
    EndMonitorConversations();
    EndNmeaLink();
    g_DdeInstance.reset();
}

plat::DdeInstance* DdeLinkInstance()
{
    return g_DdeInstance.get();
}

plat::DdeAnswer DdeCallback(const plat::DdeTransaction& transaction)
{
    switch (transaction.kind) {
    case plat::DdeKind::Connect:
        return {plat::sameDdeName(transaction.topic, "System"), {}};
    case plat::DdeKind::Request:
        if (plat::sameDdeName(transaction.item, "FileInfo"))
            return {true, MakeFileInfoData()};
        return {};
    case plat::DdeKind::Complete:
        if (plat::sameDdeName(transaction.item, "GPRMC"))
            OnGprmcData(transaction.data);
        return {};
    default:
        return {};
    }
}
