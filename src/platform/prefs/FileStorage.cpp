#include "platform/prefs/FileStorage.h"

#include "platform/prefs/PrefsDocument.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// What a path holds when it is not a regular file, in the words of a message.
std::string NotAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a preferences file";
    if (S_ISFIFO(mode)) return "is a named pipe (FIFO), not a preferences file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a preferences file";
    if (S_ISSOCK(mode)) return "is a socket, not a preferences file";
    return "is not a regular file";
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Renames `from` to `to` only while `to` does not exist (errno EEXIST otherwise).
int RenameNoReplace(const char* from, const char* to) {
#if defined(RENAME_NOREPLACE) && !defined(__EMSCRIPTEN__)
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
    // A hard link never replaces either; some file systems have none.
    if (::link(from, to) == 0) return ::unlink(from);
    if (errno == EEXIST) return -1;
    struct stat st {};
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

// Whether a process of that id runs now (one of another user counts).
bool ProcessAlive(long pid) {
    if (pid <= 0 || pid > INT_MAX || pid == ::getpid()) return false; // our id: a process before us
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

FileStorage::FileStorage(std::string folder, Now now) : folder_(std::move(folder)), now_(std::move(now)) {
    if (!now_) now_ = [] { return std::chrono::system_clock::now(); };
}

FileStorage::~FileStorage() {
    for (const auto& [key, fd] : locks_)
        ::close(fd); // closing releases the lock
}

std::string FileStorage::Describe(const std::string& key) const {
    return (fs::path(folder_) / key).string();
}

std::string FileStorage::Target(const std::string& key) const {
    fs::path p = fs::path(folder_) / key;
    // As many links as the system itself follows; a longer chain fails where it is used.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::string to(PATH_MAX, '\0');
        const ssize_t n = ::readlink(p.c_str(), to.data(), to.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= to.size()) break;
        to.resize(static_cast<std::size_t>(n));
        const fs::path next(to);
        p = (next.is_absolute() ? next : FolderOf(p) / next).lexically_normal();
    }
    return p.string();
}

bool FileStorage::Claim(const std::string& key, std::string& why) {
    if (locks_.count(key)) return true;
    const std::string target = Target(key);
    struct stat st {};
    // What is not a file (or cannot be looked at) has nothing to own: reading it says so, and
    // nothing is made beside it.
    if (::stat(target.c_str(), &st) == 0 ? !S_ISREG(st.st_mode) : errno != ENOENT) return true;
    std::error_code ec;
    fs::create_directories(FolderOf(target), ec);
    const std::string lockPath = target + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    // Without a lock file (a read-only folder) nobody can write here; the writes will say so.
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        if (!held) return true; // a file system without locks: as before there were any
        why = "is in use by another copy of the game (" + lockPath + " is locked)";
        return false;
    }
    locks_.emplace(key, fd);
    RemoveStaleTemps(target);
    return true;
}

void FileStorage::RemoveStaleTemps(const std::string& target) const {
    const fs::path file(target);
    const std::string prefix = file.filename().string() + ".tmp-";
    const auto now = fs::file_time_type::clock::now();
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code sec;
        if (!it->is_regular_file(sec) || it->is_symlink(sec)) continue;
        // "<file>.tmp-<pid>-XXXXXX"; older versions wrote "<file>.tmp-XXXXXX", without the id.
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        long pid = 0;
        const bool hasPid = dash != std::string::npos && dash > 0 && dash < 10 &&
                            rest.find_first_not_of("0123456789") == dash;
        if (hasPid) pid = std::stol(rest.substr(0, dash));
        const auto written = fs::last_write_time(it->path(), sec);
        const bool old = !sec && now - written > kStaleTemp;
        if (old || (hasPid && !ProcessAlive(pid))) fs::remove(it->path(), sec);
    }
}

DocumentStorage::ReadResult FileStorage::Read(const std::string& key, std::uintmax_t limit) {
    ReadResult result;
    const std::string target = Target(key);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result; // nothing there yet
        result.status = Status::Failed;
        result.error = "cannot be inspected (" + ErrnoText() + ")";
        return result;
    }
    result.status = Status::Failed;
    // Checked before opening: opening a device may do things; a pipe is never waited on.
    if (!S_ISREG(st.st_mode)) {
        result.error = NotAFile(st.st_mode);
        return result;
    }
    const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.error = "cannot be opened (" + ErrnoText() + ")";
        return result;
    }
    // It may have been swapped since the look above.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = NotAFile(st.st_mode);
        ::close(fd);
        return result;
    }
    const std::uintmax_t size = static_cast<std::uintmax_t>(st.st_size);
    const std::uintmax_t want = (size > limit ? limit : size) + 1;
    std::string text(static_cast<std::size_t>(want), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = "cannot be read (" + ErrnoText() + ")";
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    result.status = Status::Found;
    result.size = got > size ? got : size;
    result.text = std::move(text);
    return result;
}

std::string FileStorage::Write(const std::string& key, const std::string& text) {
    const std::string target = Target(key);
    const fs::path folder = FolderOf(target);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create " + folder.string() + " (" + ec.message() + ")";

    std::string temp = target + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return "cannot create a temp file (" + ErrnoText() + ")";
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    std::string failure = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = ErrnoText();
    }
    struct stat st {};
    // A folder or a pipe that took the file's place is not replaced.
    if (ok && ::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        ok = false;
        failure = "its place " + NotAFile(st.st_mode);
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = ErrnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failure;
    }
    // The rename itself lasts only once the folder is on disk.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return "";
}

std::string FileStorage::SetAside(const std::string& key, std::string& error) {
    const std::string target = Target(key);
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        error = ErrnoText();
        return "";
    }
    if (!S_ISREG(st.st_mode)) {
        error = "it " + NotAFile(st.st_mode);
        return "";
    }
    const auto now = now_();
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = PrefsDocument::AsideName(target, now, n);
        if (RenameNoReplace(target.c_str(), aside.c_str()) == 0) return aside;
        if (errno != EEXIST) {
            error = ErrnoText();
            return "";
        }
    }
    error = "every name for it is taken";
    return "";
}

} // namespace platform
