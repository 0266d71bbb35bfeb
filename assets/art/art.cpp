#include "assets/art/art.h"

namespace assets {
bool GenerateArt(const std::string& /*folder*/) { return true; }
}  // namespace assets
