/*
 * Keeps a sprite's named animations and controls which of its frames is shown. The adders turn
 * frame numbers, names, indices or a prefix into positions in the sprite's frame list; play makes
 * one animation current, update advances it, and set_frameIndex puts a frame on the sprite and
 * fires the callback. With no current animation, a prerotated one follows the sprite's angle
 * instead. The sprite is held weakly, so methods lock it before use and cope with its absence. Its
 * frames must be loaded before animations are added, because positions are checked or looked up at
 * that moment.
 */
#include "vorn/animation/VxAnimationController.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxRandom.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::animation {

using runtime::Dynamic;
using runtime::Ref;
using system::layer::frames::VxFrame;
using system::layer::frames::VxSpriteFrames;

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
  // The size test comes first because the subtraction would wrap for a suffix longer than the
  // text.
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int32_t hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Frame names carry their number as text: "0x" always gives a (hex) number,
// otherwise leading blanks, a sign and decimal digits, none read meaning no
// number. Digits past 32 bits wrap.
std::optional<int32_t> parseNumber(const std::string& text) {
  std::size_t i = 0;
  // Unsigned, so that digits past 32 bits wrap in a defined way, where signed overflow would be
  // undefined.
  uint32_t value = 0;
  // "0x1F" gives 1 * 16 + 15 = 31, and "0x" alone gives 0, since no digit is demanded here as it
  // is for decimals.
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    for (i = 2; i < text.size() && hexDigit(text[i]) >= 0; ++i)
      value = value * 16u + static_cast<uint32_t>(hexDigit(text[i]));
    return static_cast<int32_t>(value);
  }
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digitsStart = i;
  // "0012.png" stops at the dot and gives 12, while ".png" reads no digit and gives no number.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  if (i == digitsStart) return std::nullopt;
  // Negated while still unsigned: for "-5" the value 0 - 5 wraps and converts to -5.
  return static_cast<int32_t>(negative ? 0u - value : value);
}

// The text of name between a head and a tail length; empty when they overlap.
std::string between(const std::string& name, std::size_t head, std::size_t tail) {
  // Guards the subtraction below. With head 3 and tail 4, "run0" is too short (7 > 4) and gives
  // empty text, while "run0012.png" leaves 11 - 4 - 3 = 4 characters, "0012".
  if (head + tail > name.size()) return {};
  return name.substr(head, name.size() - tail - head);
}

const VxSpriteFrames::FrameList* frameListOf(const Ref<VxSprite>& sprite) {
  if (!sprite || !sprite->framesData || !sprite->framesData->frames) return nullptr;
  return sprite->framesData->frames.get();
}

// Name-based adders need a graphic that came from an atlas.
bool hasAtlas(const Ref<VxSprite>& sprite) {
  return sprite && sprite->get_cachedGraphics() && sprite->get_cachedGraphics()->data;
}

}  // namespace

void VxAnimationController::init(const Ref<VxSprite>& sprite) {
  // No valid position, so a first set_frameIndex(0) counts as a change and does put a frame on the
  // sprite.
  frameIndex = -1;
  _sprite = sprite;
}

void VxAnimationController::update() {
  if (_curAnim) {
    _curAnim->update();
  } else if (_prerotated) {
    if (const Ref<VxSprite> sprite = _sprite.lock()) _prerotated->set_angle(sprite->get_angle());
  }
}

Ref<VxAnimationController> VxAnimationController::copyFrom(const Ref<VxAnimationController>& controller) {
  if (!controller) return self<VxAnimationController>();
  // Taken before our own animations go, so that copying from ourselves keeps them.
  struct Copy {
    std::string name;
    Ref<FrameList> frames;
    int32_t frameRate;
    bool looped;
  };
  std::vector<Copy> copies;
  // The frame lists are shared, not duplicated; add below makes its own copy only when it must
  // drop numbers this sprite doesn't have.
  for (const auto& [key, anim] : controller->_animations)
    if (anim) copies.push_back({anim->name, anim->_frames, anim->get_frameRate(), anim->looped});
  const bool prerotated = controller->_prerotated != nullptr;
  const std::optional<std::string> current =
      controller->_curAnim ? std::optional<std::string>(controller->_curAnim->name) : std::nullopt;
  const int32_t index = controller->frameIndex;

  destroyAnimations();
  for (std::size_t i = 0; i < copies.size(); ++i)
    add(copies[i].name, copies[i].frames, copies[i].frameRate, copies[i].looped);
  if (prerotated) createPrerotated();
  if (current) set_name(current);
  // Comes after the name, so that the frame the other controller was showing wins over the start
  // frame that play picks.
  set_frameIndex(index);
  return self<VxAnimationController>();
}

