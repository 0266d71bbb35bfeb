#pragma once
// The music graph: renders an MP3 file, decoded by libmpg123 on a thread of
// its own and streamed into the mixer behind the sound buffers. Run starts or
// resumes it, Stop holds it; it plays once to the end and then rests.
#include <memory>
#include <string>
#include <vector>

#include "platform/error_names.h"
#include "platform/win_types.h"

#ifndef QV_VFW_S_AUDIO_NOT_RENDERED_DEFINED
#define QV_VFW_S_AUDIO_NOT_RENDERED_DEFINED
// The file is sound but there is no audio output: the graph runs silent.
inline constexpr HRESULT VFW_S_AUDIO_NOT_RENDERED = static_cast<HRESULT>(0x00040258u);
#endif

namespace platform {
class FilterGraph;

// A graph alive in the process: its file, whether it runs, and how much of
// the track has been played out. For diagnostics and tests.
struct GraphInfo {
    std::string file;
    bool running = false;
    double playedSeconds = 0.0;
};
std::vector<GraphInfo> LiveGraphs();
}  // namespace platform

class IMediaControl {
public:
    explicit IMediaControl(std::shared_ptr<platform::FilterGraph> graph);
    ~IMediaControl();
    // Fails with the rendering's result when the file could not be rendered
    // (E_FILE_NOT_FOUND, VFW_E_UNSUPPORTED_STREAM ...).
    HRESULT Run();
    HRESULT Stop();

private:
    std::shared_ptr<platform::FilterGraph> m_graph;
};

class IGraphBuilder {
public:
    explicit IGraphBuilder(std::shared_ptr<platform::FilterGraph> graph);
    ~IGraphBuilder();
    // Builds the path from the file to the audio output. `playList` must be
    // null. The result is kept and returned again by a failing Run.
    HRESULT RenderFile(const std::string& file, const char* playList);
    // The same graph's media control.
    HRESULT QueryMediaControl(std::unique_ptr<IMediaControl>* control);

private:
    std::shared_ptr<platform::FilterGraph> m_graph;
};

// Makes a new, empty graph.
HRESULT CreateFilterGraph(std::unique_ptr<IGraphBuilder>* graph);
