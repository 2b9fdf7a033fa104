#include "hearts/HeartClock.h"

#include "data/Informations.h"
#include "hearts/ChargeTimeText.h"
#include "hearts/Heart.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/ViewObject.h"

using platform::Engine;
using platform::UtcTime;

namespace {
constexpr std::chrono::microseconds kChargeDuration{static_cast<long long>(Heart::chargeDuration * 1e6)};

} // namespace

HeartClock& HeartClock::Find() {
    auto& scene = Engine::Current().GetScene();
    if (HeartClock* found = scene.FindFirstShown<HeartClock>()) return *found;
    auto host = platform::ViewObject::Create("Heart Clock");
    HeartClock& clock = host->AddComponent<HeartClock>();
    // Attaching it runs its creation step, which reads the stored time.
    scene.AddRoot(std::move(host));
    return clock;
}

void HeartClock::Awake() {
    Anchor(Engine::Current().UtcNow());
    Load();
    appStateSubscription = Engine::Current().AppState().Subscribe(
        [self = platform::Ref<HeartClock>(this)](platform::AppStateNotifier::State state) {
            HeartClock* clock = self.Get();
            if (!clock || state != platform::AppStateNotifier::State::Foreground) return;
            const UtcTime wall = Engine::Current().UtcNow();
            if (wall > clock->Now()) clock->Anchor(wall);
        });
}

void HeartClock::OnDestroy() {
    if (appStateSubscription != 0) Engine::Current().AppState().Unsubscribe(appStateSubscription);
    appStateSubscription = 0;
}

void HeartClock::Anchor(UtcTime wall) {
    anchorWall = wall;
    anchorMonotonic = Engine::Current().MonotonicNow();
}

UtcTime HeartClock::Now() const {
    return anchorWall + (Engine::Current().MonotonicNow() - anchorMonotonic);
}

void HeartClock::Load() {
    Engine& engine = Engine::Current();
    const std::string stored = engine.Prefs().GetString(Heart::LastChargeTimeKey, "");
    const auto parsed = stored.empty() ? std::nullopt : ChargeTimeText::Parse(stored);
    if (!stored.empty() && !parsed)
        // An unreadable time must neither stop the recharge nor pay out a flood of hearts.
        platform::Log::Error("Heart: unreadable " + std::string(Heart::LastChargeTimeKey) + " \"" + stored +
                             "\", the recharge time starts again from now");
    if (!parsed) {
        lastChargeTime = Now();
        Save();
        return;
    }
    lastChargeTime = parsed->time;
    if (!parsed->utc) {
        // Written as local wall-clock time: read it in the zone the device is in now.
        const auto offset = std::chrono::round<std::chrono::seconds>(engine.Now() - engine.UtcNow());
        lastChargeTime -= offset;
        Save();
    }
    NotAhead(Now());
}

void HeartClock::Save() {
    auto& prefs = Engine::Current().Prefs();
    prefs.SetString(Heart::LastChargeTimeKey, ChargeTimeText::Format(lastChargeTime));
    prefs.Flush();
}

void HeartClock::NotAhead(UtcTime now) {
    if (lastChargeTime <= now) return;
    if (!aheadLogged) {
        aheadLogged = true;
        platform::Log::Error("Heart: the stored recharge time " + ChargeTimeText::Format(lastChargeTime) +
                             " lies ahead of the clock, the recharge counts from now");
    }
    lastChargeTime = now;
    Save();
}

void HeartClock::Charge() {
    if (Informations::HeartAmount() > Heart::maxHearts - 1) return;
    UtcTime now = Now();
    NotAhead(now);
    while (now - lastChargeTime >= kChargeDuration) {
        if (Informations::HeartAmount() >= Heart::maxHearts) break;
        Informations::SetHeartAmount(Informations::HeartAmount() + 1);
        lastChargeTime += kChargeDuration;
        now = Now();
        Save();
    }
}

void HeartClock::RestartFromNow() {
    const UtcTime now = Now();
    if (now > lastChargeTime) lastChargeTime = now;
    Save();
}

std::chrono::microseconds HeartClock::Remaining() const {
    const auto left = lastChargeTime + kChargeDuration - Now();
    if (left < std::chrono::microseconds::zero()) return std::chrono::microseconds::zero();
    return left > kChargeDuration ? kChargeDuration : left;
}
