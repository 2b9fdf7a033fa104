#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/MainQueue.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdValue.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/log/Log.h"
#include "platform/scene/Ref.h"

// What the owners of full-screen ads (the rewarded-video controller, the app-open ad manager) do
// with the SDK's callbacks. The SDK calls back on its own threads, so every completion and event
// is posted to the main-thread queue and runs there only if its owner is still there then. The
// SDK lives inside the engine, so its callbacks never outlive the queue.
class AdCallbacks {
  public:
    // What the log says about one kind of ad; each text is followed by the detail it names.
    struct Texts {
        const char* loadFailed; // + the error
        const char* loaded;     // + the response info
        const char* paid;       // + "<value> <currency>."
        const char* impression;
        const char* clicked;
        const char* opened;
        const char* closed;
        const char* showFailed; // + the error
    };

    // Runs `action(owner)` on the main thread at the next frame, if the owner is still there then.
    template <class Owner, class F>
    static void PostToMain(platform::MainQueue& queue, platform::Ref<Owner> owner, F action) {
        queue.Post([owner, action = std::move(action)]() mutable {
            if (Owner* o = owner.Get()) action(*o);
        });
    }

    // The completion of the owner's load numbered `load`: hands the ad, or why there is none, to
    // the owner's `onLoaded` on the main thread.
    template <class Ad, class Owner>
    static auto LoadCompletion(platform::MainQueue& queue, platform::Ref<Owner> owner, int load,
                               void (Owner::*onLoaded)(int, std::shared_ptr<Ad>, const std::string*)) {
        return
            [&queue, owner, load, onLoaded](std::shared_ptr<Ad> ad, std::optional<platform::AdError> error) {
                std::optional<std::string> why;
                if (error)
                    why = error->ToString();
                else if (!ad)
                    why = "no ad";
                PostToMain(queue, owner, [load, onLoaded, ad = std::move(ad), why](Owner& o) mutable {
                    (o.*onLoaded)(load, std::move(ad), why ? &*why : nullptr);
                });
            };
    }

    // Whether the ad that load number `load` gave is the one to keep. An ad of an older load than
    // `lastLoad` is destroyed (a newer load is under way: it would be left without an owner), a
    // failure is error-logged, a kept ad is logged with its response.
    static bool Keep(int load, int lastLoad, platform::FullScreenAd* ad, const std::string* error,
                     const Texts& texts);

    // Attaches the owner's handlers to the events of `ad`: each event is logged, and a close or a
    // failure to show also runs the owner's `reload`.
    template <class Owner>
    static void Register(platform::FullScreenAd& ad, platform::MainQueue& queue, platform::Ref<Owner> owner,
                         const Texts& texts, void (Owner::*reload)()) {
        ad.OnAdPaid.Add([&queue, owner, paid = texts.paid](platform::AdValue value) {
            PostToMain(queue, owner, [paid, value](Owner&) {
                platform::Log::Info(paid + std::to_string(value.value) + " " + value.currencyCode + ".");
            });
        });
        for (const auto& entry : {std::pair{&ad.OnAdImpressionRecorded, texts.impression},
                                  std::pair{&ad.OnAdClicked, texts.clicked},
                                  std::pair{&ad.OnAdFullScreenContentOpened, texts.opened}}) {
            entry.first->Add([&queue, owner, text = entry.second] {
                PostToMain(queue, owner, [text](Owner&) { platform::Log::Info(text); });
            });
        }
        ad.OnAdFullScreenContentClosed.Add([&queue, owner, text = texts.closed, reload] {
            PostToMain(queue, owner, [text, reload](Owner& o) {
                platform::Log::Info(text);
                (o.*reload)();
            });
        });
        ad.OnAdFullScreenContentFailed.Add(
            [&queue, owner, text = texts.showFailed, reload](platform::AdError error) {
                PostToMain(queue, owner, [text, reload, error](Owner& o) {
                    platform::Log::Error(text + error.ToString());
                    (o.*reload)();
                });
            });
    }

    AdCallbacks() = delete;
};
