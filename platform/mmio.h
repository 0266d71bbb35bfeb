#pragma once
// Reading of RIFF files: descend into a chunk by id (or a RIFF form by type),
// read from it, ascend to its end. A plain byte reader of our own with the
// multimedia-file calls' meaning; paths have no length limit.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/win_types.h"

using FOURCC = DWORD;
using MMRESULT = UINT;

constexpr FOURCC mmioFOURCC(char a, char b, char c, char d) {
    return static_cast<FOURCC>(static_cast<unsigned char>(a)) |
           (static_cast<FOURCC>(static_cast<unsigned char>(b)) << 8) |
           (static_cast<FOURCC>(static_cast<unsigned char>(c)) << 16) |
           (static_cast<FOURCC>(static_cast<unsigned char>(d)) << 24);
}

inline constexpr UINT MMIO_FINDCHUNK = 0x10;
inline constexpr UINT MMIO_FINDRIFF = 0x20;

inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMIOERR_CANNOTSEEK = 264;
inline constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;

// One chunk: id, size of its data, form type (RIFF chunks only) and the file
// offset of its data.
struct MMCKINFO {
    FOURCC ckid = 0;
    DWORD cksize = 0;
    FOURCC fccType = 0;
    DWORD dwDataOffset = 0;
    DWORD dwFlags = 0;
};

class MmioFile {
public:
    MmioFile() = default;
    ~MmioFile() { Close(); }
    MmioFile(const MmioFile&) = delete;
    MmioFile& operator=(const MmioFile&) = delete;

    // Only a plain file of at most this size is opened (the game's longest
    // sound is under two megabytes).
    static constexpr std::uint64_t kMaxBytes = 256ull << 20;

    // Opens for reading; false when the file cannot be opened or is not a
    // plain file of at most kMaxBytes (OpenError then says why).
    bool Open(const std::string& path);
    const std::string& OpenError() const { return m_openError; }
    bool IsOpen() const { return m_file != nullptr; }
    void Close();
    // Size of the whole file in bytes.
    std::uint64_t Size() const { return m_size; }

    // Searches onwards from the current position, within `parent` when given,
    // for the chunk `chunk->ckid` (MMIO_FINDCHUNK) or a "RIFF" chunk of form
    // `chunk->fccType` (MMIO_FINDRIFF); with no flag takes the next chunk.
    // On success fills `chunk` and leaves the position at the chunk's data
    // (after the form type for RIFF). MMIOERR_CHUNKNOTFOUND otherwise.
    MMRESULT Descend(MMCKINFO* chunk, const MMCKINFO* parent, UINT flags);
    // Reads up to `bytes` from the current position (chunk bounds do not
    // apply); returns the count read, 0 at the end, -1 on error.
    LONG Read(void* data, LONG bytes);
    // Moves to the end of `chunk`, padded to an even offset.
    MMRESULT Ascend(const MMCKINFO* chunk);

private:
    bool SeekTo(std::uint64_t offset);
    bool ReadWord(DWORD& value);

    std::FILE* m_file = nullptr;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0;
    std::string m_openError;
};
