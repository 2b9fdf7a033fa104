#pragma once
#include <string>

// One quiz of the quiz file.
struct Quiz {
    int type = 0;            // 1 O/X, 2 three choices
    std::string description; // explanation of the answer
    std::string question;
    int answer = 0; // 1-based position of the correct button
    std::string e01;
    std::string e02;
    std::string e03;
};
