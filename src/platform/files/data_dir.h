#pragma once
// The persistent data folder (saves, settings, the log file).
#include <filesystem>

namespace platform {

// The data folder, first match wins:
//   1. the override set with SetDataDirOverride (the --data-dir option),
//   2. $EMBERFALL_DATA_DIR,
//   3. $XDG_DATA_HOME/emberfall (only when XDG_DATA_HOME is absolute, as the
//      base-directory convention asks),
//   4. $HOME/.local/share/emberfall (the password database's home folder
//      when HOME is unset).
// Empty environment values count as unset. The folder is not created here.
std::filesystem::path DataDir();

// Sets the folder that wins over the environment; an empty path clears it.
void SetDataDirOverride(const std::filesystem::path& path);

// Creates DataDir() and its parents when missing. Logs one error line and
// returns false when it cannot be created or is not a folder.
bool EnsureDataDir();

}  // namespace platform
