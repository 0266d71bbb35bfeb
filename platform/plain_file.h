#pragma once
// Opening a file that the game reads by name. Only a plain file of bounded
// size is opened: a named pipe of that name would block open() or read() for
// ever, a device could feed bytes without end, a directory has no content.
// The open itself does not block (O_NONBLOCK, then fstat on what was opened),
// so a pipe put in place between a check and the open cannot stall the game
// either. Everything else counts as a missing file for the caller, with the
// reason at hand for its one line on standard error.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

enum class FileProblem {
    kNone,
    kMissing,     // no such file: the ordinary case of an optional file
    kNotPlain,    // a pipe, device, socket or directory of that name
    kTooLarge,    // larger than the caller's bound
    kUnreadable,  // exists but cannot be opened or read (permissions, I/O)
};

struct OpenedFile {
    FilePtr file;  // open for reading in binary mode; null unless kNone
    std::uint64_t size = 0;
    FileProblem problem = FileProblem::kMissing;
    std::string reason;  // what went wrong, such as "is a named pipe, not a plain file"

    explicit operator bool() const { return file != nullptr; }
};

// Opens `path` for reading when it is a plain file of at most `maxBytes`.
OpenedFile OpenPlainFile(const char* path, std::uint64_t maxBytes);

// Reads the whole plain file into `contents`; the result's file is then
// already closed, and `problem` is kNone on success.
OpenedFile ReadPlainFile(const char* path, std::uint64_t maxBytes, std::string* contents);

}  // namespace platform
