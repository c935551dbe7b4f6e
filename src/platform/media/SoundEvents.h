#pragma once
// The frame loop's sound step (internal): "soundComplete" and "id3" events
// for what ended or became known since the last iteration.

namespace platform::media {

// Sound events come with the sound code; until then there is nothing to deliver.
void deliverSoundEvents();

}  // namespace platform::media
