#pragma once
#include <chrono>

#include "platform/scene/Component.h"
#include "platform/system/WallClock.h"

// The one recharge clock of the hearts, shared by every heart display: the moment from which the
// next heart counts, in universal time (so neither daylight saving nor a trip moves it), kept in
// the preferences under Heart::LastChargeTimeKey. It only moves forward: by one charge duration per
// heart earned, or to now when a spend leaves a full count. A stored time ahead of the clock (the
// device's clock was set back, the file edited) counts as now.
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

  protected:
    void Awake() override;

  private:
    void Load();
    void Save();
    // A time ahead of the clock becomes now (logged once).
    void NotAhead(platform::UtcTime now);

    platform::UtcTime lastChargeTime{};
    bool aheadLogged = false;
};
