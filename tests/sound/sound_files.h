#pragma once
// Small sound files made by the tests themselves: RIFF WAVE bytes chunk by
// chunk (so that broken files are as easy to make as good ones) and a short
// MP3 tone encoded with LAME.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace soundtest {

using Bytes = std::vector<std::uint8_t>;

inline void PutU16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void PutU32(Bytes& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}
inline void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A chunk: id, size (the real one unless `declaredSize` says otherwise),
// payload, pad byte for odd sizes.
inline Bytes Chunk(const char* id, const Bytes& payload, long long declaredSize = -1) {
    Bytes b;
    PutTag(b, id);
    PutU32(b, declaredSize >= 0 ? static_cast<std::uint32_t>(declaredSize)
                                : static_cast<std::uint32_t>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    if (payload.size() % 2) b.push_back(0);
    return b;
}

struct Format {
    unsigned tag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 22050;
    unsigned bits = 16;
};

// The 16-byte PCM "fmt " payload.
inline Bytes FmtPayload(const Format& f) {
    Bytes b;
    unsigned align = f.channels * f.bits / 8;
    PutU16(b, f.tag);
    PutU16(b, f.channels);
    PutU32(b, f.rate);
    PutU32(b, f.rate * align);
    PutU16(b, align);
    PutU16(b, f.bits);
    return b;
}

inline Bytes Riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
    Bytes body;
    PutTag(body, form);
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body);
}

// 16-bit samples, interleaved.
inline Bytes Pcm16(const std::vector<int>& samples) {
    Bytes b;
    for (int s : samples) PutU16(b, static_cast<unsigned>(static_cast<std::uint16_t>(s)));
    return b;
}

// A complete 16-bit file of `frames` frames all holding `value`.
inline Bytes ConstantWave(const Format& f, int frames, int value) {
    std::vector<int> samples(static_cast<std::size_t>(frames) * f.channels, value);
    return Riff({Chunk("fmt ", FmtPayload(f)), Chunk("data", Pcm16(samples))});
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

inline Bytes ReadFile(const std::filesystem::path& path) {
    Bytes bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    std::uint8_t chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
    return bytes;
}

// A mono sine tone as MP3 (128 kbit/s).
Bytes Mp3Tone(double seconds, double frequency, double amplitude, int rate = 44100);

// A fresh empty folder below the system's temporary folder.
std::filesystem::path FreshDir(const std::string& name);

// Counts the occurrences of `needle` in `text`.
int Count(const std::string& text, const std::string& needle);

}  // namespace soundtest
