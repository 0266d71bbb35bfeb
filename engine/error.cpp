/*
 * Builds the text of an error report, shows it in a message box and acts on the answer. Debugger
 * detection reads the process status file, so BreakIntoDebugger stops only under a tracer.
 */
#include "engine/error.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "platform/error_names.h"
#include "platform/message_box.h"
#include "platform/window.h"

CError::CError(HRESULT hr, std::string file, int line, std::string name)
    : m_file(std::move(file)), m_line(line), m_name(std::move(name)) {
    if (hr != 0) m_reason = DXGetErrorString(hr);
}

std::string CError::GetText() const {
    std::string text = "遇到了一个错误。\n\n";
    text += "\n文件：" + m_file;
    text += "\n行  ：" + std::to_string(m_line);
    text += "\n名称：" + m_name;
    if (!m_reason.empty()) text += "\n原因：" + m_reason;
    return text;
}

bool ReportError(HRESULT hr, const std::string& name, const std::string& file, int line) {
    CError error(hr, file, line, name);
    std::string text =
        error.GetText() + "\n\n按“终止”键终止程序，按“重试”键调试程序，按“忽略”键继续运行。";
    int answer = MessageBox(nullptr, text.c_str(), "程序错误", MB_ABORTRETRYIGNORE | MB_ICONHAND);
    switch (answer) {
        case IDABORT:
            // A full-screen mode would otherwise outlive the process.
            platform::RestoreDesktop();
            std::abort();
        case IDRETRY:
            return false;
        // Ignore lands here, and so does 0 from a box that could not be shown.
        default:
            return true;
    }
}

void ShowErrorMessage(const char* text, const char* caption) {
    MessageBox(nullptr, text, caption, MB_OK | MB_ICONERROR);
}

namespace engine {
bool IsDebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            // Skips the 10 characters of "TracerPid:", and atoi passes over the whitespace. Any
            // non-zero process id means a tracer; a missing file or line gives false.
            return std::atoi(line.c_str() + 10) != 0;
        }
    }
    return false;
}
}  // namespace engine

void BreakIntoDebugger() {
    // Without a tracer, SIGTRAP's default action would end the process, hence the check.
    if (engine::IsDebuggerAttached()) std::raise(SIGTRAP);
}
