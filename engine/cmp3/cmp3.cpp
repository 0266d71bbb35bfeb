#include "engine/cmp3/cmp3.h"

#include "engine/error.h"

namespace {
// The report names this module and the line of its run call.
constexpr const char* kModule = "cmp3";
constexpr int kRunLine = 82;
}  // namespace

CMP3::CMP3() = default;

CMP3::~CMP3() {
    Release();
}

bool CMP3::Load(std::string path) {
    if (FAILED(CreateFilterGraph(&m_graph)) || !m_graph) return true;
    if (FAILED(m_graph->QueryMediaControl(&m_control)) || !m_control) return true;
    // Not examined here: a missing file or an undecodable one makes Run fail.
    m_graph->RenderFile(path, nullptr);
    return true;
}

bool CMP3::Play() {
    if (m_graph) {
        if (m_control) m_control->Stop();
        Release();
    }
    Load(kMp3TrackFile);
    if (m_control) {
        HRESULT hr = m_control->Run();
        if (FAILED(hr) && !ReportError(hr, "播放（运行）失败。", kModule, kRunLine)) {
            BreakIntoDebugger();
        }
    }
    return true;
}

void CMP3::Release() {
    m_graph.reset();
    m_control.reset();
}
