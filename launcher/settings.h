#pragma once
// The launcher's fixed settings.

namespace launcher {

// The maker's web address, opened by Other Games and by the address label;
// the label shows it in capitals, without the scheme.
constexpr const char* kWebAddress = "https://www.quorvane.example";

// The game program, beside the launcher in the same folder.
constexpr const char* kGameProgram = "Quorvane";

// The desktop's opener of web addresses.
constexpr const char* kUrlOpener = "xdg-open";

}  // namespace launcher
