#pragma once
// The report of a failed system call: a box that names the source file, the
// line, what was being done and the result code's symbolic name, and lets the
// user end the program, debug it or carry on.
#include <string>

#include "platform/win_types.h"

// One report. A plain, copyable record.
class CError {
public:
    // The reason stays empty when hr is 0.
    CError(HRESULT hr, std::string file, int line, std::string name);

    std::string GetText() const;

    std::string m_file;
    int m_line;
    std::string m_name;
    std::string m_reason;
};

// Shows the report in an Abort/Retry/Ignore box captioned "程序错误". Abort
// leaves full screen and ends the process at once (std::abort). Retry returns
// false: the caller then calls BreakIntoDebugger(). Ignore, or a box that
// could not be shown, returns true and the caller carries on.
bool ReportError(HRESULT hr, const std::string& name, const std::string& file, int line);

// An OK box with the error icon, for a failure the player must read (what is
// missing, what to do about it); the caller decides what happens after it.
void ShowErrorMessage(const char* text, const char* caption);

// Stops in the debugger when one is attached; without one it does nothing, so
// that asking to debug never ends the program.
void BreakIntoDebugger();

namespace engine {
// True when a debugger (a tracer) is attached to this process.
bool IsDebuggerAttached();
}  // namespace engine
