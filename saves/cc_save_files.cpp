#include "saves/cc_save_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/plain_file.h"

namespace {

// The largest save the game writes stays far below this; anything bigger is
// not a save, and reading it whole would only cost memory. It also bounds how
// much of the unlock file's line 1 is kept.
constexpr std::uint64_t kMaxFileBytes = 1 << 20;

enum class LinesResult { MISSING, OK, NOT_TEXT, TOO_BIG };

// Lines about a progress file, one per file and problem, until the problem
// goes: the main menu asks whether the saved game exists at every click of
// Continue, and a save is written at every cleared wave, so a file the game
// cannot use would otherwise be told once a click or once a wave. A file
// that opens, or goes, or is written, is forgotten, so that a later problem
// is told anew.
class OncePerFileLines {
public:
    void Tell(const char* path, const std::string& line) {
        std::string& told = m_told[FullName(path)];
        if (told == line) return;
        told = line;
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    void Forget(const char* path) { m_told.erase(FullName(path)); }

private:
    // The game names its files relative to its folder; the same name in
    // another folder is another file.
    static std::string FullName(const char* path) {
        if (path[0] == '/') return path;
        char folder[4096];
        if (::getcwd(folder, sizeof folder) == nullptr) return path;
        return std::string(folder) + "/" + path;
    }

    std::map<std::string, std::string> m_told;  // full name: the line told
};

// Tells what opening `path` found when the game cannot use it as a file, and
// forgets the file once it opens or is gone.
void NoteOpened(const char* path, const platform::OpenedFile& opened) {
    // A folder, a device, a pipe, one it may not read.
    static OncePerFileLines lines;
    switch (opened.problem) {
        case platform::FileProblem::kNotPlain:
        case platform::FileProblem::kUnreadable:
            lines.Tell(path, std::string(path) + " " + opened.reason +
                                 "; taken as no file and left as it is");
            break;
        default:
            lines.Forget(path);
            break;
    }
}

// Reads the whole file as lines without their line ends (LF or CR LF). A file
// with bytes the game never writes (control bytes, non-ASCII) is NOT_TEXT.
// Only a plain file counts: a pipe of that name would wait for a writer; it
// and any other kind of file read as no file, with one line saying so (once).
// `lastLineCut` tells whether the file ends in the middle of a line, which
// the game's own writes never do.
LinesResult ReadLines(const char* path, std::vector<std::string>& lines, bool& lastLineCut) {
    lines.clear();
    lastLineCut = false;
    std::string text;
    const platform::OpenedFile read = platform::ReadPlainFile(path, kMaxFileBytes, &text);
    NoteOpened(path, read);
    switch (read.problem) {
        case platform::FileProblem::kNone:
            break;
        case platform::FileProblem::kTooLarge:
            return LinesResult::TOO_BIG;
        default:
            return LinesResult::MISSING;
    }
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else if ((c < 0x20 && c != '\t' && c != '\r') || c >= 0x7F) {
            return LinesResult::NOT_TEXT;
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    if (!line.empty()) {
        lastLineCut = true;
        if (line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    for (const std::string& l : lines) {
        if (l.find('\r') != std::string::npos) return LinesResult::NOT_TEXT;
    }
    return LinesResult::OK;
}

// Line 1 of a plain file of any size, without its line end, or its first
// kMaxFileBytes when it is longer (the game writes a dozen bytes). False when
// there is no plain file to read, told as ReadLines tells it.
bool ReadFirstLine(const char* path, std::string& line) {
    line.clear();
    platform::OpenedFile opened =
        platform::OpenPlainFile(path, std::numeric_limits<std::uint64_t>::max());
    if (opened) {
        char buffer[4096];
        bool lineEnded = false;
        while (!lineEnded && line.size() < kMaxFileBytes) {
            const std::size_t got = std::fread(buffer, 1, sizeof buffer, opened.file.get());
            if (got == 0) break;
            const void* end = std::memchr(buffer, '\n', got);
            lineEnded = end != nullptr;
            line.append(buffer, lineEnded ? static_cast<const char*>(end) - buffer : got);
        }
        if (std::ferror(opened.file.get())) {
            line.clear();
            opened.file.reset();
            opened.problem = platform::FileProblem::kUnreadable;
            opened.reason = "cannot be read";
        }
    }
    NoteOpened(path, opened);
    if (opened.problem != platform::FileProblem::kNone) return false;
    if (line.size() > kMaxFileBytes) line.resize(kMaxFileBytes);
    return true;
}

// Why a write of a progress file failed; apart from the reads' lines, since
// a file may be unreadable and unwritable at once.
OncePerFileLines& WriteFailures() {
    static OncePerFileLines lines;
    return lines;
}

void Reject(const char* path, const char* why) {
    std::fprintf(stderr, "%s: not a saved game (%s); ignored and left as it is\n", path, why);
}

}  // namespace

bool ReadSavedGame(const char* path, CCSavedGame& game) {
    std::vector<std::string> lines;
    bool lastLineCut = false;
    switch (ReadLines(path, lines, lastLineCut)) {
        case LinesResult::MISSING:
            return false;
        case LinesResult::TOO_BIG:
            Reject(path, "file too large");
            return false;
        case LinesResult::NOT_TEXT:
            Reject(path, "not a text file");
            return false;
        case LinesResult::OK:
            break;
    }
    if (lines.empty() || lines[0].empty()) return false;  // the game's own "no save"
    // A file cut inside its last number would still read as a number, a
    // different one (-90.25 cut short reads as -90, -9 or 0).
    if (lastLineCut) {
        Reject(path, "truncated inside its last line");
        return false;
    }
    if (const char* why = ParseSavedGame(lines, game)) {
        Reject(path, why);
        return false;
    }
    return true;
}

bool WriteSavedGame(const char* path, const CCSavedGame& game) {
    return WriteLinesReplacing(path, SavedGameLines(game));
}

int ReadUnlockedCount(const char* path) {
    // Only line 1 counts, so nothing after it, nor the file's size, can cost
    // the player the missions already unlocked (a win would then write 1 over
    // them). A hand-written count without a line end is taken.
    std::string firstLine;
    if (!ReadFirstLine(path, firstLine)) return 0;
    return ParseUnlockedCount(firstLine);
}

bool WriteUnlockedCount(const char* path, int count) {
    return WriteLinesReplacing(path, {UnlockedCountLine(count)});
}

namespace {

// Writes all of `text` to `fd`; false with errno on any failure.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (wrote == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The rename reaches the disk only with the folder itself.
void SyncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool WriteLinesReplacing(const char* path, const std::vector<std::string>& lines) {
    // Under a file-size limit the kernel would end the game with SIGXFSZ in
    // the middle of the write; ignored, the write fails with EFBIG instead
    // and the old file is kept.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    const std::string temporary = std::string(path) + ".tmp";
    const auto fail = [&](const char* what, int error, bool created) {
        if (created) ::unlink(temporary.c_str());
        WriteFailures().Tell(path, std::string(path) + ": cannot " + what + " (" +
                                       std::strerror(error) + "); the old file is kept");
        return false;
    };
    // A folder of that name holds no old file to keep, and the rename could
    // never replace it: nothing is written until it goes.
    struct stat existing;
    if (::lstat(path, &existing) == 0 && S_ISDIR(existing.st_mode)) {
        WriteFailures().Tell(path, std::string(path) +
                                       " is a directory, not a plain file; not written; the "
                                       "game is not saved there and the directory is left as "
                                       "it is");
        return false;
    }
    // A file or link left at the temporary name (a crash, or planted there)
    // is removed, never written through: unlink takes the link itself, and
    // the new file is created afresh without following links. A read-only
    // folder refuses the unlink even when nothing is there; creating the
    // file then fails and says so.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        const int error = errno;
        struct stat info;
        if (::lstat(temporary.c_str(), &info) == 0) {
            return fail("remove the stale temporary file", error, false);
        }
    }
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create the temporary file", errno, false);
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail("write", error, true);
    }
    if (::close(fd) != 0) return fail("write", errno, true);
    if (::rename(temporary.c_str(), path) != 0) return fail("replace the file", errno, true);
    SyncFolderOf(path);
    WriteFailures().Forget(path);
    return true;
}

bool SaveFileExists(const char* path) {
    // Any plain file counts here; the reader says why one it cannot use is refused.
    const platform::OpenedFile opened =
        platform::OpenPlainFile(path, std::numeric_limits<std::uint64_t>::max());
    NoteOpened(path, opened);
    return static_cast<bool>(opened);
}
