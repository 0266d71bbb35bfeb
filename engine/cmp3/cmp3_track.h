#pragma once
// The MP3 background track's file in the game folder: CMP3 plays it and the
// content generator writes it. A header of its own, so that the generator
// learns the name without the music graph.
inline constexpr const char* kMp3TrackFile = "backmusic0.mp3";
