#pragma once
#include <string>

namespace platform {

// A place that keeps texts under keys and writes each one whole (the browser's localStorage).
// Every call may fail (storage full, disabled, private browsing); failures come back as text.
class DocumentStorage {
  public:
    enum class Status { Found, Absent, Failed };
    struct ReadResult {
        Status status = Status::Absent;
        std::string text;  // when Found
        std::string error; // when Failed
    };

    virtual ~DocumentStorage() = default;
    virtual ReadResult Read(const std::string& key) = 0;
    // Empty on success, else what went wrong.
    virtual std::string Write(const std::string& key, const std::string& text) = 0;
    virtual std::string Remove(const std::string& key) = 0;
};

} // namespace platform
