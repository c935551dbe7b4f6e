/*
 * Builds the volume overlay, shows it and slides it away again. show puts the tray at the top
 * edge, starts the wait and lights the bars; update counts the wait down, moves the tray up and,
 * once it is out of view, saves the sound settings. _timer and the vertical position together are
 * the state: a positive timer means waiting, and a position above the hidden one means sliding.
 */
#include "vorn/system/ui/VxSoundTray.h"

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/media/Sound.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/system/VxAssets.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/util/VxSave.h"

namespace vorn::system::ui {

using platform::display::Bitmap;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;

void VxSoundTray::init() {
  _defaultScale = 2;
  _width = 80;
  Sprite::init();
  set_visible(false);
  set_scaleX(_defaultScale);
  set_scaleY(_defaultScale);

  auto panel = make<Bitmap>(make<BitmapData>(_width, 30, true, 0x7F000000));
  screenCenter();
  addChild(panel);

  auto caption = make<platform::text::TextField>();
  caption->set_width(panel->get_width());
  caption->set_height(panel->get_height());
  caption->set_multiline(true);
  caption->set_wordWrap(true);
  caption->set_selectable(false);
  platform::text::TextFormat format(VxAssets::FONT_DEFAULT, 8, 0xFFFFFF);
  format.align = "center";
  caption->set_defaultTextFormat(format);
  addChild(caption);
  caption->set_text("VOLUME");
  caption->set_y(16);

  _bars.clear();
  for (int32_t i = 1; i <= 10; ++i) {
    auto bar = make<Bitmap>(make<BitmapData>(4, i, false, 0xFFFFFFFF));
    // Bars are 4 wide on a pitch of 6, so the first starts at 10 and the tenth at 64. Subtracting
    // the height from 15 puts every foot on the same line.
    bar->set_x(10 + 6 * (i - 1));
    bar->set_y(15 - i);
    addChild(bar);
    _bars.push_back(bar);
  }

  set_y(-get_height());
  set_visible(false);
}

void VxSoundTray::show(bool silent) {
  if (!silent) {
    Ref<platform::media::Sound> beep = platform::assets::Assets::getSound("assets/sounds/beep" + std::string(".ogg"));
    // Without the beep asset load gives no sound: the tray shows silently.
    Ref<VxSound> sound = beep ? VxG::sound->load(runtime::Dynamic(beep)) : nullptr;
    if (sound) sound->play();
  }
  _timer = 1;
  set_y(0);
  set_visible(true);
  active = true;
  // Rounds to the nearest tenth: a volume of 0.25 gives floor(3.0), so three bars are lit. Muting
  // lights none, whatever the volume.
  int32_t lit = static_cast<int32_t>(std::floor(VxG::sound->get_volume() * 10 + 0.5));
  if (VxG::sound->muted) lit = 0;
  for (std::size_t k = 0; k < _bars.size(); ++k) _bars[k]->set_alpha(static_cast<int32_t>(k) < lit ? 1 : 0.5);
}

void VxSoundTray::update(double ms) {
  // The call that uses up the timer still returns here, so sliding starts with the next one.
  if (_timer > 0) {
    _timer -= ms / 1000;
    return;
  }
  if (get_y() <= -get_height()) return;
  // Two game heights per second: with a height of 480, a frame of 16 ms moves the tray by 15.36.
  set_y(get_y() - (ms / 1000) * VxG::height * 2);
  if (get_y() > -get_height()) return;
  set_visible(false);
  active = false;
  // The values are written only when the slide ends, not on each volume change.
  if (VxG::save->data) {
    VxG::save->data->set("mute", VxG::sound->muted);
    VxG::save->data->set("volume", VxG::sound->get_volume());
  }
  VxG::save->flush();
}

void VxSoundTray::screenCenter() {
  Ref<VxGame> game = VxG::game;
  Ref<platform::display::Stage> stage = VxG::get_stage();
  if (!game || !stage) return;
  // Dividing by the game's scale cancels it. With a stage 800 wide, game x 40 and game scale 2, x
  // is ((800 - 160) * 0.5 - 40) / 2 = 140.
  set_scaleX(_defaultScale / game->get_scaleX());
  set_scaleY(_defaultScale / game->get_scaleY());
  set_x(((stage->get_stageWidth() - _width * _defaultScale) * 0.5 - game->get_x()) / game->get_scaleX());
}

}  // namespace vorn::system::ui
