#pragma once
#include <string>

namespace assets {
// Writes every WAV effect and both music files into `folder`. False on any failure.
bool GenerateSounds(const std::string& folder);
}  // namespace assets
