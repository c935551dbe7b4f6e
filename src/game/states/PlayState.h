#pragma once
// The screen on which the game is played: the 486 by 240 world built from the
// fixed level map, the steered runner with its double for the screen wrap,
// the scenery, the second runner of the hidden end area, the particle bursts,
// and the heads-up display with the wickets that reveal it piece by piece.
// The state owns every object it makes; destroy releases them all.

#include <cstdint>
#include <string>
#include <vector>

#include "game/Reg.h"
#include "runtime/Callback.h"
#include "vorn/VxState.h"
#include "vorn/effects/particles/VxTypedEmitter.h"

namespace vorn {
class VxSprite;
}
namespace vorn::text {
class VxText;
}
namespace vorn::util {
class VxTimer;
}
namespace objects {
class BarSprite;
class Coin;
class Glass;
class Medal;
class Player;
class SaveIcon;
class SimpleBar;
class TilesBG;
class TilesFG;
class Torch;
class Trophy;
}  // namespace objects

namespace states {

class PlayState : public vorn::VxState {
  VORN_CLASS()
 public:
  template <class T>
  using Ref = runtime::Ref<T>;
  using VxSprite = vorn::VxSprite;
  using VxText = vorn::text::VxText;
  using VxTimer = vorn::util::VxTimer;
  using VxEmitter = vorn::effects::particles::VxEmitter;
  using CoinEmitter = vorn::effects::particles::VxTypedEmitter<objects::Coin>;
  using Group = vorn::group::VxTypedGroup<vorn::VxBasic>;

  static constexpr uint32_t COLOR_PLAT = 0xFF2F394A;
  // Lines at their cap, the wicket line after the end unlock, the full trophy row.
  static constexpr uint32_t COLOR_CAP = 0x6EA9E0;
  static constexpr int32_t MAX_TRIES = 2047;
  static constexpr int32_t MAX_DISTANCE = 32767;
  static constexpr int32_t MAX_TIME = 4095;
  static constexpr int32_t MAX_MEDALS = 31;
  static constexpr int32_t MAX_MONEY = 1048575;
  static constexpr int32_t MAX_LEVELS = 63;
  static constexpr int32_t MAX_DISPLAYED_EXP = 524287;
  static constexpr double COIN_DROP_CHANCE = 9.0;
  static constexpr const char* SCREEN_EXIT_UNLOCK = "%$$%%$%$";
  static constexpr const char* PRESTIGE_TERM = "zenith";
  static constexpr double GLOBAL_DIST_MULTIPLIER = 2.5;
  static constexpr double TIME_MULTIPLIER_DEFAULT = 1.75;
  static constexpr double TIME_MULTIPLIER_PRESTIGE = 2.5;
  static constexpr const char* STAR_UNLOCK_CODE_ONE = "$%$%$%$%%%$$$%%%$$%%$$%%";
  static constexpr const char* STAR_UNLOCK_CODE_TWO = "%%%%$$$$%$%$%$%$$$%%$$%%";
  static constexpr const char* STAR_UNLOCK_CODE_THR = "$$%$$%$$%%%$%%$%%$%$%$$$";
  static constexpr double STAR_TIME_MULTIPLIER = 5.0;
  static constexpr int32_t STAR_TRIES_MULTIPLIER = 3;
  static constexpr double STAR_DISTANCE_MULTIPLIER = 1.83;
  static constexpr int32_t DEFAULT_DISTANCE_BASE = 10;
  static constexpr int32_t DEFAULT_DISTANCE_RANGE = 5;
  static constexpr int32_t TINY_DISTANCE_BASE = 1;
  static constexpr int32_t TINY_DISTANCE_RANGE = 2;
  static constexpr int32_t RESTORED_DISTANCE_BASE = 11;
  static constexpr int32_t RESTORED_DISTANCE_RANGE = 6;
  static constexpr int32_t MAX_DISTANCE_BASE = 100;
  static constexpr int32_t MAX_DISTANCE_RANGE = 50;
  static constexpr int32_t EXP_AWARD_FAIL_MIN = 1;
  static constexpr int32_t EXP_AWARD_FAIL_RANGE = 9;
  static constexpr int32_t EXP_AWARD_TIME = 2;
  static constexpr int32_t EXP_AWARD_MEDAL = 100;
  static constexpr int32_t EXP_AWARD_LEVELUP = 50;
  static constexpr int32_t EXP_AWARD_COIN = 3;
  static constexpr int32_t EXP_AWARD_TROPHY = 3700;
  static constexpr int32_t PRESTIGE_EXP_MULTIPLIER = 127;
  static constexpr int32_t PRESTIGE_COIN_RANGE = 8190;
  static constexpr int32_t MULTIPLIER_DIVISOR = 8;
  static constexpr int32_t TROPHY_GO_LEFT_TIME = 29;
  static constexpr int32_t TROPHY_EQUITABLE_DISTRIBUTION_TIMES = 25;
  static constexpr int32_t TROPHY_GO_RIGHT_TIME = 31;
  static constexpr int32_t TROPHY_TARRO_DEDA_TIME = 60;
  static constexpr int32_t TROPHY_FLAME_FRIEND_TIME = 37;
  static constexpr int32_t TORCH_PROXIMITY = 8;
  static constexpr int32_t TROPHY_OF_INDECISION_TIME = 10;
  static constexpr int32_t COMPLETION_VALUE_TROPHY = 5;
  static constexpr int32_t COMPLETION_VALUE_PRESTIGE = 8;
  static constexpr int32_t COMPLETION_VALUE_STAR = 1;

