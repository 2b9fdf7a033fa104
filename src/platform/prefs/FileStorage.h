#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "platform/prefs/DocumentStorage.h"

namespace platform {

// Documents as files in one folder, a key being a file name. A symbolic link is followed: the file
// it leads to is read and replaced, and the link stays.
//
// Claim takes an advisory lock (flock) on "<file>.lock" beside the file, held until the storage is
// destroyed, so one copy of the game writes the file at a time; the owner then removes the temp
// files that writes cut short left behind: those of a process that is gone, or older than
// kStaleTemp. Every write replaces the file atomically (a temp file "<file>.tmp-<pid>-XXXXXX"
// beside it, fsync, rename, fsync of the folder), so a kill at any instant leaves either the old
// or the new file. Only a regular file is opened (without blocking: a named pipe is never waited
// on), replaced or set aside; a folder, a pipe or a device is reported and left alone. A file is
// set aside by renaming it to "<file>.corrupt-YYYY-MM-DDTHH-MM-SSZ" (universal time), with "-2",
// "-3", ... when that name is taken: nothing is ever overwritten or deleted.
class FileStorage : public DocumentStorage {
  public:
    using Now = std::function<std::chrono::system_clock::time_point()>;
    static constexpr std::chrono::minutes kStaleTemp{10};

    // `now` names the set-aside files; the system clock when empty.
    explicit FileStorage(std::string folder, Now now = {});
    ~FileStorage() override;
    FileStorage(const FileStorage&) = delete;
    FileStorage& operator=(const FileStorage&) = delete;

    bool Claim(const std::string& key, std::string& why) override;
    ReadResult Read(const std::string& key, std::uintmax_t limit) override;
    std::string Write(const std::string& key, const std::string& text) override;
    std::string SetAside(const std::string& key, std::string& error) override;
    std::string Describe(const std::string& key) const override;

    // The file that `key` stands for once symbolic links are followed (it may not exist yet).
    std::string Target(const std::string& key) const;

  private:
    void RemoveStaleTemps(const std::string& target) const;

    std::string folder_;
    Now now_;
    std::map<std::string, int> locks_; // key -> the open, locked lock file
};

} // namespace platform
