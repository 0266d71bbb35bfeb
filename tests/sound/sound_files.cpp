/*
 * Makes test inputs for the sound tests: a mono sine tone encoded as MP3 bytes with LAME, a
 * per-process temporary folder that starts empty, and a count of non-overlapping matches in a
 * text.
 */
#include "sound_files.h"

#include <lame/lame.h>
#include <unistd.h>

namespace soundtest {

Bytes Mp3Tone(double seconds, double frequency, double amplitude, int rate) {
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    Bytes out;
    // If LAME rejects the parameters, the result is an empty byte vector rather than a partial
    // stream.
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }
    // The product is truncated toward zero, so 0.5 s at 44100 Hz gives 22050 frames.
    const int frames = static_cast<int>(seconds * rate);
    std::vector<short> pcm(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        pcm[static_cast<std::size_t>(i)] = static_cast<short>(
            std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * frequency * i / rate)));
    }
    // The buffer is sized for the encoder's worst case and reused for the flush; 1 s at 44100 Hz
    // gives 55125 + 7200 = 62325 bytes.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(1.25 * frames + 7200));
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), frames, buffer.data(),
                               static_cast<int>(buffer.size()));
    if (n > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    n = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (n > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    lame_close(lame);
    return out;
}

std::filesystem::path FreshDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("qv-" + name + "-" + std::to_string(::getpid()));
    // This clears whatever an earlier process with the same id left behind, such as a folder named
    // qv-wave-load-4242.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

int Count(const std::string& text, const std::string& needle) {
    int count = 0;
    // The search resumes after each whole match, so matches never overlap: "aa" occurs once in
    // "aaa".
    for (auto at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + needle.size())) {
        ++count;
    }
    return count;
}

}  // namespace soundtest
