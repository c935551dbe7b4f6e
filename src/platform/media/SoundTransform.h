#pragma once
// Volume (0 to 1) and pan (-1 left to 1 right) of a playing channel.

namespace platform::media {

struct SoundTransform {
  double volume = 1;
  double pan = 0;

  SoundTransform() = default;
  explicit SoundTransform(double volume_, double pan_ = 0) : volume(volume_), pan(pan_) {}
};

}  // namespace platform::media
