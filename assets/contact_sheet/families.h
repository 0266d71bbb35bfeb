#pragma once
// Close-up pages of the sprite families.
#include <string>

#include "assets/contact_sheet/atlas_set.h"

namespace sheet {

bool TowerPage(const AtlasSet& set, const std::string& out);
bool CreaturePage(const AtlasSet& set, const std::string& out);

}  // namespace sheet
