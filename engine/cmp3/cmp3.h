#pragma once
// The MP3 background track, "backmusic0.mp3", played once through a music
// graph; a failure to start it is reported through ReportError.
#include <memory>
#include <string>

#include "engine/cmp3/cmp3_track.h"
#include "platform/dshow.h"

class CMP3 {
public:
    CMP3();
    ~CMP3();
    CMP3(const CMP3&) = delete;
    CMP3& operator=(const CMP3&) = delete;

    // Builds a graph that renders the file; problems with the file show when
    // the graph is run.
    bool Load(std::string path);
    // Starts "backmusic0.mp3" from its beginning, ending any earlier track.
    bool Play();
    // Lets go of the graph; safe on a new or released player.
    void Release();

private:
    std::unique_ptr<IGraphBuilder> m_graph;
    std::unique_ptr<IMediaControl> m_control;
};
