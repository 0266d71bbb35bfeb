#pragma once
#include <string>

namespace assets {
// Writes every atlas XML with its PNG into `folder`. False on any failure.
bool GenerateArt(const std::string& folder);
}  // namespace assets