  // The four lines of the end message, as direction symbols.
  static constexpr const char* END_TEXTS[4] = {"$% %$ %", "%$$ %%$", " $%$%$ ", "%%$ $$%"};

  static constexpr int32_t LEVEL_WIDTH = 83;
  static constexpr int32_t LEVEL_HEIGHT = 30;
  // The level map, row by row from the top: 1 wall, 0 open.
  static std::vector<int32_t> LEVEL_ARRAY();

  Ref<objects::TilesBG> _bgTiles;
  Ref<objects::TilesFG> _level;
  Ref<objects::Player> _player;
  Ref<objects::Player> _fakePlayer;
  Ref<vorn::group::VxTypedGroup<objects::Torch>> _torchGroup;
  Ref<objects::Torch> _leftTorch;
  Ref<objects::Torch> _rightTorch;
  Ref<objects::Glass> _glassOne;
  Ref<objects::Glass> _glassTwo;
  Ref<objects::Glass> _glassThree;
  Ref<VxSprite> _ghost;
  Ref<VxSprite> _plant;
  // Entry i: type key, target.
  std::vector<std::vector<std::string>> _wickets;
  int32_t _wicketsProgress = 0;
  std::vector<std::vector<int32_t>> _medalWickets;
  std::vector<int32_t> _medalProgress;
  double _levelExp = 0;
  double _maxExp = 0;
  bool _ignoreLevelUpRequests = false;
  int32_t _lastRoundTime = 0;
  std::vector<Ref<objects::Trophy>> _trophyArray;
  bool _canEarnTrophies = false;
  std::vector<double> _trophyStatus;
  bool _ignoreTrophies = false;
  std::string _lastDirection;
  std::vector<double> _coinCollectTimer;
  double _distanceBase = DEFAULT_DISTANCE_BASE * GLOBAL_DIST_MULTIPLIER;
  double _distanceVariance = DEFAULT_DISTANCE_RANGE * GLOBAL_DIST_MULTIPLIER;
  std::string _screenExitMemory;
  bool _ignorePrestigeRequests = false;
  std::vector<std::string> _prestigeMemory;
  bool _pendingPrestige = false;
  std::string _keyPressHistory;
  double _totalActualTime = 0;
  int32_t _totalActualTries = 0;
  double _globalMultiplier = 1.0;
  double _thisRunDistLimit = 0;
  double _thisDist = 0;
  bool _prestigedCoins = false;
  bool _prestigedExp = false;
  double _timeMultiplier = TIME_MULTIPLIER_DEFAULT;
  bool _endUnlocked = false;
  bool _fading = false;
  bool _fadingIn = false;
  int32_t _completion = 0;
  Ref<VxText> _completionText;
  bool _loadedWicketTime = false;
  std::vector<std::string> _prestigedNames;
  double _altFailVolume = 0.001;
  double _stareTime = 0;
  Ref<VxTimer> _saveTimer;
  Ref<VxTimer> _playerRespawnTimer;
  Ref<VxTimer> _lockRespawnTimer;
  Ref<VxTimer> _levelUpToastDedaTimer;
  Ref<VxTimer> _trophyToastTimer;
  Ref<VxTimer> _prestigeToastTimer;
  Ref<VxTimer> _altPlayerRespawnTimer;
  Ref<Group> _hud;
  Ref<VxText> _hudTries;
  Ref<VxText> _hudDist;
  Ref<VxText> _hudTime;
  Ref<VxText> _hudNext;
  Ref<VxText> _hudMedals;
  Ref<VxText> _hudLevels;
  Ref<VxText> _hudExp;
  Ref<VxText> _hudMoney;
  Ref<VxText> _hudTrophies;
  Ref<vorn::group::VxTypedGroup<objects::Medal>> _hudMedalGroup;
  Ref<objects::Coin> _hudCoin;
  Ref<VxText> _hudParadiddle;
  Ref<VxSprite> _lockSprite;
  Ref<VxSprite> _starSpriteOne;
  Ref<VxSprite> _starSpriteTwo;
  Ref<VxSprite> _starSpriteThr;
  Ref<VxEmitter> _lockEmitter;
  Ref<VxEmitter> _playerEmitter;
  Ref<CoinEmitter> _coinEmitter;
  Ref<VxEmitter> _glassEmitter;
  Ref<VxEmitter> _levelUpEmitter;
  Ref<objects::BarSprite> _levelBar;
  Ref<objects::SimpleBar> _levelRedBar;
  std::vector<Ref<objects::Medal>> _triesMedals;
  std::vector<Ref<objects::Medal>> _distMedals;
  std::vector<Ref<objects::Medal>> _timeMedals;
  std::vector<Ref<objects::Medal>> _medalMedals;
  Ref<objects::SaveIcon> _save;
  bool _paused = false;
  Ref<VxText> _pauseText;
  Ref<VxSprite> _pauseDark;
  Ref<VxSprite> _levelUpToast;
  Ref<VxSprite> _trophyAwardBG;
  Ref<objects::Trophy> _tempTrophy;
  Ref<VxText> _trophyText;
  Ref<VxSprite> _prestigeToast;
  Ref<VxText> _prestigeText;
  int32_t _totalTries = 0;
  double _totalDistance = 0;
  double _totalTime = 0;
  int32_t _totalMedals = 0;
  int32_t _totalLevels = 1;
  int32_t _totalMoney = 0;
  int32_t _totalTrophies = 0;
  int32_t _totalPrestiges = 0;
  bool _touchedLeft = false;
  bool _touchedRight = false;
  bool _gotGhost = false;
  Ref<VxSprite> _altLockSprite;
  Ref<VxText> _altNextText;
  Ref<objects::Player> _altPlayer;
  Ref<VxEmitter> _altPlayerEmitter;
  Ref<VxText> _altAttemptsText;
  Ref<VxText> _altDistanceText;
  int32_t _altAttempts = 0;
  int32_t _altDistance = 0;
  int32_t _altThisDistance = 0;
  int32_t _altDistLimit = 0;
  // The stare's picture, added once.
  Ref<VxSprite> _stareSprite;

