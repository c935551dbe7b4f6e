#include "platform/media/MediaState.h"

#include "platform/Context.h"

namespace platform::media {

MediaState& MediaState::get() { return Context::state<MediaState>(); }

}  // namespace platform::media
