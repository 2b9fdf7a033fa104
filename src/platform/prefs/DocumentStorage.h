#pragma once
#include <cstdint>
#include <string>

namespace platform {

// A place that keeps texts under names and replaces each one whole: a folder of files on the
// desktop (FileStorage), the browser's localStorage on the web (LocalStorage). Every call may fail
// (disk full, read-only folder, storage disabled or full, private browsing); failures come back as
// text. A storage never removes a document: an unreadable one is set aside under a new name.
class DocumentStorage {
  public:
    enum class Status {
        Found,  // `text` holds the document
        Absent, // nothing there yet: a first start
        Failed  // something is there that cannot be read as a document (`error` says what)
    };
    struct ReadResult {
        Status status = Status::Absent;
        std::string text;        // when Found: at most the limit asked for, plus one byte
        std::uintmax_t size = 0; // when Found: the whole document's size
        std::string error;       // when Failed
    };

    virtual ~DocumentStorage() = default;

    // Makes this copy of the game the one that writes `key`, for as long as the storage lives.
    // False, with the reason in `why`, when another copy already does: the document can still be
    // read but must not be written. A storage that cannot tell says true.
    virtual bool Claim(const std::string& key, std::string& why) = 0;
    // Reads the document; a longer one than `limit` bytes is read only to just past the limit.
    virtual ReadResult Read(const std::string& key, std::uintmax_t limit) = 0;
    // Replaces the document whole. Empty on success, else what went wrong.
    virtual std::string Write(const std::string& key, const std::string& text) = 0;
    // Moves the document under `key` to a new name that overwrites nothing and returns that name;
    // empty, with the reason in `error`, when it stays where it is.
    virtual std::string SetAside(const std::string& key, std::string& error) = 0;
    // The document as messages name it: its path, its storage key.
    virtual std::string Describe(const std::string& key) const = 0;
};

} // namespace platform
