// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File access that never blocks on something that is not a file. A named
// pipe, a device or a socket in place of a settings, list or image file would
// stop the program inside open() or read() for good, so every input is looked
// at before it is opened and refused unless it is a regular file. Paths are
// the bytes the system uses (no text decoding), so a folder name that is not
// valid UTF-8 is reached as it is.

#include <cstddef>
#include <string>

namespace platform {

enum class FileKind {
    Missing,  // nothing at the path (or a folder on the way is missing)
    Regular,  // a regular file (a symbolic link to one counts)
    NotRegular,  // a folder, a named pipe, a device, a socket
    Unreachable,  // the path cannot be looked at (permissions, too long)
    TooLarge  // a regular file past the size its reader takes
};

// What lies at path now.
FileKind KindOf(const char* path);

// Opens path for reading without waiting on it: the path is refused unless it
// is a regular file, and it is opened non-blocking and looked at once more
// through the descriptor, so a pipe swapped in between is refused too. Returns
// a blocking descriptor to close with ::close, or -1; *kind (when not null)
// tells why.
int OpenRegularFile(const char* path, FileKind* kind = nullptr);

// The whole content of a regular file of at most maxBytes bytes into *out.
// False (and *out empty) when the file is missing, not regular, unreadable or
// larger than maxBytes (*kind is then TooLarge, and a file whose size already
// says so is not read at all).
bool ReadRegularFile(const char* path, std::size_t maxBytes, std::string* out, FileKind* kind = nullptr);

// Replaces path with bytes in one step: they are written to a new file beside
// it, flushed and renamed over it, so a full disk or a failing write leaves the
// previous file whole and nothing half-written beside it. Missing folders on
// the way are created. Refused (false) when something other than a regular
// file is at path. An existing file keeps its permission bits. On false,
// errno tells why.
//
// The new file is named after the file replaced (ReplacedPath) plus
// ".saving-" and six letters or digits ("Halvorin.ini.saving-a1B2c3"); only a
// process killed between writing and renaming leaves one behind (see
// RemoveStaleTemporaries).
bool ReplaceFile(const char* path, const char* bytes, std::size_t size);

// The file ReplaceFile writes for path: an existing file's real path (a link
// to a settings file kept elsewhere stays a link), or path itself.
std::string ReplacedPath(const char* path);

// Creates the folders above the last slash of path that are missing.
void MakeParentFolders(const char* path);

// Removes what killed replacements of the file at path left behind: regular
// files of this user beside ReplacedPath(path), named as ReplaceFile names its
// new files, last changed at least minAgeSeconds ago. Nothing else is
// touched. Returns how many were removed.
int RemoveStaleTemporaries(const char* path, long long minAgeSeconds);

// A regular file the user cannot write: the process may not write it, or its
// owner's write permission is off. The owner's bit counts even for root, whom
// the system lets write any file: "chmod a-w" is how a user freezes a file.
// False for anything else (nothing there, a folder, a writable file).
bool IsReadOnlyFile(const char* path);

// A path to the folder at path that is valid UTF-8, for code that can only
// name files by text (Qt turns a path that is not UTF-8 into another one).
// A path that is UTF-8 already is returned as it is; any other is reached
// through a descriptor held open for the rest of the process
// ("/proc/self/fd/N"). Empty when the folder cannot be opened.
std::string TextPathToFolder(const std::string& path);

}  // namespace platform
