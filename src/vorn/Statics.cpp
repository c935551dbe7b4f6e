/*
 * Brings class-level state to its start-up values and makes the classes known by name. initStatics
 * hands a constant table of name and function pairs to runtime::runStatics. The table follows
 * dependence: points and rectangles stand ahead of VxObject, the camera and the tilemap, and VxG
 * comes after all of them. The last entry, registerClasses, sets no values and only asks for class
 * tables. Because tests run the whole table again, a step must cope with used state, as
 * VxCamera::staticInit does when it empties its pool and forgets the default camera list.
 */
#include "vorn/Statics.h"

#include "runtime/Bootstrap.h"
#include "vorn/VxCamera.h"
#include "vorn/VxCameraFollowStyle.h"
#include "vorn/VxCameraShakeDirection.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/VxSubState.h"
#include "vorn/VxType.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/effects/VxFlicker.h"
#include "vorn/effects/particles/VxEmitterMode.h"
#include "vorn/effects/particles/VxTypedEmitter.h"
#include "vorn/group/VxTypedSpriteGroup.h"
#include "vorn/input/VxInputState.h"
#include "vorn/input/VxPointer.h"
#include "vorn/input/gamepad/OUYAButtonID.h"
#include "vorn/input/gamepad/VxGamepad.h"
#include "vorn/input/gamepad/VxGamepadButton.h"
#include "vorn/input/gamepad/VxGamepadManager.h"
#include "vorn/input/gamepad/XboxButtonID.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/input/keyboard/VxKeyList.h"
#include "vorn/input/keyboard/VxKeyName.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/math/VxAngle.h"
#include "vorn/math/VxCallbackPoint.h"
#include "vorn/math/VxMath.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRandom.h"
#include "vorn/math/VxRect.h"
#include "vorn/math/VxVelocity.h"
#include "vorn/system/ASSET_assets_sounds_beep_ogg.h"
#include "vorn/system/ASSET_assets_sounds_vorn_ogg.h"
#include "vorn/system/VxAssets.h"
#include "vorn/system/VxBGSprite.h"
#include "vorn/system/VxLinkedList.h"
#include "vorn/system/VxQuadTree.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/VxSplash.h"
#include "vorn/system/VxVersion.h"
#include "vorn/system/debug/ConsoleUtil.h"
#include "vorn/system/debug/LogStyle.h"
#include "vorn/system/debug/VxButtonAlignment.h"
#include "vorn/system/debug/VxDebuggerLayout.h"
#include "vorn/system/debug/Window.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/frontEnds/BitmapLogFrontEnd.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/frontEnds/ConsoleFrontEnd.h"
#include "vorn/system/frontEnds/DebuggerFrontEnd.h"
#include "vorn/system/frontEnds/LogFrontEnd.h"
#include "vorn/system/frontEnds/PluginFrontEnd.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/system/frontEnds/VCRFrontEnd.h"
#include "vorn/system/frontEnds/WatchFrontEnd.h"
#include "vorn/system/layer/Region.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/system/layer/TileSheetExt.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxFrameCollectionType.h"
#include "vorn/system/layer/frames/VxFrameType.h"
#include "vorn/system/layer/frames/VxRotatedFrame.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/system/replay/VxReplay.h"
#include "vorn/system/scaleModes/BaseScaleMode.h"
#include "vorn/system/scaleModes/RatioScaleMode.h"
#include "vorn/system/ui/VxSoundTray.h"
#include "vorn/text/VxText.h"
#include "vorn/text/VxTextAlign.h"
#include "vorn/text/VxTextBorderStyle.h"
#include "vorn/text/VxTextFormat.h"
#include "vorn/text/pxText/PxBitmapFont.h"
#include "vorn/tile/VxTilemap.h"
#include "vorn/tile/VxTilemapAutoTiling.h"
#include "vorn/tile/VxTilemapBuffer.h"
#include "vorn/tweens/VxEase.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/ui/VxBar.h"
#include "vorn/ui/VxBarFillDirection.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxArrayUtil.h"
#include "vorn/util/VxBitmapDataPool.h"
#include "vorn/util/VxCollision.h"
#include "vorn/util/VxColor.h"
#include "vorn/util/VxGradient.h"
#include "vorn/util/VxPath.h"
#include "vorn/util/VxSort.h"
#include "vorn/util/VxSpriteUtil.h"
#include "vorn/util/VxStringUtil.h"
#include "vorn/util/VxTimer.h"
#include "vorn/util/VxTimerManager.h"
#include "vorn/util/helpers/Bounds.h"
#include "vorn/util/helpers/Range.h"
#include "vorn/util/helpers/RangeBounds.h"
#include "vorn/util/helpers/VxPointRangeBounds.h"
#include "vorn/util/loaders/CachedGraphics.h"
#include "vorn/util/loaders/TextureAtlasFrame.h"
#include "vorn/util/loaders/TexturePackerData.h"
#include "vorn/util/loaders/TextureRegion.h"
#include "vorn/util/vxsignal/VxTypedSignal.h"
#include "vorn/vxsprite/GraphicDefault.h"

