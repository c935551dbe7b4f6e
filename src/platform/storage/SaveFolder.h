#pragma once
// Where the desktop keeps a package's slot files (internal):
// <data home>/<company>/<file>, the data home by the XDG rule, XDG_DATA_HOME
// when it is an absolute path and $HOME/.local/share otherwise. An empty or
// relative XDG_DATA_HOME is ignored as the rule says, so no save lands at the
// file system's root or under whatever folder the program started in.

#include <optional>
#include <string>

namespace platform::storage {

class SaveFolder {
 public:
  // The folder for these environment values (null: unset), made with any
  // missing parent, each private to the user as the rule asks. None, with
  // `why`, when neither value names an absolute folder or a part cannot be
  // made.
  static std::optional<std::string> make(const char* dataHome, const char* home, const std::string& company,
                                         const std::string& file, std::string& why);
};

}  // namespace platform::storage
