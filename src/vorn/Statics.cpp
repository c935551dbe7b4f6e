#include "vorn/Statics.h"

#include "runtime/Bootstrap.h"
#include "vorn/VxCamera.h"
#include "vorn/VxCameraFollowStyle.h"
#include "vorn/VxCameraShakeDirection.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/system/layer/TileSheetExt.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxFrameCollectionType.h"
#include "vorn/system/layer/frames/VxFrameType.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/system/VxAssets.h"
#include "vorn/system/VxLinkedList.h"
#include "vorn/system/VxQuadTree.h"
#include "vorn/system/VxSplash.h"
#include "vorn/system/VxVersion.h"
#include "vorn/system/scaleModes/BaseScaleMode.h"
#include "vorn/text/VxTextAlign.h"
#include "vorn/text/pxText/PxBitmapFont.h"
#include "vorn/ui/VxBarFillDirection.h"
#include "vorn/text/VxTextBorderStyle.h"
#include "vorn/util/VxSort.h"
#include "vorn/util/VxPath.h"
#include "vorn/util/VxTimer.h"
#include "vorn/tweens/VxEase.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/effects/VxFlicker.h"
#include "vorn/effects/particles/VxEmitterMode.h"
#include "vorn/math/VxCallbackPoint.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxStringUtil.h"
#include "vorn/math/VxAngle.h"
#include "vorn/math/VxMath.h"
#include "vorn/math/VxRandom.h"
#include "vorn/util/VxArrayUtil.h"
#include "vorn/util/VxColor.h"
#include "vorn/util/VxSpriteUtil.h"
#include "vorn/util/VxBitmapDataPool.h"
#include "vorn/util/VxCollision.h"
#include "vorn/util/VxGradient.h"
#include "vorn/util/vxsignal/VxTypedSignal.h"
#include "vorn/input/gamepad/OUYAButtonID.h"
#include "vorn/input/gamepad/XboxButtonID.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/input/keyboard/VxKeyName.h"
#include "vorn/tile/VxTilemap.h"
#include "vorn/tile/VxTilemapAutoTiling.h"
#include "vorn/system/debug/ConsoleUtil.h"
#include "vorn/system/debug/LogStyle.h"
#include "vorn/system/debug/VxButtonAlignment.h"
#include "vorn/system/debug/VxDebuggerLayout.h"
#include "vorn/system/debug/Window.h"
#include "vorn/system/replay/VxReplay.h"

namespace vorn {

namespace {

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
};

}  // namespace

void initStatics() { runtime::runStatics(kSteps); }

}  // namespace vorn
