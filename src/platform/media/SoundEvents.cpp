#include "platform/media/SoundEvents.h"

namespace platform::media {

void deliverSoundEvents() {}

}  // namespace platform::media
