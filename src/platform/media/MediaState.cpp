/*
 * Sets up the sound state held by the context, taking the decoder's mode from the backend if there
 * is one.
 */
#include "platform/media/MediaState.h"

#include "platform/Context.h"
#include "platform/backend/Backend.h"

namespace platform::media {

MediaState::MediaState() {
  if (Context::hasBackend()) decoder.setMode(Context::backend().soundDecoding());
}

MediaState& MediaState::get() { return Context::state<MediaState>(); }

}  // namespace platform::media
