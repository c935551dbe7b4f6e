#pragma once
// The frame loop's sound step (internal): "soundComplete" and "id3" events
// for what ended or became known since the last iteration.

namespace platform::media {

// "soundComplete" for every channel that ended by itself, in the order they
// ended (none for a stopped one), then "id3" for sounds whose tags arrived.
void deliverSoundEvents();

}  // namespace platform::media