  // A maximum size of 0 means no limit.
  void init(int32_t maxSize = 0);

  void create() override;
  void update() override;
  void destroy() override;

  virtual bool advanceWickets(const std::string& type, double target);
  virtual double awardExp(const std::string& type, double value = 0);
  virtual void activatePrestige(const std::string& name, bool loading = false);
  virtual void animatePrestigeToast(const Ref<VxTimer>& timer);
  virtual void updateNinjaEmitter(int32_t type);
  virtual void awardTrophy(int32_t index, bool silent = false);
  virtual void animateTrophyToast(const Ref<VxTimer>& timer);
  virtual void increaseCompletion(const std::string& kind);
  virtual void onCoinPickUp(const Ref<vorn::VxObject>& player, const Ref<vorn::VxObject>& coin);
  virtual void increMedal(int32_t category);
  virtual void levelUp();
  virtual void spawnLock(const Ref<VxTimer>& timer);
  virtual void explodeLock();
  virtual void spawnPlayer(const Ref<VxTimer>& timer);
  virtual void explodePlayer();
  virtual void spawnAltPlayer(const Ref<VxTimer>& timer);
  virtual void spawnLevelUpToast();
  virtual void dedaLevelUpToast(const Ref<VxTimer>& timer);
  virtual void spawnCoinEmitter(bool burst);
  virtual void saveGame();
  virtual void saveTimeOut(const Ref<VxTimer>& timer);
  virtual bool pause();
  virtual void endGame();
  virtual bool toggleFading();
  virtual void generateParticles(const Ref<VxEmitter>& emitter, int64_t colour = -1, int32_t quantity = 100,
                                 int32_t size = 1, int32_t skin = -1);
  virtual bool noTrophy(int32_t index);
  virtual double gameElapsed();
  virtual int32_t medalWicketMax(int32_t category);
  virtual std::string currentWicketType();
  virtual double currentWicketMax();
  virtual Ref<VxSprite> torchSwap(const Ref<VxSprite>& sprite);
  virtual std::string decoder(const std::string& text);
  virtual double generateDistLimit();
  virtual std::string trimString(const std::string& text, int32_t length);
  virtual bool updateText(const Ref<VxText>& text, const std::string& value);
  virtual bool updateText(const Ref<VxText>& text, int32_t value);

