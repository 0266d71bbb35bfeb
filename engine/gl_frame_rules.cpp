#include "engine/gl_frame_rules.h"

#include <cstdio>
#include <limits>

#include "platform/plain_file.h"

GLSize ChooseClientSize(int screenWidth, int screenHeight) {
    bool fourByThree = screenWidth / 4 == screenHeight / 3;
    bool fiveByFour = screenWidth / 5 == screenHeight / 4;
    if (fourByThree || fiveByFour) return {1024, 768};
    return {1280, 768};  // 16:9, 16:10 and every other shape
}

int CentredWindowPosition(int screen, int client) {
    return (screen - client) / 2;
}

bool FirstLineRequestsFullScreen(const std::string& contents) {
    std::string line = contents.substr(0, contents.find('\n'));
    bool endedByLineFeed = line.size() < contents.size();
    if (endedByLineFeed && !line.empty() && line.back() == '\r') line.pop_back();
    return line == "1";
}

bool ReadFullScreenRequest(const char* path) {
    // Only the first line decides, whatever follows it, and only its first
    // bytes are read: a file of any size will do.
    platform::OpenedFile opened =
        platform::OpenPlainFile(path, std::numeric_limits<std::uint64_t>::max());
    if (!opened) {
        // No file is the ordinary case; anything else is worth one line.
        if (opened.problem != platform::FileProblem::kMissing) {
            std::fprintf(stderr, "\"%s\" %s; the game runs in a window\n", path,
                         opened.reason.c_str());
        }
        return false;
    }
    // "1\r\n" is the longest first line that can still ask for full screen:
    // four bytes are enough to decide.
    char head[4] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, opened.file.get());
    return FirstLineRequestsFullScreen(std::string(head, got));
}

DWORD FrameSleepMs(DWORD frameMs) {
    const float budget = 16.666666f;
    float frame = static_cast<float>(frameMs);
    if (frame < budget) return static_cast<DWORD>(budget - frame);
    return 0;
}

void CountFrame(DWORD now, int& fps, int& frameCount, DWORD& fpsTime) {
    if (now - fpsTime > 1000) {
        fps = frameCount;
        frameCount = 0;
        fpsTime = now;
    } else {
        frameCount += 1;
    }
}
