#pragma once
// The multimedia timer and sleep of the frame loop.
#include "platform/win_types.h"

// Milliseconds of a monotonic clock, wrapping modulo 2^32. It does not start at
// zero with the process: the frame loop's first counting window relies on that.
DWORD timeGetTime();
// Timer resolution requests; the underlying sleep is already fine-grained, so
// these only keep the calls balanced. Return 0 (success).
UINT timeBeginPeriod(UINT periodMs);
UINT timeEndPeriod(UINT periodMs);
void Sleep(DWORD ms);
