// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files.h"

#include "platform/utf8.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Looks at, reads and replaces files by path, with stat results sorted into a FileKind in one
// place. Reading goes from KindOf through OpenRegularFile to ReadRegularFile, each adding a check
// to the one before. Saving resolves links with ReplacedPath, writes a temporary file beside the
// target and renames it into place; RemoveStaleTemporaries resolves the path the same way and
// recognises leftovers by the same marker and letter count, so the naming must change in both
// together.
FileKind KindFromStat(int result, const struct stat& st)
{
    // Reads errno, so nothing may run between the stat call and this function that could change
    // it.
    if (result != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? FileKind::Missing : FileKind::Unreachable;
    return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::NotRegular;
}

void Tell(FileKind* kind, FileKind value)
{
    if (kind)
        *kind = value;
}

// ReplaceFile's new files: the file's name, this marker and six letters or
// digits from mkstemp. The marker keeps a user's own "Halvorin.ini.backup"
// from ever looking like one of them.
constexpr char TemporaryMarker[] = ".saving-";
// Less one for the terminating null, which leaves 8 characters.
constexpr std::size_t TemporaryMarkerLength = sizeof TemporaryMarker - 1;
constexpr std::size_t TemporaryLetters = 6;

// The length is compared first, so the later positions are within the name. For the base
// "list.txt" a match has 8 + 8 + 6 = 22 characters, as in "list.txt.saving-a1B2c3".
bool IsTemporaryName(const std::string& name, const std::string& base)
{
    if (name.size() != base.size() + TemporaryMarkerLength + TemporaryLetters || name.compare(0, base.size(), base) != 0
        || name.compare(base.size(), TemporaryMarkerLength, TemporaryMarker) != 0)
        return false;
    for (std::size_t i = base.size() + TemporaryMarkerLength; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// A write may take only part of the bytes, so the loop goes on from where it stopped. An
// interrupted call is repeated; a return of zero counts as failure, which keeps the loop from
// spinning.
bool WriteAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileKind KindOf(const char* path)
{
    if (!path || !*path)
        return FileKind::Missing;
    struct stat st { };
    const int result = ::stat(path, &st);
    return KindFromStat(result, st);
}

int OpenRegularFile(const char* path, FileKind* kind)
{
    const FileKind before = KindOf(path);
    Tell(kind, before);
    if (before != FileKind::Regular)
        return -1;
    // Non-blocking, the open of a pipe without a writer returns at once. O_NOCTTY keeps a terminal
    // from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs
    // started later.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Tell(kind, errno == ENOENT ? FileKind::Missing : FileKind::Unreachable);
        return -1;
    }
    struct stat st { };
    const int result = ::fstat(fd, &st);
    const FileKind now = KindFromStat(result, st);
    if (now != FileKind::Regular) {
        ::close(fd);
        Tell(kind, now);
        return -1;
    }
    // The flag was needed only for the open; callers get a descriptor with ordinary blocking
    // reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool ReadRegularFile(const char* path, std::size_t maxBytes, std::string* out, FileKind* kind)
{
    if (!out)
        return false;
    out->clear();
    const int fd = OpenRegularFile(path, kind);
    if (fd < 0)
        return false;
    struct stat st { };
    if (::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        Tell(kind, FileKind::TooLarge);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    FileKind failure = FileKind::Unreachable;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Checked before appending, so *out never exceeds maxBytes. A file of exactly maxBytes
        // passes: the last read returns 0 and adds nothing.
        if (n < 0 || out->size() + static_cast<std::size_t>(n) > maxBytes) {
            if (n > 0)
                failure = FileKind::TooLarge;  // it grew while being read
            ok = false;
            break;
        }
        if (n == 0)
            break;
        out->append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) {
        out->clear();
        Tell(kind, failure);
    }
    return ok;
}

std::string ReplacedPath(const char* path)
{
    std::string target(path ? path : "");
    struct stat st { };
    if (!target.empty() && ::stat(path, &st) == 0) {
        // realpath allocates its result, hence the free. If it fails, the path as given is used.
        if (char* real = ::realpath(path, nullptr)) {
            target = real;
            std::free(real);
        }
    }
    return target;
}

void MakeParentFolders(const char* path)
{
    const std::string p(path ? path : "");
    // The search starts at 1 to skip a leading slash. "/a/b/c.ini" makes "/a" and then "/a/b"; the
    // part after the last slash is never created.
    for (std::size_t slash = p.find('/', 1); slash != std::string::npos; slash = p.find('/', slash + 1)) {
        const std::string folder = p.substr(0, slash);
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
            return;
    }
}

int RemoveStaleTemporaries(const char* path, long long minAgeSeconds)
{
    const std::string target = ReplacedPath(path);
    const std::size_t slash = target.rfind('/');
    // The slash stays on the folder, so a file directly under the root gives "/" and not an empty
    // name.
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.empty())
        return 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    const long long now = static_cast<long long>(std::time(nullptr));
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name(entry->d_name);
        if (!IsTemporaryName(name, base))
            continue;
        const std::string file = (slash == std::string::npos ? std::string() : folder) + name;
        struct stat st { };
        // A link is never followed: only the files this user's saves made go.
        if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        // A fresh file may belong to a save still running in another process. With a minimum age
        // of 3600, one changed ten minutes ago stays.
        if (now - static_cast<long long>(st.st_mtime) < minAgeSeconds)
            continue;
        if (::unlink(file.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool IsReadOnlyFile(const char* path)
{
    struct stat st { };
    if (!path || !*path || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return (st.st_mode & S_IWUSR) == 0 || ::access(path, W_OK) != 0;
}

bool ReplaceFile(const char* path, const char* bytes, std::size_t size)
{
    // Null bytes are accepted with size 0, which writes an empty file.
    if (!path || !*path || (size > 0 && !bytes))
        return false;
    struct stat existing { };
    const bool exists = ::stat(path, &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        // Set by hand, because the stat succeeded and left no error for the caller.
        errno = EISDIR;
        return false;
    }
    // A settings file kept elsewhere behind a link stays there, and the link
    // stays a link.
    const std::string target = ReplacedPath(path);
    if (!exists)
        MakeParentFolders(target.c_str());

    std::string temporary = target + TemporaryMarker + std::string(TemporaryLetters, 'X');
    // The file is made beside the target because rename works only within one file system. mkstemp
    // writes the chosen letters over the X's, so afterwards the string holds the real name.
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    // mkstemp makes the file private; a new settings file gets what the
    // umask gives any new file, an old one keeps its own bits.
    mode_t mode = 0;
    if (exists) {
        // Drops the file type and keeps the permission and special bits: 0100640 becomes 0640.
        mode = existing.st_mode & 07777;
    } else {
        // The umask can be read only by setting it, so it is put back at once. A umask of 022
        // gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    (void)::fchmod(fd, mode);
    // Flushed before the rename; otherwise a crash could leave the new name on a file whose data
    // never reached the disk.
    bool ok = WriteAll(fd, bytes, size) && ::fsync(fd) == 0;
    // Kept aside because the close and unlink below may overwrite errno.
    int failure = ok ? 0 : errno;
    // Some file systems report a failed write only at close, so an error here also stops the
    // rename.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        errno = failure;
    }
    return ok;
}

std::string TextPathToFolder(const std::string& path)
{
    if (IsValidUtf8(path.data(), path.size()))
        return path;
    // One descriptor per folder asked for; a process asks for its home
    // folder, and tests for a few more.
    static std::map<std::string, int> held;
    auto it = held.find(path);
    if (it == held.end()) {
        // O_PATH gives a bare reference to the folder, with no need for read permission on it. A
        // failed open is not remembered, so a later call tries again.
        const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return std::string();
        it = held.emplace(path, fd).first;
    }
    return "/proc/self/fd/" + std::to_string(it->second);
}

}  // namespace platform
