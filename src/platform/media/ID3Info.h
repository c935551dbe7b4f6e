#pragma once
// Tags of a loaded sound.

#include <string>

#include "runtime/Object.h"

namespace platform::media {

class ID3Info : public runtime::Object {
 public:
  std::string songName;
  std::string artist;
};

}  // namespace platform::media
