#include "assets/sound/sound.h"

namespace assets {
bool GenerateSounds(const std::string& /*folder*/) { return true; }
}  // namespace assets
