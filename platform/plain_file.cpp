/*
 * Opens a path only after fstat on the opened descriptor shows a regular file within the caller's
 * byte bound, and hands back a stdio stream with its size, or else a FileProblem with a reason
 * phrase written to follow the file's name. ReadPlainFile builds on OpenPlainFile and checks the
 * bound again while reading, so a file that grows after the size check is still refused.
 */
#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Only reached for a mode that already failed S_ISREG, so the last return covers every remaining
// kind.
const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// Builds a failed result: its file stays null, so the result tests false.
OpenedFile Problem(FileProblem problem, std::string reason) {
    OpenedFile result;
    result.problem = problem;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

OpenedFile OpenPlainFile(const char* path, std::uint64_t maxBytes) {
    if (path == nullptr || *path == '\0') return Problem(FileProblem::kMissing, "has no name");
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal; O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // ENOTDIR means some leading part of the path is not a directory, which is reported the
        // same as a missing file.
        if (error == ENOENT || error == ENOTDIR)
            return Problem(FileProblem::kMissing, "is missing");
        return Problem(FileProblem::kUnreadable,
                       std::string("cannot be opened: ") + std::strerror(error));
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Problem(FileProblem::kUnreadable,
                       std::string("cannot be examined: ") + std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        const char* kind = KindOf(info.st_mode);
        return Problem(FileProblem::kNotPlain,
                       std::string("is ") + kind + ", not a plain file; not read");
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) {
        ::close(fd);
        return Problem(FileProblem::kTooLarge, "is larger than " + std::to_string(maxBytes) +
                                                   " bytes (" + std::to_string(size) +
                                                   "); not read");
    }
    // Reads of a plain file never wait; the flag only mattered for the open.
    const int flags = ::fcntl(fd, F_GETFL);
    // If F_GETFL fails, the descriptor keeps O_NONBLOCK and the stream is still handed out.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        return Problem(FileProblem::kUnreadable,
                       std::string("cannot be opened: ") + std::strerror(error));
    }
    OpenedFile result;
    result.file.reset(file);
    result.size = size;
    result.problem = FileProblem::kNone;
    return result;
}

OpenedFile ReadPlainFile(const char* path, std::uint64_t maxBytes, std::string* contents) {
    OpenedFile opened = OpenPlainFile(path, maxBytes);
    contents->clear();
    // On failure contents stays empty, and the open's problem and reason are passed through
    // unchanged.
    if (!opened) return opened;
    contents->reserve(static_cast<std::size_t>(opened.size));
    char buffer[65536];
    std::size_t got;
    // Example: with maxBytes 100000, a file that grew to 131072 bytes fails after the second
    // 65536-byte block, because 131072 > 100000.
    while ((got = std::fread(buffer, 1, sizeof buffer, opened.file.get())) > 0) {
        contents->append(buffer, got);
        // The file may grow while it is read; the bound holds all the same.
        if (contents->size() > maxBytes) {
            contents->clear();
            return Problem(FileProblem::kTooLarge,
                           "is larger than " + std::to_string(maxBytes) + " bytes; not read");
        }
    }
    if (std::ferror(opened.file.get())) {
        contents->clear();
        return Problem(FileProblem::kUnreadable, "cannot be read");
    }
    // Closing here means even a successful result tests false, so callers must look at problem
    // rather than at the bool.
    opened.file.reset();
    return opened;
}

}  // namespace platform