void VxAnimationController::createPrerotated(Ref<VxAnimationController> controller) {
  destroyAnimations();
  // A controller passed in supplies the sprite whose baked angle is used; the new animation is
  // still stored here.
  if (!controller) controller = self<VxAnimationController>();
  const Ref<VxSprite> sprite = controller->_sprite.lock();
  _prerotated = runtime::make<VxPrerotatedAnimation>(controller, sprite ? sprite->bakedRotationAngle : 0.0);
}

void VxAnimationController::destroyAnimations() {
  clearAnimations();
  clearPrerotated();
}

void VxAnimationController::destroy() {
  destroyAnimations();
  _animations.clear();
  callback = nullptr;
  _sprite.reset();
}

void VxAnimationController::clearPrerotated() {
  if (_prerotated) _prerotated->destroy();
  _prerotated = nullptr;
}

void VxAnimationController::clearAnimations() {
  // Each animation leaves the map before its destroy runs, and the local reference keeps it alive
  // for the call. Code reached from destroy therefore can't find it by name, and no iterator is
  // held across the call.
  while (!_animations.empty()) {
    const Ref<VxAnimation> anim = _animations.begin()->second;
    _animations.erase(_animations.begin());
    if (anim) anim->destroy();
  }
  _curAnim = nullptr;
}

void VxAnimationController::add(const std::string& name, Ref<FrameList> frames, int32_t frameRate, bool looped) {
  if (!frames) return;
  // Numbers at or past this count are dropped: with 4 frames, {0, 3, 4, 7} becomes {0, 3}. A
  // sprite that is gone counts as having 0 frames.
  const int32_t count = get_frames();
  Ref<FrameList> list = frames;
  // Runs from the end, so that erasing an entry doesn't shift those still to be checked. Testing
  // before the decrement ends the loop at 0 without using a wrapped index.
  for (std::size_t i = list->size(); i-- > 0;) {
    if ((*list)[i] < count) continue;
    // The caller's array is never changed: drop from a copy.
    if (list == frames) list = std::make_shared<FrameList>(*frames);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (list->empty()) return;
  // When nothing was dropped, the animation holds the caller's own list. An animation already
  // stored under this name is replaced in the map only: if it was current, it stays current until
  // another is chosen.
  _animations[name] = runtime::make<VxAnimation>(self<VxAnimationController>(), name, list, frameRate, looped);
}

void VxAnimationController::add(const std::string& name, std::initializer_list<int32_t> frames, int32_t frameRate,
                                bool looped) {
  add(name, std::make_shared<FrameList>(frames), frameRate, looped);
}

void VxAnimationController::append(const std::string& name, std::vector<int32_t> frames) {
  const Ref<VxAnimation> anim = getByName(name);
  if (!anim || !anim->_frames) return;
  const int32_t count = get_frames();
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (frames[i] < count) anim->_frames->push_back(frames[i]);
}

void VxAnimationController::addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                                       int32_t frameRate, bool looped) {
  if (!hasAtlas(_sprite.lock())) return;
  auto list = std::make_shared<FrameList>();
  byNamesHelper(*list, frameNames);
  if (!list->empty())
    _animations[name] = runtime::make<VxAnimation>(self<VxAnimationController>(), name, list, frameRate, looped);
}

void VxAnimationController::appendByNames(const std::string& name, const std::vector<std::string>& frameNames) {
  const Ref<VxAnimation> anim = getByName(name);
  if (!anim || !anim->_frames || !hasAtlas(_sprite.lock())) return;
  byNamesHelper(*anim->_frames, frameNames);
}

void VxAnimationController::addByStringIndices(const std::string& name, const std::string& prefix,
                                               const std::vector<std::string>& indices, const std::string& postfix,
                                               int32_t frameRate, bool looped) {
  if (!hasAtlas(_sprite.lock())) return;
  auto list = std::make_shared<FrameList>();
  byStringIndicesHelper(*list, prefix, indices, postfix);
  if (!list->empty())
    _animations[name] = runtime::make<VxAnimation>(self<VxAnimationController>(), name, list, frameRate, looped);
}

