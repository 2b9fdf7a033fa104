#include "services/AdCallbacks.h"

#include "platform/log/Log.h"

using platform::Log;

bool AdCallbacks::Keep(int load, int lastLoad, platform::FullScreenAd* ad, const std::string* error,
                       const Texts& texts) {
    if (load != lastLoad) {
        if (ad) ad->Destroy();
        return false;
    }
    if (error) {
        Log::Error(texts.loadFailed + *error);
        return false;
    }
    Log::Info(texts.loaded + ad->GetResponseInfo());
    return true;
}
