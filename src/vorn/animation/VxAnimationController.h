#pragma once
// A sprite's animation registry and player. It keeps the sprite's named
// animations, steps the current one and changes the sprite's frame only
// through set_frameIndex, reporting each change to the optional callback. It
// also drives the pre-rotated animation of sprites with baked rotations.
// Owned by its sprite; the animations are owned by the controller.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Callback.h"
#include "runtime/Object.h"
#include "vorn/animation/VxAnimation.h"
#include "vorn/animation/VxPrerotatedAnimation.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn {
class VxSprite;
}
namespace vorn::system::layer::frames {
class VxFrame;
}

namespace vorn::animation {

class VxAnimationController : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  using FrameList = VxAnimation::FrameList;
  using FrameRef = runtime::Ref<system::layer::frames::VxFrame>;
  // (current animation's name or none, its position or the frame index, frame index)
  using FrameCallback = runtime::Callback<void(const std::optional<std::string>&, int32_t, int32_t)>;

  // Shared by every controller; set right before each sort by frame number.
  static inline int32_t prefixLength = 0;
  static inline int32_t postfixLength = 0;

  FrameCallback callback;
  // Weak: the sprite owns its controller.
  std::weak_ptr<VxSprite> _sprite;
  std::map<std::string, runtime::Ref<VxAnimation>> _animations;
  runtime::Ref<VxPrerotatedAnimation> _prerotated;

  void init(const runtime::Ref<VxSprite>& sprite);

  virtual void update();
  virtual runtime::Ref<VxAnimationController> copyFrom(const runtime::Ref<VxAnimationController>& controller);
  virtual void createPrerotated(runtime::Ref<VxAnimationController> controller = nullptr);
  virtual void destroyAnimations();
  void destroy() override;
  virtual void clearPrerotated();
  virtual void clearAnimations();

  // Numbers not below the sprite's frame count are dropped (from a copy, so
  // the caller's array stays as it is); an unfiltered array is shared.
  virtual void add(const std::string& name, runtime::Ref<FrameList> frames, int32_t frameRate = 30,
                   bool looped = true);
  // A list written in place, held by the animation alone.
  void add(const std::string& name, std::initializer_list<int32_t> frames, int32_t frameRate = 30,
           bool looped = true);
  virtual void append(const std::string& name, std::vector<int32_t> frames);

  // Name-based adders; they work only on a graphic that came from an atlas.
  virtual void addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                          int32_t frameRate = 30, bool looped = true);
  virtual void appendByNames(const std::string& name, const std::vector<std::string>& frameNames);
  virtual void addByStringIndices(const std::string& name, const std::string& prefix,
                                  const std::vector<std::string>& indices, const std::string& postfix,
                                  int32_t frameRate = 30, bool looped = true);
  virtual void appendByStringIndices(const std::string& name, const std::string& prefix,
                                     const std::vector<std::string>& indices, const std::string& postfix);
  virtual void addByIndices(const std::string& name, const std::string& prefix, const std::vector<int32_t>& indices,
                            const std::string& postfix, int32_t frameRate = 30, bool looped = true);
  virtual void appendByIndices(const std::string& name, const std::string& prefix,
                               const std::vector<int32_t>& indices, const std::string& postfix);
  // Position of the first frame named prefix + number + postfix, or -1.
  virtual int32_t findSpriteFrame(const std::string& prefix, int32_t index, const std::string& postfix);
  virtual void addByPrefix(const std::string& name, const std::string& prefix, int32_t frameRate = 30,
                           bool looped = true);
  virtual void appendByPrefix(const std::string& name, const std::string& prefix);

  // No name stops and clears the current animation; an unknown name does nothing.
  virtual void play(const std::optional<std::string>& name, bool force = false, int32_t frame = 0);
  virtual void pause();
  virtual void resume();
  virtual runtime::Ref<VxAnimation> getByName(const std::string& name);
  virtual void randomFrame();
  virtual void fireCallback();

  virtual void byNamesHelper(FrameList& addTo, const std::vector<std::string>& frameNames);
  virtual void byStringIndicesHelper(FrameList& addTo, const std::string& prefix,
                                     const std::vector<std::string>& indices, const std::string& postfix);
  virtual void byIndicesHelper(FrameList& addTo, const std::string& prefix, const std::vector<int32_t>& indices,
                               const std::string& postfix);
  virtual void byPrefixHelper(FrameList& addTo, std::vector<FrameRef>& animFrames, const std::string& prefix);
  virtual void findByPrefix(std::vector<FrameRef>& animFrames, const std::string& prefix);

  // Returns the stored index, which stays as it was without frames to index.
  virtual int32_t set_frameIndex(int32_t frame);
  virtual std::optional<std::string> get_frameName();
  virtual std::string set_frameName(const std::string& value);
  virtual std::optional<std::string> get_name();
  virtual std::optional<std::string> set_name(const std::optional<std::string>& value);
  virtual runtime::Ref<VxAnimation> get_curAnim();
  virtual runtime::Ref<VxAnimation> set_curAnim(const runtime::Ref<VxAnimation>& anim);
  virtual bool get_paused();
  virtual bool set_paused(bool value);
  virtual bool get_finished();
  virtual bool set_finished(bool value);
  virtual int32_t get_frames();
  // Position of that frame object in the sprite's frame list, or -1.
  virtual int32_t getFrameIndex(const FrameRef& frame);

  // Orders frames by the number between prefixLength and postfixLength of their names.
  static int32_t frameSortFunction(const FrameRef& frame1, const FrameRef& frame2);

  // Resets the shared sort lengths; part of the bootstrap of statics.
  static void staticInit();

  int32_t get_frameIndex() const { return frameIndex; }

 protected:
  // Written only through their setters, which subclasses override, or by the
  // class and its subclasses.
  int32_t frameIndex = -1;  // -1 until a frame is shown
  runtime::Ref<VxAnimation> _curAnim;
};

}  // namespace vorn::animation
