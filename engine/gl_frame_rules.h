#pragma once
// The framework's small fixed rules, kept apart so that they can be checked
// without a window.
#include <string>

#include "platform/win_types.h"

struct GLSize {
    int width;
    int height;
};

// The client size for a screen: 1024 x 768 on 4:3 and 5:4 screens, else
// 1280 x 768 (whole-number division, tested in that order).
GLSize ChooseClientSize(int screenWidth, int screenHeight);

// Where a window of `client` pixels starts on a screen of `screen` pixels:
// centred, negative when the screen is the smaller.
int CentredWindowPosition(int screen, int client);

// "screen.txt" asks for full screen when its first line is exactly "1". The
// line ends at the first line feed; a carriage return just before it is not
// part of the line.
bool FirstLineRequestsFullScreen(const std::string& contents);
// Reads the first bytes of the file at `path`, whatever its size; a missing
// or unreadable file asks for a window.
bool ReadFullScreenRequest(const char* path);

// Milliseconds the frame cap sleeps after a frame of frameMs whole
// milliseconds: what is left of 16.666666 ms, cut to whole milliseconds.
DWORD FrameSleepMs(DWORD frameMs);

// Counts a frame that started at `now`. A counting window closes on the first
// frame more than 1000 ms after it opened: that frame publishes the count to
// fps, is not counted itself, and opens the next window.
void CountFrame(DWORD now, int& fps, int& frameCount, DWORD& fpsTime);