void VxAnimationController::appendByStringIndices(const std::string& name, const std::string& prefix,
                                                  const std::vector<std::string>& indices,
                                                  const std::string& postfix) {
  const Ref<VxAnimation> anim = getByName(name);
  if (!anim || !anim->_frames || !hasAtlas(_sprite.lock())) return;
  byStringIndicesHelper(*anim->_frames, prefix, indices, postfix);
}

void VxAnimationController::addByIndices(const std::string& name, const std::string& prefix,
                                         const std::vector<int32_t>& indices, const std::string& postfix,
                                         int32_t frameRate, bool looped) {
  if (!hasAtlas(_sprite.lock())) return;
  auto list = std::make_shared<FrameList>();
  byIndicesHelper(*list, prefix, indices, postfix);
  if (!list->empty())
    _animations[name] = runtime::make<VxAnimation>(self<VxAnimationController>(), name, list, frameRate, looped);
}

void VxAnimationController::appendByIndices(const std::string& name, const std::string& prefix,
                                            const std::vector<int32_t>& indices, const std::string& postfix) {
  const Ref<VxAnimation> anim = getByName(name);
  if (!anim || !anim->_frames || !hasAtlas(_sprite.lock())) return;
  byIndicesHelper(*anim->_frames, prefix, indices, postfix);
}

int32_t VxAnimationController::findSpriteFrame(const std::string& prefix, int32_t index, const std::string& postfix) {
  const Ref<VxSprite> sprite = _sprite.lock();
  const VxSpriteFrames::FrameList* list = frameListOf(sprite);
  if (!list) return -1;
  const int32_t count = sprite->frames;
  // The sprite's frame count and the list's length are separate values, so the index must stay
  // within both.
  for (int32_t i = 0; i < count && static_cast<std::size_t>(i) < list->size(); ++i) {
    const Ref<VxFrame>& frame = (*list)[static_cast<std::size_t>(i)];
    if (!frame || !startsWith(frame->name, prefix) || !endsWith(frame->name, postfix)) continue;
    // Compares numbers, not text: with prefix "run" and postfix ".png", index 7 matches
    // "run0007.png". The first match in list order wins.
    const std::optional<int32_t> number = parseNumber(between(frame->name, prefix.size(), postfix.size()));
    if (number && *number == index) return i;
  }
  return -1;
}

void VxAnimationController::addByPrefix(const std::string& name, const std::string& prefix, int32_t frameRate,
                                        bool looped) {
  if (!hasAtlas(_sprite.lock())) return;
  std::vector<FrameRef> found;
  findByPrefix(found, prefix);
  if (found.empty()) return;
  auto list = std::make_shared<FrameList>();
  byPrefixHelper(*list, found, prefix);
  if (!list->empty())
    _animations[name] = runtime::make<VxAnimation>(self<VxAnimationController>(), name, list, frameRate, looped);
}

void VxAnimationController::appendByPrefix(const std::string& name, const std::string& prefix) {
  const Ref<VxAnimation> anim = getByName(name);
  if (!anim || !anim->_frames || !hasAtlas(_sprite.lock())) return;
  std::vector<FrameRef> found;
  findByPrefix(found, prefix);
  if (found.empty()) return;
  byPrefixHelper(*anim->_frames, found, prefix);
}

void VxAnimationController::play(const std::optional<std::string>& name, bool force, int32_t frame) {
  // No name means stop: nothing is current afterwards, and the sprite keeps the frame it last had.
  if (!name) {
    if (_curAnim) _curAnim->stop();
    _curAnim = nullptr;
    return;
  }
  const Ref<VxAnimation> anim = getByName(*name);
  if (!anim) return;
  // Replaying the current name must not stop it first: stop marks it finished, and an unforced
  // play would then restart a once-only animation instead of letting it go on.
  if (_curAnim && _curAnim->name != *name) _curAnim->stop();
  _curAnim = anim;
  // Current before it plays, so its start frame reaches the sprite at once.
  anim->play(force, frame);
}

void VxAnimationController::pause() {
  if (_curAnim) _curAnim->paused = true;
}

void VxAnimationController::resume() {
  if (_curAnim) _curAnim->paused = false;
}

Ref<VxAnimation> VxAnimationController::getByName(const std::string& name) {
  // Uses find because operator[] would insert a null animation for an unknown name.
  const auto found = _animations.find(name);
  return found == _animations.end() ? nullptr : found->second;
}

void VxAnimationController::randomFrame() {
  // Dropped first, or the next update could move the sprite off the random frame.
  if (_curAnim) _curAnim->stop();
  _curAnim = nullptr;
  set_frameIndex(math::VxRandom::int_(0, get_frames() - 1));
}

