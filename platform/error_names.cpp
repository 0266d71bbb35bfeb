/*
 * Turns a result code into the symbolic name the error report prints. It searches a fixed table of
 * code and name pairs built with a stringising macro. A code missing from the table is written as
 * eight hex digits into a per-thread buffer.
 */
#include "platform/error_names.h"

#include <cstdio>

namespace {

struct NamedCode {
    HRESULT code;
    const char* name;
};

// Pairs a constant with its own spelling, so QV_CODE(S_FALSE) expands to {S_FALSE, "S_FALSE"}.
#define QV_CODE(c) \
    { c, #c }
// One entry per distinct value; aliases (DSERR_GENERIC = E_FAIL) are left out
// so that the general name wins.
constexpr NamedCode kNames[] = {
    QV_CODE(S_OK),
    QV_CODE(S_FALSE),
    QV_CODE(E_FAIL),
    QV_CODE(E_OUTOFMEMORY),
    QV_CODE(E_INVALIDARG),
    QV_CODE(E_NOTIMPL),
    QV_CODE(E_NOINTERFACE),
    QV_CODE(E_POINTER),
    QV_CODE(E_ABORT),
    QV_CODE(E_UNEXPECTED),
    QV_CODE(E_ACCESSDENIED),
    QV_CODE(E_HANDLE),
    {E_FILE_NOT_FOUND, "ERROR_FILE_NOT_FOUND"},
    QV_CODE(CLASS_E_NOAGGREGATION),
    QV_CODE(REGDB_E_CLASSNOTREG),
    QV_CODE(VFW_E_NOT_CONNECTED),
    QV_CODE(VFW_E_RUNTIME_ERROR),
    QV_CODE(VFW_E_NOT_FOUND),
    QV_CODE(VFW_E_CANNOT_CONNECT),
    QV_CODE(VFW_E_CANNOT_RENDER),
    QV_CODE(VFW_E_WRONG_STATE),
    QV_CODE(VFW_E_UNKNOWN_FILE_TYPE),
    QV_CODE(VFW_E_CANNOT_LOAD_SOURCE_FILTER),
    QV_CODE(VFW_E_NO_AUDIO_HARDWARE),
    QV_CODE(VFW_E_UNSUPPORTED_STREAM),
    QV_CODE(DSERR_ALLOCATED),
    QV_CODE(DSERR_CONTROLUNAVAIL),
    QV_CODE(DSERR_INVALIDCALL),
    QV_CODE(DSERR_PRIOLEVELNEEDED),
    QV_CODE(DSERR_BADFORMAT),
    QV_CODE(DSERR_NODRIVER),
    QV_CODE(DSERR_ALREADYINITIALIZED),
    QV_CODE(DSERR_BUFFERLOST),
    QV_CODE(DSERR_OTHERAPPHASPRIO),
    QV_CODE(DSERR_UNINITIALIZED),
    QV_CODE(DIERR_NOTACQUIRED),
    QV_CODE(DIERR_NOTINITIALIZED),
    QV_CODE(DIERR_INPUTLOST),
    QV_CODE(DIERR_ACQUIRED),
    QV_CODE(DIERR_NOTBUFFERED),
};
#undef QV_CODE

}  // namespace

const char* DXGetErrorString(HRESULT hr) {
    // The first match wins, so if two entries ever shared a value, the earlier name would be
    // printed.
    for (const NamedCode& entry : kNames) {
        if (entry.code == hr) return entry.name;
    }
    // thread_local keeps callers on different threads from overwriting each other's text; 16 bytes
    // hold "0x", eight digits and the terminator.
    thread_local char unknown[16];
    // A failure code has its top bit set and is negative as an HRESULT; the cast to unsigned
    // prints its bit pattern with no minus sign.
    std::snprintf(unknown, sizeof unknown, "0x%08X", static_cast<unsigned>(hr));
    return unknown;
}
