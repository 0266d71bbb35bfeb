// The RIFF/WAV reader: chunks found by id, sizes that lie, data cut short.
#include "engine/wave_sound.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = qvfuzz::WriteInput("sound.wav", data, size);
    CWaveSound sound;
    if (sound.Load(path)) {
        // The samples read are exactly the declared data, within the file.
        if (sound.DataSize() == 0 || sound.DataSize() > size) __builtin_trap();
    }
    sound.Close();
    return 0;
}
