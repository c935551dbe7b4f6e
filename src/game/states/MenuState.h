#pragma once
// The title screen, the game's first state. It builds the framed scene with
// its torches, shows the two credit pages on the first visit after start-up,
// drops the two title words in one after the other, plays the title music and
// then runs the two-button prompt: a release starts the game, holding both for
// 10 s in all (when progress is saved) erases it. The prompt's text is the
// state of that machine. The words and torches are coloured by the saved
// completion.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Ref.h"
#include "vorn/VxBasic.h"
#include "vorn/VxState.h"
#include "vorn/group/VxTypedGroup.h"

namespace vorn {
class VxSprite;
}
namespace vorn::text {
class VxText;
}
namespace vorn::util {
class VxTimer;
}
namespace vorn::effects::particles {
class VxParticle;
template <class T>
class VxTypedEmitter;
}  // namespace vorn::effects::particles
namespace objects {
class SaveIcon;
class SimpleBar;
}  // namespace objects

namespace states {

class MenuState : public vorn::VxState {
  VORN_CLASS()
 public:
  using Group = vorn::group::VxTypedGroup<vorn::VxBasic>;
  using Emitter = vorn::effects::particles::VxTypedEmitter<vorn::effects::particles::VxParticle>;

  static constexpr double RESET_HOLD_MAX = 10.0;
  static constexpr const char* VERSION_ID = "v1.3";
  static constexpr double FADE_TIME = 0.25;
  static constexpr double CARD_TIME = 1.55;
  static constexpr double FADE_OUT_TIME = 2.0;
  // Presses since the screen became ready: "@" left, "&" right.
  static constexpr const char* INPUT_MEMORY = "@&@@&&@&&&@";
  static constexpr const char* MSG_DEFAULT = "Press left or right to start";
  static constexpr const char* MSG_RELEASE_TO_START = "Release left and right to start";
  static constexpr const char* MSG_RELEASE_TO_ERASE = "Release left and right to erase";
  static constexpr const char* MSG_FILL = "Fill bar to erase save data";
  static constexpr const char* MSG_ERASING = "Erasing save data...";

  // The atlas draws the words in the blue palette; the three correspond index
  // by index.
  static constexpr uint32_t COL_BLU_1 = 0xFFAFC8DD, COL_BLU_2 = 0xFF89B6DD, COL_BLU_3 = 0xFF6EA9E0,
                            COL_BLU_4 = 0xFF507699;
  static constexpr uint32_t COL_GLD_1 = 0xFFFFFF00, COL_GLD_2 = 0xFFF2F204, COL_GLD_3 = 0xFFE3E310,
                            COL_GLD_4 = 0xFFC9C920;
  static constexpr uint32_t COL_COT_1 = 0xFFFFFFFF, COL_COT_2 = 0xFFF2F2F2, COL_COT_3 = 0xFFEBE1E1,
                            COL_COT_4 = 0xFFCCC2C2;

  // Each call hands out a new array.
  static std::vector<std::vector<int32_t>> TORCH_POS();
  static std::vector<int32_t> TOP_FG();
  static std::vector<int32_t> BOT_FG();

  runtime::Ref<Group> _bg;
  runtime::Ref<vorn::text::VxText> _startGame;
  runtime::Ref<vorn::VxSprite> _wordTarro;
  runtime::Ref<vorn::VxSprite> _wordDeda;
  runtime::Ref<objects::SaveIcon> _save;
  runtime::Ref<vorn::text::VxText> _ver;
  // Present exactly when progress is saved.
  runtime::Ref<objects::SimpleBar> _resetBar;
  runtime::Ref<Emitter> _emitterTarro;
  runtime::Ref<Emitter> _emitterDeda;
  runtime::Ref<Group> _devGroup;
  runtime::Ref<Group> _creditGroup;
  runtime::Ref<vorn::util::VxTimer> _devTimer;
  runtime::Ref<vorn::util::VxTimer> _vornTimer;
  runtime::Ref<Group> _torchGroup;
  int32_t _completion = 0;
  double _resetHoldTime = 0.0;
  bool _ready = false;
  bool _fadingOut = false;
  std::string _inputMem;

  void init(int32_t maxSize = 0) { VxState::init(maxSize); }

  void create() override;
  void update() override;

  virtual void acceptInput();
  virtual void devFade(const runtime::Ref<vorn::util::VxTimer>& timer);
  virtual void removeDev();
  virtual void creditFade(const runtime::Ref<vorn::util::VxTimer>& timer);
  virtual void removeCredit();
  virtual void tweenIn();
  virtual void onStart();
  virtual void onFaded();
  virtual void makeBoom();
  // Recolours the sprite into the palette "blue", "gold" or "cotton"; any
  // other name changes nothing.
  virtual void swap(const runtime::Ref<vorn::VxSprite>& sprite, const std::string& name);

 private:
  void buildCredits();
};

}  // namespace states
