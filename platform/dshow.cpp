/*
 * Implements the music graph behind IGraphBuilder and IMediaControl. CreateFilterGraph makes one
 * shared FilterGraph that the builder and every media control hold. RenderFile opens the file,
 * sets up a libmpg123 decoder and adds a StreamVoice to the audio device; Run starts a thread that
 * decodes into that voice. Each graph enters a mutex-guarded registry in its constructor and
 * leaves it in its destructor, so LiveGraphs can read each live graph's Info. RenderFile works
 * once, and its result is kept for Run to return again.
 */
#include "platform/dshow.h"

#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <new>
#include <thread>

#include "platform/audio_device.h"
#include "platform/mixer.h"
#include "platform/plain_file.h"

namespace platform {
namespace {

// Half a second of decoded sound waits ahead of the output.
constexpr double kRingSeconds = 0.5;
// Bytes of 16-bit PCM asked of the decoder per read: 8192 bytes are 4096 samples, that is 2048
// stereo or 4096 mono frames, and either fills at most 8192 floats of the stereo buffer.
constexpr std::size_t kDecodeBytes = 8192;
// How long the decode thread sleeps when the voice's ring has no room, before it pushes again.
constexpr auto kFullWait = std::chrono::milliseconds(5);
// Only a plain file of at most this size is played (the game's track is about
// a megabyte).
constexpr std::uint64_t kMaxTrackBytes = 256ull << 20;

// At namespace scope, so that they are made before main and outlive any
// function-local static that owns a graph (and releases it at exit).
std::mutex g_registryMutex;
std::vector<FilterGraph*> g_registry;

std::mutex& RegistryMutex() {
    return g_registryMutex;
}
std::vector<FilterGraph*>& Registry() {
    return g_registry;
}

// mpg123_init runs only on the first call, because a local static is initialised once even across
// threads; later calls return that same result, so a failed init is never retried.
bool InitDecoderLibrary() {
    static const bool ok = mpg123_init() == MPG123_OK;
    return ok;
}

}  // namespace

class FilterGraph {
public:
    FilterGraph() {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        Registry().push_back(this);
    }
    ~FilterGraph();
    FilterGraph(const FilterGraph&) = delete;
    FilterGraph& operator=(const FilterGraph&) = delete;

    HRESULT RenderFile(const std::string& file);
    HRESULT Run();
    HRESULT Stop();
    GraphInfo Info();

private:
    void Decode();
    void CloseDecoder();

    std::string m_file;
    // Stays S_OK until RenderFile sets it; Run returns it whenever it is a failure.
    HRESULT m_renderResult = S_OK;
    bool m_rendered = false;
    FilePtr m_source;  // the track's file, read by the decoder
    std::string m_openError;
    mpg123_handle* m_decoder = nullptr;
    // Set by RenderFile and changed later only by the decode thread on a new stream format; m_rate
    // keeps the first format's rate.
    int m_channels = 0;
    long m_rate = 0;
    std::shared_ptr<AudioDevice> m_device;
    std::unique_ptr<StreamVoice> m_voice;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};
};

// Leaving the registry under its lock waits for any LiveGraphs call already running, so Info is
// never called on a graph being torn down.
FilterGraph::~FilterGraph() {
    {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        auto& graphs = Registry();
        graphs.erase(std::remove(graphs.begin(), graphs.end(), this), graphs.end());
    }
    m_quit = true;
    // Joined before the voice is removed and the decoder closed, because the thread pushes into
    // the one and reads the other.
    if (m_thread.joinable()) m_thread.join();
    if (m_device && m_voice) m_device->RemoveVoice(m_voice.get());
    CloseDecoder();
}

// The decoder is deleted before the file closes, because it reads through that file's descriptor.
void FilterGraph::CloseDecoder() {
    if (m_decoder) mpg123_delete(m_decoder);
    m_decoder = nullptr;
    m_source.reset();
}