void VxAnimationController::fireCallback() {
  if (!callback) return;
  // The callback may replace itself or change the animation.
  const FrameCallback call = callback;
  const std::optional<std::string> name = _curAnim ? std::optional<std::string>(_curAnim->name) : std::nullopt;
  // Passes the position in the animation, then the sprite's frame number: a list {4, 5, 6} at its
  // second position reports 1 and 5. With no current animation both are the frame number.
  call(name, _curAnim ? _curAnim->get_curFrame() : frameIndex, frameIndex);
}

void VxAnimationController::byNamesHelper(FrameList& addTo, const std::vector<std::string>& frameNames) {
  const Ref<VxSprite> sprite = _sprite.lock();
  if (!sprite || !sprite->framesData || !sprite->framesData->framesHash) return;
  const VxSpriteFrames::FrameMap& hash = *sprite->framesData->framesHash;
  // Names not in the hash are passed over, so fewer positions than names may be added; order and
  // repeats follow the request.
  for (std::size_t i = 0; i < frameNames.size(); ++i) {
    const auto found = hash.find(frameNames[i]);
    if (found != hash.end()) addTo.push_back(getFrameIndex(found->second));
  }
}

void VxAnimationController::byStringIndicesHelper(FrameList& addTo, const std::string& prefix,
                                                  const std::vector<std::string>& indices,
                                                  const std::string& postfix) {
  std::vector<std::string> names;
  names.reserve(indices.size());
  // The indices stay text, so zero padding must match: "run", "0007" and ".png" look up exactly
  // "run0007.png", which byIndicesHelper would find from the number 7.
  for (std::size_t i = 0; i < indices.size(); ++i) names.push_back(prefix + indices[i] + postfix);
  byNamesHelper(addTo, names);
}

void VxAnimationController::byIndicesHelper(FrameList& addTo, const std::string& prefix,
                                            const std::vector<int32_t>& indices, const std::string& postfix) {
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const int32_t position = findSpriteFrame(prefix, indices[i], postfix);
    if (position != -1) addTo.push_back(position);
  }
}

void VxAnimationController::byPrefixHelper(FrameList& addTo, std::vector<FrameRef>& animFrames,
                                           const std::string& prefix) {
  if (animFrames.empty() || !animFrames[0]) return;
  const std::string& first = animFrames[0]->name;
  // The postfix runs from the first dot after the prefix to the end, and the first frame decides
  // it for the whole group. With prefix "run", "run0012.png" has its dot at 7, so the postfix is
  // 11 - 7 = 4 characters long. With no dot it is 0.
  const std::size_t dot = prefix.size() <= first.size() ? first.find('.', prefix.size()) : std::string::npos;
  const std::size_t postfix = dot == std::string::npos ? 0 : first.size() - dot;
  // These lengths are shared by all controllers and read by frameSortFunction, so they must be set
  // before the sort and stay unchanged until it ends.
  prefixLength = static_cast<int32_t>(prefix.size());
  postfixLength = static_cast<int32_t>(postfix);
  // Ordering by number puts "run10" after "run9", which text order would not. Frames with equal
  // numbers may end up in either order.
  std::sort(animFrames.begin(), animFrames.end(),
            [](const FrameRef& a, const FrameRef& b) { return frameSortFunction(a, b) < 0; });
  for (std::size_t i = 0; i < animFrames.size(); ++i) addTo.push_back(getFrameIndex(animFrames[i]));
}

void VxAnimationController::findByPrefix(std::vector<FrameRef>& animFrames, const std::string& prefix) {
  const VxSpriteFrames::FrameList* list = frameListOf(_sprite.lock());
  if (!list) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Ref<VxFrame>& frame = (*list)[i];
    if (frame && startsWith(frame->name, prefix)) animFrames.push_back(frame);
  }
}

int32_t VxAnimationController::set_frameIndex(int32_t frame) {
  const Ref<VxSprite> sprite = _sprite.lock();
  if (!sprite || !sprite->framesData) return frameIndex;
  const int32_t count = sprite->frames;
  // No frames to index: the index stays as it is.
  if (count <= 0) return frameIndex;
  // With 8 frames, 10 becomes 2, while -3 stays -3, falls outside the list and gives the sprite a
  // null frame.
  frame %= count;  // keeps the sign of frame, as intended
  if (frame != frameIndex) {
    const VxSpriteFrames::FrameList* list = frameListOf(sprite);
    const bool inList = list && frame >= 0 && static_cast<std::size_t>(frame) < list->size();
    sprite->set_frame(inList ? (*list)[static_cast<std::size_t>(frame)] : nullptr);
    // Stored before the callback, which reads it. The callback may also change the index again, so
    // the field is returned and not the local value.
    frameIndex = frame;
    fireCallback();
  }
  return frameIndex;
}

