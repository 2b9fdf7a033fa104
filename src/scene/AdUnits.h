#pragma once

// The ad unit ids the game is composed with. Placeholders: a release build puts the ids of its own
// ads account here.
class AdUnits {
  public:
    static constexpr const char* Rewarded = "ca-app-pub-0000000000000000/1000000001";
    static constexpr const char* AppOpen = "ca-app-pub-0000000000000000/1000000002";

    AdUnits() = delete;
};
