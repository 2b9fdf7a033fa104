#pragma once
#include <fstream>
#include <sstream>
#include <string>

// Files the tests read whole: Unicode's conformance files, fixtures. Empty when there is none.
struct TestFiles {
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};