std::optional<std::string> VxAnimationController::get_frameName() {
  const Ref<VxSprite> sprite = _sprite.lock();
  if (!sprite || !sprite->get_frame()) return std::nullopt;
  return sprite->get_frame()->name;
}

std::string VxAnimationController::set_frameName(const std::string& value) {
  const Ref<VxSprite> sprite = _sprite.lock();
  if (!sprite || !sprite->framesData || !sprite->framesData->framesHash) return value;
  const VxSpriteFrames::FrameMap& hash = *sprite->framesData->framesHash;
  const auto found = hash.find(value);
  if (found == hash.end()) return value;
  // Reached only when the name exists, so an unknown name leaves the current animation playing. It
  // is dropped so that update doesn't overwrite the chosen frame.
  if (_curAnim) _curAnim->stop();
  _curAnim = nullptr;
  const Ref<VxFrame> frame = found->second;
  if (frame) set_frameIndex(getFrameIndex(frame));
  return value;
}

std::optional<std::string> VxAnimationController::get_name() {
  if (!_curAnim) return std::nullopt;
  return _curAnim->name;
}

std::optional<std::string> VxAnimationController::set_name(const std::optional<std::string>& value) {
  play(value);
  return value;
}

Ref<VxAnimation> VxAnimationController::get_curAnim() { return _curAnim; }

Ref<VxAnimation> VxAnimationController::set_curAnim(const Ref<VxAnimation>& anim) {
  if (anim != _curAnim) {
    if (_curAnim) _curAnim->stop();
    // Played before it is current: its start frame waits for its next step.
    if (anim) anim->play();
    _curAnim = anim;
  }
  return anim;
}

bool VxAnimationController::get_paused() { return _curAnim && _curAnim->paused; }

bool VxAnimationController::set_paused(bool value) {
  if (_curAnim) _curAnim->paused = value;
  return value;
}

// Having nothing to play counts as finished.
bool VxAnimationController::get_finished() { return !_curAnim || _curAnim->finished; }

bool VxAnimationController::set_finished(bool value) {
  // Only true has an effect; play is what makes a finished animation run again.
  if (value && _curAnim) {
    // Held locally because set_frameIndex fires the callback, which may replace the current
    // animation.
    const Ref<VxAnimation> anim = _curAnim;
    anim->finished = true;
    // The last frame number of the list, not its position.
    if (anim->_frames && !anim->_frames->empty()) set_frameIndex(anim->_frames->back());
  }
  return value;
}

int32_t VxAnimationController::get_frames() {
  const Ref<VxSprite> sprite = _sprite.lock();
  return sprite ? sprite->frames : 0;
}

int32_t VxAnimationController::getFrameIndex(const FrameRef& frame) {
  const VxSpriteFrames::FrameList* list = frameListOf(_sprite.lock());
  if (!list) return -1;
  // Compares pointers, not names, so the frame must be the very object in the list; frames with
  // equal names stay distinct.
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] == frame) return static_cast<int32_t>(i);
  return -1;
}

int32_t VxAnimationController::frameSortFunction(const FrameRef& frame1, const FrameRef& frame2) {
  auto numberOf = [](const FrameRef& frame) {
    // A null frame sorts as 0, and so does a name with no number between prefix and postfix.
    if (!frame) return 0;
    const auto head = static_cast<std::size_t>(prefixLength < 0 ? 0 : prefixLength);
    const auto tail = static_cast<std::size_t>(postfixLength < 0 ? 0 : postfixLength);
    return parseNumber(between(frame->name, head, tail)).value_or(0);
  };
  const int32_t a = numberOf(frame1);
  const int32_t b = numberOf(frame2);
  // Compared instead of subtracted, since a difference could overflow for numbers far apart.
  return a > b ? 1 : a < b ? -1 : 0;
}

void VxAnimationController::staticInit() {
  // The results are dropped: the calls are made so that the class descriptions are requested here
  // and not at some later first use.
  staticClass();
  VxBaseAnimation::staticClass();
  VxAnimation::staticClass();
  VxPrerotatedAnimation::staticClass();
  prefixLength = 0;
  postfixLength = 0;
}

}  // namespace vorn::animation
