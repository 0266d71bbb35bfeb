#pragma once
// One application object with its world loaded from the current folder (a
// game folder), on the GL context of the tests (drawing/gl_test_context.h),
// made on first use and kept for the whole process: the texture manager and
// the renderer are process-wide. No window, no sounds: the caller drives its
// screens. Null, with `why` set, when that cannot be had.
#include <string>

class CCGameApp;

namespace qvtest {

CCGameApp* SharedGameApp(std::string* why);

}  // namespace qvtest
