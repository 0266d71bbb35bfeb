/*
 * Writes synthesized sample buffers to disk, either as a mono 16-bit WAVE built byte by byte or as
 * a constant-bit-rate stereo MP3 encoded through LAME. Both writers build the whole file in memory
 * and hand it to WriteBytes. WriteBytes creates or truncates the path and reports failures on
 * stderr.
 */
#include "assets/sound/audio_files.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>

namespace assets::sound {
namespace {

// Little-endian, low byte first, as RIFF stores its fields.
void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, uint32_t v) {
    PutU16(out, static_cast<uint16_t>(v & 0xffff));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}

// The stream is checked both after opening and after close, because close flushes the buffer and
// can fail there too.
bool WriteBytes(const std::string& path, const char* data, size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        std::fprintf(stderr, "content: cannot create %s\n", path.c_str());
        return false;
    }
    file.write(data, static_cast<std::streamsize>(size));
    file.close();
    if (!file) {
        std::fprintf(stderr, "content: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Lets unique_ptr call lame_close on every return path of WriteMp3, including the early failures.
struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

bool WriteWav(const std::string& path, const Samples& samples, int rate) {
    constexpr uint16_t kChannels = 1;
    constexpr uint16_t kBits = 16;
    // One channel of 16-bit samples makes each frame 2 bytes, which also fixes the byte rate at
    // rate·2.
    constexpr uint16_t kBlockAlign = kChannels * kBits / 8;
    constexpr uint32_t kFmtSize = 18;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * kBlockAlign);
    std::string out;
    out.reserve(46 + dataSize);
    out += "RIFF";
    // The RIFF size counts everything after its own 8-byte header: "WAVE" (4), the fmt chunk (8 +
    // 18) and the data chunk (8 + dataSize). The file therefore totals 46 + dataSize bytes, as
    // reserved above.
    PutU32(out, 4 + (8 + kFmtSize) + (8 + dataSize));
    out += "WAVEfmt ";
    PutU32(out, kFmtSize);
    PutU16(out, 1);  // PCM
    PutU16(out, kChannels);
    PutU32(out, static_cast<uint32_t>(rate));
    PutU32(out, static_cast<uint32_t>(rate) * kBlockAlign);
    PutU16(out, kBlockAlign);
    PutU16(out, kBits);
    PutU16(out, 0);  // no extra format bytes
    out += "data";
    PutU32(out, dataSize);
    for (float x : samples) {
        // Example: 0.5 scales to 16383.5 and rounds to 16384; anything beyond ±1 is clamped first,
        // so the extremes are ±32767.
        const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        // Casting through int16_t keeps the two's-complement bits of negative samples before they
        // are split into bytes.
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return WriteBytes(path, out.data(), out.size());
}

bool WriteMp3(const std::string& path, const Samples& left, const Samples& right, int rate,
              int kbps) {
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) {
        std::fprintf(stderr, "content: the MP3 encoder did not start\n");
        return false;
    }
    lame_set_in_samplerate(lame.get(), rate);
    lame_set_out_samplerate(lame.get(), rate);
    lame_set_num_channels(lame.get(), 2);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 7);
    lame_set_bWriteVbrTag(lame.get(), 0);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) {
        std::fprintf(stderr, "content: the MP3 encoder refused its settings\n");
        return false;
    }
    // If one channel is longer than the other, it is cut to the shorter one's length.
    const size_t frames = std::min(left.size(), right.size());
    // Leaves room for the encoder's worst case of 1.25 bytes per frame plus 7200, with another
    // 7200 for the flush that follows.
    std::vector<unsigned char> mp3(frames * 5 / 4 + 7200 + 7200);
    const int written = lame_encode_buffer_ieee_float(lame.get(), left.data(), right.data(),
                                                      static_cast<int>(frames), mp3.data(),
                                                      static_cast<int>(mp3.size()));
    if (written < 0) {
        std::fprintf(stderr, "content: MP3 encoding failed (%d)\n", written);
        return false;
    }
    // The flush appends after the bytes the encode call already wrote, so the file is the first
    // written + flushed bytes of the buffer.
    const int flushed =
        lame_encode_flush(lame.get(), mp3.data() + written, static_cast<int>(mp3.size()) - written);
    if (flushed < 0) {
        std::fprintf(stderr, "content: MP3 encoding failed at the end (%d)\n", flushed);
        return false;
    }
    return WriteBytes(path, reinterpret_cast<const char*>(mp3.data()),
                      static_cast<size_t>(written + flushed));
}

}  // namespace assets::sound
