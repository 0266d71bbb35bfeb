/*
 * Reads RIFF files chunk by chunk for the mmio-style API. Open takes over the FILE from
 * OpenPlainFile, which applies a size limit. Descend scans chunk headers forward from the current
 * position for a match. Ascend seeks past a chunk's data and its pad byte. m_position follows
 * every seek and read, so a Descend resumes scanning where the previous call left the file.
 * Declared chunk sizes only bound the search and are always capped by the file size.
 */
#include "platform/mmio.h"

#include <limits>

#include "platform/plain_file.h"

namespace {
constexpr FOURCC kRiff = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC kList = mmioFOURCC('L', 'I', 'S', 'T');
constexpr std::uint64_t kHeaderBytes = 8;

// RIFF pads odd-sized chunks to an even length: data at offset 12 with size 5 ends at 18.
std::uint64_t PaddedEnd(std::uint64_t dataOffset, DWORD size) {
    return dataOffset + size + (size & 1u);
}
}  // namespace

bool MmioFile::Open(const std::string& path) {
    Close();
    m_openError.clear();
    platform::OpenedFile opened = platform::OpenPlainFile(path.c_str(), kMaxBytes);
    if (!opened) {
        m_openError = opened.reason;
        return false;
    }
    // release hands ownership of the FILE to this object; Close is the one that closes it.
    m_file = opened.file.release();
    m_size = opened.size;
    SeekTo(0);
    return true;
}

void MmioFile::Close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_size = 0;
    m_position = 0;
}

bool MmioFile::SeekTo(std::uint64_t offset) {
    // fseek takes a long, so offsets beyond its range are refused instead of being truncated.
    if (!m_file || offset > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) {
        return false;
    }
    if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0) return false;
    m_position = offset;
    return true;
}

bool MmioFile::ReadWord(DWORD& value) {
    unsigned char bytes[4];
    if (Read(bytes, 4) != 4) return false;
    // The word is read as little-endian, as RIFF stores it, whatever the host's order.
    value = static_cast<DWORD>(bytes[0]) | (static_cast<DWORD>(bytes[1]) << 8) |
            (static_cast<DWORD>(bytes[2]) << 16) | (static_cast<DWORD>(bytes[3]) << 24);
    return true;
}

LONG MmioFile::Read(void* data, LONG bytes) {
    if (!m_file || bytes < 0) return -1;
    if (bytes == 0) return 0;
    size_t got = std::fread(data, 1, static_cast<size_t>(bytes), m_file);
    m_position += got;
    // A short read at the end of the file returns its count; -1 means nothing was read and the
    // stream reports an error.
    if (got == 0 && std::ferror(m_file)) return -1;
    return static_cast<LONG>(got);
}

MMRESULT MmioFile::Descend(MMCKINFO* chunk, const MMCKINFO* parent, UINT flags) {
    if (!m_file || !chunk) return MMIOERR_CHUNKNOTFOUND;
    // Declared sizes are not trusted: the search also stops at the file's end.
    std::uint64_t limit = m_size;
    if (parent) {
        // The parent's end is computed in 64 bits so that offset plus size cannot wrap around.
        std::uint64_t parentEnd = static_cast<std::uint64_t>(parent->dwDataOffset) + parent->cksize;
        if (parentEnd < limit) limit = parentEnd;
    }
    const FOURCC wantedId = (flags & MMIO_FINDRIFF) ? kRiff : chunk->ckid;
    // Without a find flag the first chunk found matches, whatever its id.
    const bool findAny = (flags & (MMIO_FINDCHUNK | MMIO_FINDRIFF)) == 0;
    std::uint64_t position = m_position;
    // The scan stops once fewer than 8 header bytes fit before the limit.
    while (position + kHeaderBytes <= limit) {
        if (!SeekTo(position)) return MMIOERR_CHUNKNOTFOUND;
        DWORD id = 0;
        DWORD size = 0;
        if (!ReadWord(id) || !ReadWord(size)) return MMIOERR_CHUNKNOTFOUND;
        const std::uint64_t dataOffset = position + kHeaderBytes;
        FOURCC form = 0;
        const bool hasForm = id == kRiff || id == kList;
        // RIFF and LIST chunks carry a form type after the header, so after a match the file sits
        // 4 bytes into the data, while dwDataOffset still points at the data's start.
        if (hasForm && !ReadWord(form)) return MMIOERR_CHUNKNOTFOUND;
        bool match = findAny || id == wantedId;
        if (match && (flags & MMIO_FINDRIFF)) match = form == chunk->fccType;
        if (match) {
            // dwDataOffset is only 32 bits wide, so a match beyond that range is reported as not
            // found.
            if (dataOffset > std::numeric_limits<DWORD>::max()) return MMIOERR_CHUNKNOTFOUND;
            chunk->ckid = id;
            chunk->cksize = size;
            chunk->fccType = hasForm ? form : 0;
            chunk->dwDataOffset = static_cast<DWORD>(dataOffset);
            chunk->dwFlags = 0;
            return MMSYSERR_NOERROR;
        }
        // On a mismatch, the scan jumps over the chunk's data and pad byte to the next header.
        position = PaddedEnd(dataOffset, size);
    }
    return MMIOERR_CHUNKNOTFOUND;
}

MMRESULT MmioFile::Ascend(const MMCKINFO* chunk) {
    if (!m_file || !chunk) return MMIOERR_CANNOTSEEK;
    return SeekTo(PaddedEnd(chunk->dwDataOffset, chunk->cksize)) ? MMSYSERR_NOERROR
                                                                 : MMIOERR_CANNOTSEEK;
}
