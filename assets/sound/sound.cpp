/*
 * Renders the music loop, every effect and the over-tune, and writes them as WAV files and an MP3
 * into one folder; the over-tune is built on a separate thread while the rest are written.
 */
#include "assets/sound/sound.h"

#include <cstdio>
#include <filesystem>
#include <future>

#include "app/cc_sound_files.h"
#include "assets/sound/audio_files.h"
#include "assets/sound/effects.h"
#include "assets/sound/music.h"
#include "engine/cmp3/cmp3_track.h"

namespace assets {

bool GenerateSounds(const std::string& folder) {
    using namespace sound;
    std::error_code error;
    // An empty folder means paths relative to the working directory; a path that is not a
    // directory fails before anything is written.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "content: no folder %s to write the sounds into\n", folder.c_str());
        return false;
    }
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    // The over-tune and its encoding take longest; they run beside the rest.
    std::future<bool> tune = std::async(std::launch::async, [&prefix] {
        const StereoSamples music = MakeOverTune();
        return WriteMp3(prefix + kMp3TrackFile, music.left, music.right, kTuneRate, 128);
    });
    bool ok = WriteWav(prefix + sound_files::kMusicLoop, MakeMusicLoop(), kLoopRate);
    // Putting `&& ok` after the write means one failure does not skip the files after it.
    for (const Effect& effect : Effects())
        ok = WriteWav(prefix + effect.file, RenderEffect(effect), kEffectRate) && ok;
    // Waits for the tune thread, which holds `prefix` by reference, before `prefix` leaves scope.
    ok = tune.get() && ok;
    if (!ok)
        std::fprintf(stderr, "content: not every sound could be written to %s\n", folder.c_str());
    return ok;
}

}  // namespace assets
