#pragma once
// Starting other programs from the launcher: never through a shell, never
// waiting for them. Their exits are reaped by the system, so no child is left
// behind as a zombie while the launcher runs.
#include <string>
#include <vector>

namespace form {

// The folder of the running executable (from the system, not from the
// current folder or argv[0]), without a trailing slash; empty with *error
// when the system cannot say.
std::string ExecutableFolder(std::string* error);

// Starts the program at `path` with no arguments, in a session of its own
// (it outlives the launcher and its terminal) and with `folder` as its
// working directory. False with *error when it cannot be started.
bool StartDetached(const std::string& path, const std::string& folder, std::string* error);

// Starts `command`, looked up on PATH, with `arguments` each passed as one
// argument as they stand. False with *error when it cannot be started.
bool StartCommand(const std::string& command, const std::vector<std::string>& arguments,
                  std::string* error);

}  // namespace form
