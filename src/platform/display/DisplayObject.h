#pragma once
// Base of everything in the display list: a transform, an alpha, a colour
// transform, visibility, an optional scroll rectangle and a place in a tree.
//
// A parent owns its children; a child refers to its parent weakly, so a tree
// dropped by everyone else is freed. Subclasses add their own drawing through
// renderContent and contentBounds (both in the object's content space).
//
// get_stage() returns Ref<Stage> (the stage class derives from
// DisplayObjectContainer and overrides it to return itself); every other object
// asks its parent, so an object has a stage exactly while its root is a stage.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Ref.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::geom {
class Transform;
}

namespace platform::display {

class DisplayObjectContainer;
class Stage;
struct RenderPass;

class DisplayObject : public events::EventDispatcher {
 public:
  void init() {}

  double get_x() const { return x_; }
  void set_x(double v) { x_ = v; }
  double get_y() const { return y_; }
  void set_y(double v) { y_ = v; }
  double get_scaleX() const { return scaleX_; }
  void set_scaleX(double v) { scaleX_ = v; }
  double get_scaleY() const { return scaleY_; }
  void set_scaleY(double v) { scaleY_ = v; }
  // Degrees; positive turns +x towards +y (clockwise on screen).
  double get_rotation() const { return rotation_; }
  void set_rotation(double v) { rotation_ = v; }
  // Stored as given; clamped to [0, 1] only when drawn.
  double get_alpha() const { return alpha_; }
  void set_alpha(double v) { alpha_ = v; }
  bool get_visible() const { return visible_; }
  void set_visible(bool v) { visible_ = v; }
  std::optional<geom::Rectangle> get_scrollRect() const { return scrollRect_; }
  void set_scrollRect(const std::optional<geom::Rectangle>& r) { scrollRect_ = r; }
  const std::string& get_name() const { return name_; }
  void set_name(const std::string& v) { name_ = v; }
  bool get_mouseEnabled() const { return mouseEnabled_; }
  void set_mouseEnabled(bool v) { mouseEnabled_ = v; }

  // The same Transform object on every read; it reads and writes this object.
  Ref<geom::Transform> get_transform();
  const geom::ColorTransform& colorTransform() const { return colorTransform_; }
  void setColorTransform(const geom::ColorTransform& ct) { colorTransform_ = ct; }

  Ref<DisplayObjectContainer> get_parent() const { return parent_.lock(); }
  virtual Ref<Stage> get_stage();

  // Bounds in the parent's space; writing sets the scale (nothing when the
  // unscaled size is 0 or the size cannot be reached under the rotation).
  double get_width();
  virtual void set_width(double value);
  double get_height();
  virtual void set_height(double value);
  // Content bounds in targetSpace's own space (global space when null);
  // (0, 0, 0, 0) when nothing is drawn.
  geom::Rectangle getBounds(const Ref<DisplayObject>& targetSpace);
  geom::Point localToGlobal(const geom::Point& point);
  geom::Point globalToLocal(const geom::Point& point);
  // The pointer's last position in this object's own space.
  double get_mouseX() { return pointerPosition().x; }
  double get_mouseY() { return pointerPosition().y; }
  geom::Point pointerPosition();

  // translate(x, y) * rotate(rotation) * scale(scaleX, scaleY).
  geom::Matrix localMatrix() const;
  // The world matrix: the parent's content matrix times the local matrix.
  geom::Matrix concatenatedMatrix() const;
  // The offset a scroll rectangle puts between this object and its content.
  geom::Matrix scrollMatrix() const;

  // Everything drawn by this object and its descendants, in its own space
  // (invisible children included; a scroll rectangle limits it to its area).
  std::optional<geom::Rectangle> fullBounds();

  // Internal: the object's own drawing, below its children, in content space.
  virtual void renderContent(RenderPass& pass) { (void)pass; }
  // Internal: bounds of the object's own drawing in content space.
  virtual std::optional<geom::Rectangle> contentBounds() { return std::nullopt; }

  // Internal helpers for bounds: the axis-aligned box of a transformed rectangle,
  // and the union of two optional boxes.
  static geom::Rectangle transformBox(const geom::Matrix& m, const geom::Rectangle& r);
  static std::optional<geom::Rectangle> unite(const std::optional<geom::Rectangle>& a,
                                              const std::optional<geom::Rectangle>& b);

 protected:
  // Children's bounds in content space; containers override.
  virtual std::optional<geom::Rectangle> childrenBounds() { return std::nullopt; }
  // Records "enterFrame" listeners for the frame loop.
  void listenerAdded(const std::string& type) override;

 private:
  friend class DisplayObjectContainer;

  // The matrix from this object's space to ancestor's own space, walking up;
  // nullopt when ancestor is not above this object.
  std::optional<geom::Matrix> matrixToAncestor(const DisplayObject* ancestor) const;

  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  // Heard "addedToStage" and not yet "removedFromStage": listeners that change
  // the tree mid-dispatch must not make an object hear either one twice.
  bool onStageNotified_ = false;
  std::optional<geom::Rectangle> scrollRect_;
  std::string name_;
  geom::ColorTransform colorTransform_;
  std::weak_ptr<DisplayObjectContainer> parent_;
  Ref<geom::Transform> transform_;
};

}  // namespace platform::display
