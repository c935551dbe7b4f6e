#pragma once
// Where mixed sound goes (internal): a device follows the clock, mixing up to
// it, and can be closed.

namespace platform::media {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Stops output for good (the SDL device's thread ends here).
  virtual void close() = 0;
  // The clock reached `ms` (milliseconds since open); a virtual device mixes up to it.
  virtual void advanceTo(double ms) = 0;
};

}  // namespace platform::media
