// "screen.txt": whether its first line asks for full screen.
#include <string>

#include "engine/gl_frame_rules.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = qvfuzz::WriteInput("screen.txt", data, size);
    const bool fromFile = ReadFullScreenRequest(path);
    // The same bytes judged as a string with no file in between; for every input the two answers
    // must agree, otherwise the run traps.
    const bool fromText =
        FirstLineRequestsFullScreen(std::string(reinterpret_cast<const char*>(data), size));
    if (fromFile != fromText) __builtin_trap();
    return 0;
}
