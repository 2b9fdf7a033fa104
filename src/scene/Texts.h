#pragma once
#include <string>
#include <string_view>
#include <vector>

// The interface's texts in one language: one table per language (KoreanTexts.cpp,
// EnglishTexts.cpp), chosen from the player's languages. Formats take "{0}" (and "{1}") for what
// the game fills in. The log's texts are not here: they stay as they are in every language.
class Texts {
  public:
    const char* language; // its code: "ko", "en"

    // Title screen
    const char* levelPrefix; // followed by the stage's number
    const char* subtitle;
    const char* allClearNotice;
    const char* noQuizzesNotice; // a quiz file without a quiz
    const char* quizzesFailed;
    const char* wait;
    const char* levelsCaption;
    const char* settingsCaption;
    // The title's notice on the player's progress
    const char* notSavedNotice;
    const char* inUseNotice;
    const char* startedAfreshNotice;
    const char* play;
    const char* noHeartFormat; // {0}: the time to the next heart
    const char* videoForHearts;
    // Game screen, confirm popup
    const char* stageFailed;
    const char* quitMessage;
    const char* allClearMessage;
    const char* ok;
    const char* cancel;
    // Level box, stage clear
    const char* stageWord;
    const char* getReady;
    const char* clearWord;
    // Quiz card
    const char* correctMessage;
    const char* incorrectMessage;
    const char* timesupMessage;
    const char* explanationCaption;
    const char* correctHeading;
    const char* next;
    const char* retry;
    const char* quit;
    const char* dontGiveUp;
    const char* retryMessage;
    const char* videoMessage;
    const char* noVideoMessage;
    const char* stageProgress;
    const char* quizzesLeft;
    const char* watchVideo;
    const char* notQuite;
    const char* haveAnotherGo;
    // Review card
    const char* quizNumberFormat; // {0}: the quiz's number, {1}: how many
    const char* explanation;
    const char* exit;
    // Level list
    const char* levelsTitle;
    const char* levelsHint;
    const char* review;
    // Settings
    const char* settingsTitle;
    const char* sound;
    const char* effects;
    const char* music;
    const char* joinUs;
    const char* rateGame;
    const char* visitCafe;
    const char* instagram;
    const char* facebook;
    const char* homepage;
    // Hearts given by a video
    const char* heartsRefilled;
    const char* heartsEarned;
    // The stand-ins of the ads SDK and the store
    const char* adTag;
    const char* rewardInFormat; // {0}: seconds
    const char* closesInFormat; // {0}: seconds
    const char* sponsoredVideo;
    const char* watchToTheEnd;
    const char* rewardEarned;
    const char* sponsored;
    const char* welcomeBack;
    const char* nextQuizWaiting;
    const char* continueCaption;
    const char* enjoying;
    const char* tapAStar;
    const char* submit;
    const char* notNow;
    // A phone held sideways
    const char* turnUpright;
    // What a screen reader calls the buttons that show a symbol rather than say what they do, and
    // how it words a bare number ("{0}": the number)
    const char* spokenTrue;
    const char* spokenFalse;
    const char* spokenPlay;
    const char* spokenRetry;
    const char* spokenClose;
    const char* spokenPrevious;
    const char* spokenNext;
    const char* spokenEffects;
    const char* spokenMusic;
    const char* spokenHearts;
    const char* spokenQuizNumber;
    const char* spokenStars[5]; // a rating sheet's stars, one to five

    static const Texts& Korean();
    static const Texts& English();
    // The table of a language code ("ko", "ko-KR", "en_US.UTF-8"); null when there is none.
    static const Texts* Find(std::string_view language);
    // The first of the player's languages (most wanted first) that has a table; English when none has.
    static const Texts& Pick(const std::vector<std::string>& languages);
    // The table of the running scene's language (English before one is chosen or without an engine).
    static const Texts& Current();

    // `format` with "{0}" and "{1}" replaced.
    static std::string Fill(std::string_view format, std::string_view first, std::string_view second = {});
};