namespace vorn {

namespace {

// Classes whose tables no static of theirs makes: registered here, so that
// they are found by name from the start, not only once first used.
void registerClasses() {
  // The returned references are dropped, as the calls are made for their side effect.
  // VxBasic::staticClass shows the pattern: a function-local static is built on the first call, so
  // a second run of initStatics finds it already there. The lines are sorted by namespace and then
  // by name. A base class needs no earlier place, since a table that names its parent as an
  // argument, as VxBasic's does, makes the parent's table first.
  VxSubState::staticClass();
  // VxType has no step in kSteps, although VxBasic takes its default vornType from VxType::NONE,
  // so this line is what registers it at start-up.
  VxType::staticClass();
  // VxEmitter and VxSpriteGroup come from VxTypedEmitter.h and VxTypedSpriteGroup.h; there is no
  // include above under either class's own name.
  effects::particles::VxEmitter::staticClass();
  group::VxSpriteGroup::staticClass();
  // The input classes are split between two places. Key names and button ids have a staticInit and
  // therefore a step in kSteps, while the classes here have none listed. A new class goes to
  // kSteps if it has start-up values to set, and its staticInit can then call staticClass as
  // VxCamera's does; otherwise it needs a line here.
  input::VxInputState::staticClass();
  input::VxPointer::staticClass();
  input::gamepad::VxGamepad::staticClass();
  input::gamepad::VxGamepadButton::staticClass();
  input::gamepad::VxGamepadManager::staticClass();
  input::keyboard::VxKeyList::staticClass();
  input::keyboard::VxKeyboard::staticClass();
  math::VxVelocity::staticClass();
  // Nothing else in the table touches the two sound classes, so without these lines they would be
  // found by name only after some other code had used them.
  system::ASSET_assets_sounds_beep_ogg::staticClass();
  system::ASSET_assets_sounds_vorn_ogg::staticClass();
  system::VxBGSprite::staticClass();
  system::VxSound::staticClass();
  // This function is the last step, so the front ends are registered after VxG::staticInit has
  // run. Code in that step cannot count on finding them by name unless something has called their
  // staticClass by then.
  system::frontEnds::BitmapFrontEnd::staticClass();
  system::frontEnds::BitmapLogFrontEnd::staticClass();
  system::frontEnds::CameraFrontEnd::staticClass();
  system::frontEnds::ConsoleFrontEnd::staticClass();
  system::frontEnds::DebuggerFrontEnd::staticClass();
  system::frontEnds::LogFrontEnd::staticClass();
  system::frontEnds::PluginFrontEnd::staticClass();
  system::frontEnds::SoundFrontEnd::staticClass();
  system::frontEnds::VCRFrontEnd::staticClass();
  system::frontEnds::WatchFrontEnd::staticClass();
  // TileSheetExt, from the same namespace, has its own step because it has static state:
  // VxCamera::render adds to its DRAWCALLS counter.
  system::layer::Region::staticClass();
  system::layer::TileSheetData::staticClass();
  // VxFrame and the two frame enumerations have steps in kSteps and are set up by now; these two
  // frame classes only need their tables.
  system::layer::frames::VxRotatedFrame::staticClass();
  system::layer::frames::VxSpriteFrames::staticClass();
  // BaseScaleMode has a step of its own, so only this mode is left to register.
  system::scaleModes::RatioScaleMode::staticClass();
  system::ui::VxSoundTray::staticClass();
  text::VxText::staticClass();
  text::VxTextFormat::staticClass();
  tile::VxTilemapBuffer::staticClass();
  ui::VxBar::staticClass();
  util::VxTimerManager::staticClass();
  // Each instantiation of a template is a separate class with its own staticClass, so these lines
  // register the double versions alone. Bounds of another number type would need its own line to
  // be found from the start.
  util::helpers::Bounds<double>::staticClass();
  util::helpers::Range<double>::staticClass();
  util::helpers::RangeBounds<double>::staticClass();
  util::helpers::VxPointRangeBounds::staticClass();
  // Camera batches hold a CachedGraphics each, but holding a reference to a class does not make
  // its table, so the loaders are registered here like the rest.
  util::loaders::CachedGraphics::staticClass();
  util::loaders::TextureAtlasFrame::staticClass();
  util::loaders::TexturePackerData::staticClass();
  util::loaders::TextureRegion::staticClass();
  vxsprite::GraphicDefault::staticClass();
}

// Order matters: a class's statics may use those of the classes before it.
constexpr runtime::StaticInit kSteps[] = {
    {"vorn.util.LabelValuePair", &util::LabelValuePair::staticInit},
    {"vorn.util.VxStringUtil", &util::VxStringUtil::staticInit},
    {"vorn.math.VxPoint", &math::VxPoint::staticInit},
    {"vorn.math.VxCallbackPoint", &math::VxCallbackPoint::staticInit},
    {"vorn.math.VxRect", &math::VxRect::staticInit},
    {"vorn.VxObject", &VxObject::staticInit},
    {"vorn.system.VxLinkedList", &system::VxLinkedList::staticInit},
    {"vorn.system.VxQuadTree", &system::VxQuadTree::staticInit},
    {"vorn.effects.VxFlicker", &effects::VxFlicker::staticInit},
    {"vorn.effects.particles.VxEmitterMode", &effects::particles::VxEmitterMode::staticInit},
    {"vorn.math.VxMath", &math::VxMath::staticInit},
    {"vorn.math.VxAngle", &math::VxAngle::staticInit},
    {"vorn.math.VxRandom", &math::VxRandom::staticInit},
    {"vorn.util.VxArrayUtil", &util::VxArrayUtil::staticInit},
    {"vorn.util.VxColor", &util::VxColor::staticInit},
    {"vorn.util.VxSpriteUtil", &util::VxSpriteUtil::staticInit},
    {"vorn.util.VxBitmapDataPool", &util::VxBitmapDataPool::staticInit},
    {"vorn.util.VxCollision", &util::VxCollision::staticInit},
    {"vorn.util.VxGradient", &util::VxGradient::staticInit},
    {"vorn.util._VxSignal", &util::vxsignal::VxTypedSignal::staticInit},
    {"vorn.util.VxTimer", &util::VxTimer::staticInit},
    {"vorn.util.VxPath", &util::VxPath::staticInit},
    {"vorn.tweens.VxTween", &tweens::VxTween::staticInit},
    {"vorn.tweens.VxEase", &tweens::VxEase::staticInit},
    {"vorn.util.VxSort", &util::VxSort::staticInit},
    {"vorn.VxCameraFollowStyle", &VxCameraFollowStyle::staticInit},
    {"vorn.VxCameraShakeDirection", &VxCameraShakeDirection::staticInit},
    {"vorn.system.layer.TileSheetExt", &system::layer::TileSheetExt::staticInit},
    {"vorn.system.layer.frames.VxFrameType", &system::layer::frames::VxFrameType::staticInit},
    {"vorn.system.layer.frames.VxFrameCollectionType", &system::layer::frames::VxFrameCollectionType::staticInit},
    {"vorn.system.layer.frames.VxFrame", &system::layer::frames::VxFrame::staticInit},
    {"vorn.animation.VxAnimationController", &animation::VxAnimationController::staticInit},
    {"vorn.VxCamera", &VxCamera::staticInit},
    {"vorn.system.VxSplash", &system::VxSplash::staticInit},
    {"vorn.system.VxAssets", &system::VxAssets::staticInit},
    {"vorn.system.VxVersion", &system::VxVersion::staticInit},
    {"vorn.system.scaleModes.BaseScaleMode", &system::scaleModes::BaseScaleMode::staticInit},
    {"vorn.text.VxTextAlign", &text::VxTextAlign::staticInit},
    {"vorn.text.VxTextBorderStyle", &text::VxTextBorderStyle::staticInit},
    {"vorn.text.pxText.PxBitmapFont", &text::pxText::PxBitmapFont::staticInit},
    {"vorn.ui.VxBarFillDirection", &ui::VxBarFillDirection::staticInit},
    {"vorn.input.gamepad.XboxButtonID", &input::gamepad::XboxButtonID::staticInit},
    {"vorn.input.gamepad.OUYAButtonID", &input::gamepad::OUYAButtonID::staticInit},
    {"vorn.input.keyboard.VxKey", &input::keyboard::VxKey::staticInit},
    {"vorn.input.keyboard.VxKeyName", &input::keyboard::VxKeyName::staticInit},
    {"vorn.tile.VxTilemapAutoTiling", &tile::VxTilemapAutoTiling::staticInit},
    {"vorn.tile.VxTilemap", &tile::VxTilemap::staticInit},
    {"vorn.system.debug.LogStyle", &system::debug::LogStyle::staticInit},
    {"vorn.system.debug.VxDebuggerLayout", &system::debug::VxDebuggerLayout::staticInit},
    {"vorn.system.debug.VxButtonAlignment", &system::debug::VxButtonAlignment::staticInit},
    {"vorn.system.debug.ConsoleUtil", &system::debug::ConsoleUtil::staticInit},
    {"vorn.system.debug.Window", &system::debug::Window::staticInit},
    {"vorn.system.replay.VxReplay", &system::replay::VxReplay::staticInit},
    // The facade's front ends use the pools, signals and camera statics above.
    {"vorn.VxG", &VxG::staticInit},
    {"classes", &registerClasses},
};

}  // namespace

// Has to run before the first camera is made: VxCamera::set_zoom falls back to defaultZoom when it
// is given 0, and the VxCamera step is what sets defaultZoom to 1. A step added to kSteps should
// assign its values rather than append to them, or state would pile up from one test case to the
// next.
void initStatics() { runtime::runStatics(kSteps); }

}  // namespace vorn
