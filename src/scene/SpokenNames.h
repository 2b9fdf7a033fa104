#pragma once

// What a screen reader calls the buttons that show a symbol rather than say what they do, and
// how it words a bare number.
struct SpokenNames {
    static constexpr const char* True = "True";
    static constexpr const char* False = "False";
    static constexpr const char* Play = "Play";
    static constexpr const char* Retry = "Retry for one heart";
    static constexpr const char* Close = "Close";
    static constexpr const char* Previous = "Previous";
    static constexpr const char* Next = "Next";
    static constexpr const char* Effects = "Effects";
    static constexpr const char* Music = "Music";
    static constexpr const char* Stars[5] = {"1 star", "2 stars", "3 stars", "4 stars", "5 stars"};
    static constexpr const char* Hearts = "Hearts: {0}";
    static constexpr const char* QuizNumber = "Quiz {0}";
};
