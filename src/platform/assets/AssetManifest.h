#pragma once
// The asset manifest's serialised form, read as data only: one list of
// records whose fields are exactly "id", "path" and "type", all texts. The
// file comes from outside, so nothing in it can name a class to be made, and
// anything else is refused.

#include <string>
#include <vector>

#include "platform/assets/AssetType.h"

namespace platform::assets {

class AssetManifest {
 public:
  struct Entry {
    std::string id, path;
    AssetType type;
  };

  // The records in file order; a runtime::Error ("Invalid manifest at
  // <offset>: <why>") for anything else.
  static std::vector<Entry> read(const std::string& text);
};

}  // namespace platform::assets
