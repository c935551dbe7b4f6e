#pragma once
// Shared by the sound object and sound manager tests: a running platform with
// a capturing virtual audio device, sounds read from the repository's Ogg
// files, an asset library that knows a few sound ids, and a running game.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/Harness.h"
#include "platform/media/Sound.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/Statics.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/VxState.h"
#include "support/SourceTree.h"

namespace soundtest {

using runtime::make;
using runtime::Ref;

constexpr int64_t BEEP_FRAMES = 6615;  // 150 ms
constexpr int64_t WALK_FRAMES = 44100; // 1000 ms

inline Ref<platform::utils::ByteArray> fileBytes(const std::string& name) {
  return platform::utils::ByteArray::readFile(testsupport::sourceRoot() + "/assets/sounds/" + name);
}

inline Ref<platform::media::Sound> loadedSound(const std::string& name) {
  auto sound = make<platform::media::Sound>();
  auto bytes = fileBytes(name);
  sound->loadCompressedDataFromByteArray(bytes, bytes->get_length());
  return sound;
}

// The sound ids "beep" and "walk" (decoded once, then cached by the registry).
class TestSounds : public platform::assets::AssetLibrary {
 public:
  std::map<std::string, std::string> files{{"beep", "beep.ogg"}, {"walk", "walk.ogg"}};

  bool exists(const std::string& id, std::optional<platform::assets::AssetType> type) override {
    return files.count(id) && (!type || *type == platform::assets::AssetType::SOUND);
  }
  Ref<platform::media::Sound> getSound(const std::string& id) override { return loadedSound(files.at(id)); }
  std::vector<std::string> list(std::optional<platform::assets::AssetType>) override { return {"beep", "walk"}; }
};

// A sound class of the embedded kind whose bytes are not Ogg Vorbis.
class UndecodableSound : public platform::media::Sound {
  VORN_CLASS()
 public:
  void init() {
    platform::media::Sound::init();
    auto bytes = platform::utils::ByteArray::fromBytes(std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 1, 2, 3});
    loadCompressedDataFromByteArray(bytes, bytes->get_length());
  }
};

inline const runtime::ClassInfo& UndecodableSound::staticClass() {
  static const runtime::ClassInfo info("test.UndecodableSound", &runtime::Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<UndecodableSound>(c).creatable();
                                       });
  return info;
}

inline float sample(const platform::media::Sound& s, int64_t frame) {
  return static_cast<float>(s.pcm()->samples.at(static_cast<size_t>(frame)) / 32768.0);
}

inline platform::backend::headless::HeadlessConfig audioConfig(bool capture) {
  platform::backend::headless::HeadlessConfig c;
  c.captureAudio = capture;
  return c;
}

// Platform started (capturing the mixed audio unless told not to), the test
// sounds as the default library, fresh engine statics; the engine is dropped
// while the platform still runs.
template <bool Capture = true>
class SoundTestBase : public EngineTest {
 protected:
  platform::backend::headless::Harness harness{audioConfig(Capture)};

  void SetUp() override {
    EngineTest::SetUp();
    platform::Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    platform::assets::Assets::registerLibrary("default", make<TestSounds>());
  }
  void TearDown() override { vorn::initStatics(); }

  // The game as the application makes it: 160 by 120, zoom 4, 30 steps and
  // draws a second, no splash.
  Ref<vorn::VxGame> startGame() {
    auto game = make<vorn::VxGame>(160, 120, &vorn::VxState::staticClass(), 4.0, 30, 30, true);
    platform::Lib::current()->addChild(game);
    harness.frames(1);
    return game;
  }

  // Captured stereo frame i, left side.
  float left(size_t frame) { return harness.capturedAudio().at(2 * frame); }
  size_t capturedFrames() { return harness.capturedAudio().size() / 2; }
  // True when every captured frame from `from` on is silent.
  bool silentFrom(size_t from = 0) {
    for (size_t i = 2 * from; i < harness.capturedAudio().size(); ++i)
      if (harness.capturedAudio()[i] != 0) return false;
    return true;
  }
};

using SoundTest = SoundTestBase<true>;

}  // namespace soundtest