HRESULT FilterGraph::RenderFile(const std::string& file) {
    // A second call changes nothing and leaves the first result in place.
    if (m_rendered) return VFW_E_WRONG_STATE;
    m_rendered = true;
    m_file = file;
    // Returns at the first failing step, so the cleanup and the message below are written once.
    m_renderResult = [&]() -> HRESULT {
        OpenedFile opened = OpenPlainFile(file.c_str(), kMaxTrackBytes);
        if (!opened) {
            m_openError = opened.reason;
            return E_FILE_NOT_FOUND;
        }
        m_source = std::move(opened.file);
        if (!InitDecoderLibrary()) return VFW_E_CANNOT_LOAD_SOURCE_FILTER;
        int error = MPG123_OK;
        m_decoder = mpg123_new(nullptr, &error);
        if (!m_decoder) return VFW_E_CANNOT_LOAD_SOURCE_FILTER;
        mpg123_param(m_decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        // One output encoding whatever the file: 16-bit, the file's own rate
        // and channels; the mixer converts the rest.
        mpg123_format_none(m_decoder);
        // Every rate the library lists is allowed in mono and stereo, signed 16-bit only, so
        // Decode always receives 16-bit samples.
        const long* rates = nullptr;
        std::size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (std::size_t i = 0; i < rateCount; ++i) {
            mpg123_format(m_decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        }
        // The decoder reads the file opened above, never the name again.
        if (mpg123_open_fd(m_decoder, fileno(m_source.get())) != MPG123_OK) {
            return VFW_E_UNKNOWN_FILE_TYPE;
        }
        int encoding = 0;
        if (mpg123_getformat(m_decoder, &m_rate, &m_channels, &encoding) != MPG123_OK ||
            m_rate <= 0 || (m_channels != 1 && m_channels != 2)) {
            return VFW_E_UNSUPPORTED_STREAM;
        }
        m_device = AudioDevice::Open();
        // A missing output is a success code with no voice: Run then succeeds and plays nothing.
        if (!m_device) return VFW_S_AUDIO_NOT_RENDERED;
        try {
            // The ring holds rate × 0.5 frames, e.g. 44100 Hz gives 22050 frames.
            m_voice = std::make_unique<StreamVoice>(
                static_cast<int>(m_rate), static_cast<std::size_t>(m_rate * kRingSeconds));
            m_device->AddVoice(m_voice.get());
        } catch (const std::bad_alloc&) {
            m_voice.reset();
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }();
    // The open failure's own reason is printed only when the file could not be opened; m_openError
    // stays empty for later failures.
    if (FAILED(m_renderResult)) {
        CloseDecoder();
        if (m_openError.empty()) {
            std::fprintf(stderr, "music \"%s\": cannot be played (%s)\n", file.c_str(),
                         DXGetErrorString(m_renderResult));
        } else {
            std::fprintf(stderr, "music \"%s\": cannot be played (%s: %s)\n", file.c_str(),
                         DXGetErrorString(m_renderResult), m_openError.c_str());
        }
    } else if (m_renderResult == VFW_S_AUDIO_NOT_RENDERED) {
        // The audio device has said why, once for the run.
        CloseDecoder();
    }
    return m_renderResult;
}

HRESULT FilterGraph::Run() {
    if (FAILED(m_renderResult)) return m_renderResult;
    // A graph never rendered also lands here, because m_renderResult starts as S_OK.
    if (!m_voice) return S_OK;  // nothing rendered, or rendered to no output
    {
        AudioDevice::Guard guard(*m_device);
        m_voice->SetRunning(true);
    }
    // The thread is started once. After the track ends it has returned but is still joinable, so a
    // later Run does not decode again; after a Stop it is still running, so Run resumes playback.
    if (!m_thread.joinable()) m_thread = std::thread([this] { Decode(); });
    return S_OK;
}

// Only the voice pauses; the decode thread keeps filling the ring until it is full and then waits
// in kFullWait steps.
HRESULT FilterGraph::Stop() {
    if (m_voice) {
        AudioDevice::Guard guard(*m_device);
        m_voice->SetRunning(false);
    }
    return S_OK;
}

GraphInfo FilterGraph::Info() {
    GraphInfo info;
    info.file = m_file;
    if (m_voice && m_rate > 0) {
        AudioDevice::Guard guard(*m_device);
        // playedSeconds uses the first format's rate, e.g. 22050 played frames at 44100 Hz give
        // 0.5 s.
        info.running = m_voice->Running() && !m_voice->Finished();
        info.playedSeconds = static_cast<double>(m_voice->PlayedFrames()) / m_rate;
    }
    return info;
}

void FilterGraph::Decode() {
    std::vector<unsigned char> pcm(kDecodeBytes);
    std::vector<float> stereo(kDecodeBytes);  // at most kDecodeBytes / 2 frames
    while (!m_quit) {
        std::size_t done = 0;
        int result = mpg123_read(m_decoder, pcm.data(), pcm.size(), &done);
        // Bytes become samples and then frames, e.g. 8192 stereo bytes are 4096 samples and 2048
        // frames.
        const std::size_t samples = done / 2;
        const std::size_t frames = samples / static_cast<std::size_t>(m_channels);
        for (std::size_t i = 0; i < frames; ++i) {
            for (int c = 0; c < 2; ++c) {
                // Each frame yields two floats; for mono both take the same sample, because the
                // channel offset is 0.
                std::size_t s = i * static_cast<std::size_t>(m_channels) +
                                (m_channels == 2 ? static_cast<std::size_t>(c) : 0);
                // The low byte is read first and the result scaled by 1/32768, so -32768 gives
                // -1.0 and 16384 gives 0.5.
                auto value = static_cast<std::int16_t>(pcm[2 * s] | (pcm[2 * s + 1] << 8));
                stereo[2 * i + static_cast<std::size_t>(c)] = value * (1.0f / 32768.0f);
            }
        }
        std::size_t pushed = 0;
        while (pushed < frames && !m_quit) {
            // Push may take fewer frames than offered when the ring is full; the rest are retried
            // after a wait unless the graph is quitting.
            pushed += m_voice->Push(stereo.data() + 2 * pushed, frames - pushed);
            if (pushed < frames) std::this_thread::sleep_for(kFullWait);
        }
        // Only the channel count follows a new format; frames already decoded in this read were
        // converted with the old count.
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            if (mpg123_getformat(m_decoder, &rate, &channels, &encoding) != MPG123_OK ||
                (channels != 1 && channels != 2)) {
                break;
            }
            m_channels = channels;
        } else if (result != MPG123_OK) {
            break;  // the end, or a stream broken beyond repair
        }
    }
    // Runs on every exit from the loop, including quit and a broken stream.
    m_voice->MarkEnded();
}

// Holds the registry lock while each Info also takes its device guard.
std::vector<GraphInfo> LiveGraphs() {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    std::vector<GraphInfo> infos;
    for (FilterGraph* graph : Registry()) infos.push_back(graph->Info());
    return infos;
}

}  // namespace platform

IMediaControl::IMediaControl(std::shared_ptr<platform::FilterGraph> graph)
    : m_graph(std::move(graph)) {}
IMediaControl::~IMediaControl() = default;
HRESULT IMediaControl::Run() {
    return m_graph->Run();
}
HRESULT IMediaControl::Stop() {
    return m_graph->Stop();
}

IGraphBuilder::IGraphBuilder(std::shared_ptr<platform::FilterGraph> graph)
    : m_graph(std::move(graph)) {}
IGraphBuilder::~IGraphBuilder() = default;

HRESULT IGraphBuilder::RenderFile(const std::string& file, const char* playList) {
    // A play list is refused before the graph is touched, so that graph can still be rendered.
    if (playList) return E_INVALIDARG;
    return m_graph->RenderFile(file);
}

HRESULT IGraphBuilder::QueryMediaControl(std::unique_ptr<IMediaControl>* control) {
    if (!control) return E_POINTER;
    *control = std::make_unique<IMediaControl>(m_graph);
    return S_OK;
}

// The graph is shared, so it lives until the builder and every media control made from it are
// gone.
HRESULT CreateFilterGraph(std::unique_ptr<IGraphBuilder>* graph) {
    if (!graph) return E_POINTER;
    *graph = std::make_unique<IGraphBuilder>(std::make_shared<platform::FilterGraph>());
    return S_OK;
}
