#pragma once
// The recorded frame of the null display. With SDL_VIDEODRIVER=offscreen (and
// SDL_AUDIODRIVER=dummy) the game runs every screen without a display or a
// sound card; QUORVANE_FRAME_FILE=<path> then stands in for the window: every
// frame, just before the buffers are swapped, is written there whole as a
// binary PPM (P6, rows from the top), replacing the previous one at once, so
// that a reader never sees half a frame.
namespace platform {

// The path asked for, or null when no frame is to be recorded.
const char* FrameFile();

// Reads the current OpenGL back buffer of width x height pixels and writes it
// to `path`; false, once on stderr, when it could not.
bool RecordFrame(const char* path, int width, int height);

}  // namespace platform
