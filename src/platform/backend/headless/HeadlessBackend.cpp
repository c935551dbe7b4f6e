/*
 * Stands in for window, clock, input and storage with plain members that a test can set and read.
 * Events wait in one queue, whether a test sent them or a display state change caused them, and
 * pollEvents hands them over in that order. Time moves only through advanceClock, which takes the
 * audio device along.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/display/BitmapData.h"
#include "platform/storage/SlotStore.h"
#include "platform/utils/Random.h"

namespace platform::backend::headless {

HeadlessBackend::HeadlessBackend(HeadlessConfig config) : config_(std::move(config)), random_(config_.randomSeed) {
  audio_.setCapture(config_.captureAudio);
  // Queued during construction, before a test can reach the backend, so it comes ahead of all
  // other events.
  if (config_.startFocused) {
    BackendEvent focus;
    focus.kind = BackendEvent::Kind::Focus;
    focus.gained = true;
    queue(focus);
  }
}

HeadlessBackend::~HeadlessBackend() = default;

Size HeadlessBackend::open(const WindowRequest& request) {
  Size size = config_.stageSize ? *config_.stageSize : Size{request.width, request.height};
  // A side of 0 or less becomes 1, so the windowed size starts at 1 by 1 or larger.
  size.width = size.width < 1 ? 1 : size.width;
  size.height = size.height < 1 ? 1 : size.height;
  windowed_ = size;
  request_ = request;
  opened_ = true;
  return size;
}

void HeadlessBackend::run(FrameLoop& loop) { (void)loop; }

void HeadlessBackend::pollEvents(std::vector<BackendEvent>& out) {
  while (!queue_.empty()) {
    out.push_back(std::move(queue_.front()));
    queue_.pop_front();
  }
}

void HeadlessBackend::setDisplayState(display::StageDisplayState state) {
  displayState_ = state;
  bool full = state != display::StageDisplayState::NORMAL;
  Size size = full ? config_.displaySize : windowed_;
  BackendEvent change;
  change.kind = BackendEvent::Kind::SizeChanged;
  change.width = size.width < 1 ? 1 : size.width;
  change.height = size.height < 1 ? 1 : size.height;
  change.displayState = state;
  queue(change);
}

void HeadlessBackend::present(const display::BitmapData& frame) {
  presented_ = frame.self<display::BitmapData>();
  ++presentCount_;
}

storage::SlotStore& HeadlessBackend::slotStore() {
  // The choice is made once, at the first call; later calls return the same store, so what was
  // saved stays readable for the whole run.
  if (!store_) store_ = config_.saveFolder ? storage::SlotStore::folder(*config_.saveFolder) : storage::SlotStore::memory();
  return *store_;
}

double HeadlessBackend::random01() {
  if (!pushed_.empty()) {
    double v = pushed_.front();
    pushed_.pop_front();
    return v;
  }
  return utils::Random::splitmix01(random_);
}

void HeadlessBackend::advanceClock(double ms) {
  // A zero, negative or NaN step leaves the clock alone, yet the audio device is still told the
  // current time.
  if (ms > 0) clockMs_ += ms;
  audio_.advanceTo(clockMs_);
}

}  // namespace platform::backend::headless
