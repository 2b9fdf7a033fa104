#pragma once
#include <chrono>

#include "platform/scene/Component.h"
#include "platform/system/WallClock.h"

// The one recharge clock of the hearts, shared by every heart display: the moment from which the
// next heart counts, in universal time (so neither daylight saving nor a trip moves it), kept in
// the preferences under Heart::LastChargeTimeKey. It only moves forward: by one charge duration per
// heart earned, or to now when a spend leaves a full count.
//
// The wall clock is read when the clock is created, as a new run starts: the time since the
// stored moment is what the last run left to earn, and a stored time ahead of the clock (the
// device's clock was set back, the file edited) counts as now. From then on "now" runs on the
// monotonic clock, so setting the device's clock back and forth during a run neither pays out
// hearts nor loses the running wait. A return from the background reads the wall clock again, as
// a new run would (a phone's monotonic clock may have stood still while it slept), and only ever
// moves "now" forward.
class HeartClock : public platform::Component {
  public:
    // The clock of the running game: the first shown one, else a new one on its own root object.
    static HeartClock& Find();

    // Adds the hearts the time since the last charge has earned, below the full count.
    void Charge();
    // Starts the wait for the next heart from now (a spend from full).
    void RestartFromNow();
    // Until the next heart is due (not below zero).
    std::chrono::microseconds Remaining() const;
    platform::UtcTime LastChargeTime() const { return lastChargeTime; }
    // The recharge's own "now" (see above).
    platform::UtcTime Now() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // From here on, "now" counts from `wall`.
    void Anchor(platform::UtcTime wall);
    void Load();
    void Save();
    // A time ahead of the clock becomes now (logged once).
    void NotAhead(platform::UtcTime now);

    platform::UtcTime lastChargeTime{};
    platform::UtcTime anchorWall{};
    std::chrono::microseconds anchorMonotonic{};
    int appStateSubscription = 0;
    bool aheadLogged = false;
};
