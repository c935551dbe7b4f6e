#pragma once
// Shared-object tests run against a backend that offers only a slot store, so
// they need neither a window nor the headless harness. Each test gets a fresh
// temporary folder; the store outlives context restarts, as a disk does.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Context.h"
#include "platform/PlatformError.h"
#include "platform/backend/Backend.h"
#include "platform/storage/SlotStore.h"

namespace storage_test {

class StoreOnlyBackend : public platform::backend::Backend {
 public:
  explicit StoreOnlyBackend(platform::storage::SlotStore& store) : store_(store) {}
  platform::backend::Size open(const platform::backend::WindowRequest& r) override { return {r.width, r.height}; }
  void run(platform::FrameLoop&) override {}
  void pollEvents(std::vector<platform::backend::BackendEvent>&) override {}
  double nowMs() override { return 0; }
  void setDisplayState(platform::display::StageDisplayState) override {}
  void present(const platform::display::BitmapData&) override {}
  platform::media::AudioDevice& audio() override { throw platform::PlatformError("no audio in storage tests"); }
  void closeAudio() override {}
  platform::storage::SlotStore& slotStore() override { return store_; }
  double random01() override { return 0; }
  void openURL(const std::string&) override {}

 private:
  platform::storage::SlotStore& store_;
};

inline std::string makeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorn-slots-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

enum class StoreKind { Memory, Folder };

inline std::string storeKindName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::Memory ? "Memory" : "Folder";
}

// A context over a memory or folder store; `restart` simulates the next run.
class StorageTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    folder_ = makeTempFolder();
    store_ = GetParam() == StoreKind::Memory ? platform::storage::SlotStore::memory()
                                             : platform::storage::SlotStore::folder(folder_);
    platform::Context::start(std::make_unique<StoreOnlyBackend>(*store_));
  }
  void TearDown() override {
    platform::Context::stop();
    std::filesystem::remove_all(folder_);
  }
  void restart() {
    platform::Context::stop();
    platform::Context::start(std::make_unique<StoreOnlyBackend>(*store_));
  }
  bool onDisk() const { return GetParam() == StoreKind::Folder; }

  std::string folder_;
  std::unique_ptr<platform::storage::SlotStore> store_;
};

}  // namespace storage_test
