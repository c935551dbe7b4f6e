#pragma once
// A retained list of vector drawing commands, drawn below its owner's children.
//
// Paths are kept in the owner's local space, curves unflattened, so that they
// are flattened for the scale they are drawn at. Strokes drawn inside a fill
// follow the fill's command. A fill or stroke still open when the list is drawn
// is drawn as if it had been ended.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Ref.h"
#include "platform/display/CapsStyle.h"
#include "platform/display/GradientType.h"
#include "platform/display/InterpolationMethod.h"
#include "platform/display/JointStyle.h"
#include "platform/display/LineScaleMode.h"
#include "platform/display/SpreadMethod.h"
#include "platform/display/Tilesheet.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"

namespace platform::display {

class Graphics : public runtime::Object {
 public:
  // A straight segment, a quadratic one through a control point, or an arc of
  // an axis-aligned ellipse (angles in radians, turning clockwise on screen).
  struct Segment {
    enum class Kind { Line, Curve, Arc } kind = Kind::Line;
    geom::Point to;
    geom::Point control;  // Curve
    geom::Point centre;   // Arc
    double rx = 0, ry = 0, startAngle = 0, endAngle = 0;
  };
  struct SubPath {
    geom::Point start;
    std::vector<Segment> segments;
    bool closed = false;  // strokes join the end to the start
  };
  struct FillStyle {
    bool gradient = false;
    uint32_t rgb = 0;
    double alpha = 1;
    GradientType type = GradientType::LINEAR;
    std::vector<GradientStop> stops;  // cut to the shortest array, sorted by ratio
    geom::Matrix matrix;              // gradient space to local space
    SpreadMethod spread = SpreadMethod::PAD;
    InterpolationMethod interpolation = InterpolationMethod::RGB;
  };
  struct LineStyle {
    double thickness = 0;
    uint32_t rgb = 0;
    double alpha = 1;
    bool pixelHinting = false;
    LineScaleMode scaleMode = LineScaleMode::NORMAL;
    CapsStyle caps = CapsStyle::ROUND;
    JointStyle joints = JointStyle::ROUND;
    double miterLimit = 3;
  };
  struct Command {
    enum class Kind { Fill, Stroke, Tiles } kind = Kind::Fill;
    std::vector<SubPath> paths;
    FillStyle fill;
    LineStyle line;
    TileCommand tiles;
  };

  void init() {}

  // Drops every command, the open fill and the line style.
  void clear();
  void beginFill(uint32_t rgb, double alpha = 1);
  void beginGradientFill(GradientType type, const std::vector<uint32_t>& colors, const std::vector<double>& alphas,
                         const std::vector<double>& ratios, const std::optional<geom::Matrix>& matrix = std::nullopt,
                         SpreadMethod spreadMethod = SpreadMethod::PAD,
                         InterpolationMethod interpolationMethod = InterpolationMethod::RGB,
                         double focalPointRatio = 0);
  void endFill();
  // No thickness: no stroke for the following segments.
  void lineStyle(std::optional<double> thickness = std::nullopt, uint32_t rgb = 0, double alpha = 1,
                 bool pixelHinting = false, std::optional<LineScaleMode> scaleMode = LineScaleMode::NORMAL,
                 std::optional<CapsStyle> caps = std::nullopt, std::optional<JointStyle> joints = std::nullopt,
                 double miterLimit = 3);
  void dedaTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double x, double y);
  void drawRect(double x, double y, double width, double height);
  void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                     std::optional<double> ellipseHeight = std::nullopt);
  void drawCircle(double x, double y, double radius);
  void drawEllipse(double x, double y, double width, double height);

  // Ends an open fill first, then keeps the tile command in call order.
  void appendTiles(TileCommand command);
  // An empty buffer for a tile command's records, reusing the storage of a
  // command dropped by clear, so a redrawn frame allocates nothing once warm.
  std::vector<double> takeTileBuffer();
  // Rises with every change, so a renderer can tell an unchanged frame.
  uint64_t changeCount() const { return changeCount_; }

  // The commands in drawing order, the open fill and strokes included, as
  // pointers valid until the next change (appended to out).
  void commands(std::vector<const Command*>& out) const;
  // The union of the command bounds in local space: fills by their paths,
  // strokes grown by half their thickness, tiles by their quads.
  std::optional<geom::Rectangle> bounds() const;

 private:
  void startFill(FillStyle style);
  // Moves the open stroke into the list it belongs to.
  void flushStroke();
  // Adds a closed shape to the open fill and stroke.
  void addClosed(SubPath path);
  void penSegment(const Segment& s);
  // Gives a command's storage back for reuse (emptied, capacity kept).
  void recycle(Command& command);
  std::vector<Segment> takeSegments();
  std::vector<SubPath> takePaths();

  uint64_t changeCount_ = 0;
  std::vector<Command> commands_;
  bool fillOpen_ = false;
  Command fill_;                      // the open fill
  std::vector<Command> fillStrokes_;  // strokes drawn inside the open fill
  std::optional<LineStyle> line_;
  Command stroke_;  // the open stroke (paths empty when none)
  geom::Point pen_;
  std::vector<std::vector<double>> spareTileData_;
  std::vector<std::vector<Segment>> spareSegments_;
  std::vector<std::vector<SubPath>> sparePaths_;
};

}  // namespace platform::display