 protected:
  // The totals, wickets and multipliers of a new game, before a save is read.
  void resetTotals();
  // Saving and loading: the save as read early in create, with the
  // completion's first pass, and the rest of a game in progress once the
  // world is built. Reachable from a subclass so that the load's fuzz target
  // can read save after save into one world, which takes far longer to build.
  Reg::SaveMap readSave();
  void applySave(const Reg::SaveMap& saved);
  // The opening fade from black, during which the wickets a save met reopen.
  void fadeIn();

 private:
  // The wickets the loaded save had opened: the fade-in reopens them, unsaved.
  int32_t _loadedWickets = 0;
  using TimerCallback = runtime::Callback<void(const Ref<VxTimer>&)>;
  // The state keeps its timers in fields, so their callbacks hold it weakly:
  // a strong hold would make a cycle that outlives the state.
  static TimerCallback weakly(PlayState* state, void (PlayState::*method)(const Ref<VxTimer>&));

  void createDisplay();
  void createSecondRunner();
  void runnerStep();
  void collisions();
  void progression();
  void displayLines();
  void altPlayerStep();
  void ghostStep();
  void endStep();
  void stareStep();
  void quit();
  // Experience, levels, medals and coins.
  void createMedalWickets();
  void medalStep();
  void levelUpStep();
  void coinStep();
  // Trophies.
  void createTrophyToast();
  void trophyStep();
  void alternationMeter();
  // Zeniths, stars and completion.
  void starStep();
  void nextArmour();
  // How many wickets, from the first, the totals just loaded meet.
  int32_t wicketsMetByTheSave() const;
  // Whether the totals meet a wicket, with `medals` as the medals earned.
  bool wicketMet(const std::string& type, double target, int32_t medals) const;
  // A wicket's target as a number; NaN, which nothing meets, when it is not one.
  static double wicketTarget(const std::string& text);
  // The runner's burst of armour-coloured squares, in the armour of `skin`.
  static uint32_t particleColour(int32_t i, int64_t colour, int32_t skin);
  // The capped branch of a line: true once, in the frame the line reaches it.
  bool capLine(const Ref<VxText>& line, const std::string& text);
};

}  // namespace states
