#pragma once
// The frame loop's sound step (internal): channels whose data came start,
// then "soundComplete" and "id3" events for what ended or became known since
// the last iteration.

namespace platform::media {

// "soundComplete" for every channel that ended by itself, in the order they
// ended (none for a stopped one), then "id3" for sounds whose tags arrived.
void deliverSoundEvents();

// Hands their data to the waiting channels whose sounds are decoded, in the
// order they were played, up to the first one still waiting for its data.
void startWaitingSounds();

}  // namespace platform::media
