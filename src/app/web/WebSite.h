#pragma once

// Where the web build finds its things: the driver's page fetches the quiz file into the in-memory
// file system before main() (the game's page streams it in, WebResources); sprites and clips are
// loaded by URL, relative to the page.
struct WebSite {
    static constexpr const char* kResourcesDir = "/assets"; // in memory: Data/quizzes.csv
    static constexpr const char* kAssetBase = "assets/";    // URL prefix of sprites, clips, fonts
    static constexpr const char* kPrefsKey = "quizgame.prefs";
};
