// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files.h"

#include "platform/utf8.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Reads and replaces whole files, accepting only regular ones. A read passes from KindOf through a
// non-blocking open to a second look at the descriptor, and each stage reports its reason through
// the optional kind pointer. A replacement is written in full to a temporary file and only then
// renamed over the target. Failures come back as return values, and errno must be examined before
// another system call changes it.
FileKind KindFromStat(int result, const struct stat& st)
{
    if (result != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? FileKind::Missing : FileKind::Unreachable;
    return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::NotRegular;
}

void Tell(FileKind* kind, FileKind value)
{
    if (kind)
        *kind = value;
}

// mkdir -p for every folder above the last slash of path.
void MakeParents(const std::string& path)
{
    // The search starts at 1 to skip the root slash: /a/b/c makes /a, then /a/b. A failure just
    // ends the loop, and creating the temporary file then fails in ReplaceFile.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
            return;
    }
}

bool WriteAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop moves on by n and tries again with
        // the rest.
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
    struct stat st {};
    const int result = ::stat(path, &st);
    return KindFromStat(result, st);
}

int OpenRegularFile(const char* path, FileKind* kind)
{
    const FileKind before = KindOf(path);
    Tell(kind, before);
    if (before != FileKind::Regular)
        return -1;
    // Without O_NONBLOCK, opening a pipe put there since the check above would wait for a writer.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Tell(kind, errno == ENOENT ? FileKind::Missing : FileKind::Unreachable);
        return -1;
    }
    struct stat st {};
    const int result = ::fstat(fd, &st);
    const FileKind now = KindFromStat(result, st);
    if (now != FileKind::Regular) {
        ::close(fd);
        Tell(kind, now);
        return -1;
    }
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
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // A negative n is tested first, since the cast would turn it into a huge size. Exactly
        // maxBytes bytes still pass; one more fails before it is appended.
        if (n < 0 || out->size() + static_cast<std::size_t>(n) > maxBytes) {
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
        Tell(kind, FileKind::Unreachable);
    }
    return ok;
}

bool ReplaceFile(const char* path, const char* bytes, std::size_t size)
{
    if (!path || !*path || (size > 0 && !bytes))
        return false;
    std::string target(path);
    struct stat existing {};
    const bool exists = ::stat(path, &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return false;
    // A settings file kept elsewhere behind a link stays there, and the link
    // stays a link.
    if (exists) {
        if (char* real = ::realpath(path, nullptr)) {
            target = real;
            std::free(real);
        }
    }
    if (!exists)
        MakeParents(target);

    // The temporary file sits in the target's own folder because rename cannot move a file between
    // file systems.
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    // mkstemp makes the file private; a new settings file gets what the
    // umask gives any new file, an old one keeps its own bits.
    mode_t mode = 0;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, so it is put back at once. With mask 022 a new
        // file gets 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    (void)::fchmod(fd, mode);
    // Flushed before the rename, so the name never points to content that has not reached the
    // disk.
    bool ok = WriteAll(fd, bytes, size) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

std::string TextPathToFolder(const std::string& path)
{
    if (IsValidUtf8(path.data(), path.size()))
        return path;
    // One descriptor per folder asked for; a process asks for its home
    // folder, and tests for a few more.
    static std::map<std::string, int> held;
    // A folder asked for again gets its first descriptor, and so the same path.
    auto it = held.find(path);
    if (it == held.end()) {
        const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return std::string();
        it = held.emplace(path, fd).first;
    }
    return "/proc/self/fd/" + std::to_string(it->second);
}

}  // namespace platform
