/*
 * Emulates the Windows timer and sleep calls with std::chrono and std::this_thread.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

DWORD timeGetTime() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Truncating to 32 bits wraps the count about every 49.7 days.
    return static_cast<DWORD>(static_cast<unsigned long long>(ms));
}

UINT timeBeginPeriod(UINT /*periodMs*/) {
    return 0;
}
UINT timeEndPeriod(UINT /*periodMs*/) {
    return 0;
}

void Sleep(DWORD ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
