#include "platform/window.h"

namespace platform {
void RestoreDesktop() {}
}  // namespace platform
