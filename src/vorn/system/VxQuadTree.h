#pragma once
// The broad phase of overlap and collision: for one call it divides the world
// rectangle into nested quadrants, files every existing colliding object of
// one or two groups into the quadrants its box touches, and hands each pair
// whose boxes, swept over this step, overlap to a process and a notify
// callback. Nodes and list cells come from free lists and go back to them when
// the root is destroyed; an empty list grows by as many as it made before, so
// steady play makes no new ones, even as the number of objects creeps up.
//
// The working state is class-wide: one call runs at a time, and a callback
// must not start another overlap or collision call.
//
// A root keeps the nodes and cells its tree took, in the order taken; its
// destroy gives them back in that order in one sweep, not node by node
// through the tree. The free lists then hand out the same entries in the same
// order in the next call, so filing and giving back walk memory in order
// instead of hopping about it (at ten thousand objects and more, the tree no
// longer fits the caches).

#include <cstdint>
#include <vector>

#include "runtime/Callback.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxRect.h"
#include "vorn/system/VxLinkedList.h"

namespace vorn::system {

class VxQuadTree : public math::VxRect {
  VORN_CLASS()
 public:
  using ProcessCallback = VxObject::PairCallback;
  using NotifyCallback = runtime::Callback<void(runtime::Ref<VxObject>, runtime::Ref<VxObject>)>;

  // In the order filing reads them: a leaf needs the flag and its tails, a
  // node above the edges, midpoints and one child. Kept together, a visit
  // touches two or three cache lines of the node, not four or five (at ten
  // thousand objects and more the nodes no longer fit the caches).
  bool exists = true;
  bool _canSubdivide = false;
  runtime::Ref<VxLinkedList> _tailA, _tailB;
  double _leftEdge = 0, _rightEdge = 0, _topEdge = 0, _bottomEdge = 0;
  double _midpointX = 0, _midpointY = 0;
  runtime::Ref<VxQuadTree> _northWestTree, _northEastTree, _southEastTree, _southWestTree;
  runtime::Ref<VxLinkedList> _headA, _headB;
  double _halfWidth = 0, _halfHeight = 0;
  int32_t _level = 0;             // 0 for a root
  runtime::Ref<VxQuadTree> next;  // the following free node

  static constexpr int32_t A_LIST = 0;
  static constexpr int32_t B_LIST = 1;
  // Sets the smallest node size; the caller sets it before each call (at least 1).
  static inline int32_t divisions = 6;
  static inline int32_t _min = 0;
  static inline runtime::Ref<VxObject> _object;
  static inline double _objectLeftEdge = 0, _objectTopEdge = 0, _objectRightEdge = 0, _objectBottomEdge = 0;
  static inline int32_t _list = A_LIST;
  static inline bool _useBothLists = false;
  static inline ProcessCallback _processingCallback;
  static inline NotifyCallback _notifyCallback;
  static inline runtime::Ref<VxLinkedList> _iterator;
  static inline double _objectHullX = 0, _objectHullY = 0, _objectHullWidth = 0, _objectHullHeight = 0;
  static inline double _checkObjectHullX = 0, _checkObjectHullY = 0, _checkObjectHullWidth = 0,
                       _checkObjectHullHeight = 0;
  static inline int32_t NUM_CACHED_QUAD_TREES = 0;
  static inline runtime::Ref<VxQuadTree> _cachedTreesHead;

  ~VxQuadTree() override;

  void init(double x = 0, double y = 0, double width = 0, double height = 0,
            const runtime::Ref<VxQuadTree>& parent = nullptr);

  // A free node (the free list grown first when empty) reset to the
  // rectangle. Only a root (no parent)
  // computes the smallest divisible size.
  static runtime::Ref<VxQuadTree> recycle(double x, double y, double width, double height,
                                          const runtime::Ref<VxQuadTree>& parent = nullptr);
  static void clearCache();

  virtual void reset(double x, double y, double width, double height,
                     const runtime::Ref<VxQuadTree>& parent = nullptr);
  // Files the first object or group into list A and the second, when given,
  // into list B; with no second, pairs are taken within list A.
  virtual void load(const runtime::Ref<VxBasic>& objectOrGroup1, const runtime::Ref<VxBasic>& objectOrGroup2 = nullptr,
                    const NotifyCallback& notifyCallback = nullptr,
                    const ProcessCallback& processCallback = nullptr);
  virtual void add(const runtime::Ref<VxBasic>& objectOrGroup, int32_t list);
  virtual void addObject();
  virtual void addToList();
  // True when at least one pair was processed here or below.
  virtual bool execute();
  virtual bool overlapNode();
  // Returns this node, its children and its lists to the free lists.
  void destroy() override;

  // Drops the free lists and working state of an earlier run; part of the
  // bootstrap of statics.
  static void staticInit();

 private:
  static constexpr int32_t MIN_GROWTH = 16;
  static inline int32_t _madeQuadTrees = 0;  // since the free list was last cleared
  // The root whose call is under way, and what its tree took.
  static inline VxQuadTree* _taker = nullptr;
  static inline std::vector<runtime::Ref<VxQuadTree>> _takenNodes;
  static inline std::vector<runtime::Ref<VxLinkedList>> _takenCells;
  static void grow();
  static runtime::Ref<VxLinkedList> takeCell();
  // The whole tree back to the free lists in the order it was taken.
  static void giveBackTaken();
  // The objects of one add, in filing order, gathered before any is filed so
  // that filing can ask ahead for the objects it will read.
  static inline std::vector<runtime::Ref<VxObject>> _toFile;
  static void gather(const runtime::Ref<VxBasic>& objectOrGroup);
  // A way past the upper levels. An object that lies strictly inside a node
  // two levels above the smallest would only pass through the node's
  // ancestors on its way down (each sends it on to the one child), so once
  // the node is made the object is handed to it directly, and filing costs
  // the same few levels however deep the tree. `left` to `bottom` are the
  // tightest of the ancestors' own tests, so the two ways never differ.
  struct Shortcut {
    VxQuadTree* node = nullptr;
    double left = 0, right = 0, top = 0, bottom = 0;
  };
  static inline std::vector<Shortcut> _shortcuts;  // one per node of the level, by place
  static inline VxQuadTree* _shortcutRoot = nullptr;  // none: file from the top
  static inline int32_t _shortcutLevel = 0, _shortcutSide = 0;
  static inline double _shortcutWidth = 0, _shortcutHeight = 0;
  void startShortcuts();
  static void addShortcut(VxQuadTree* node);
  void fileObject(const runtime::Ref<VxObject>& object);
  void giveToChild(runtime::Ref<VxQuadTree>& child, double x, double y);
  static void append(runtime::Ref<VxLinkedList>& tail, const runtime::Ref<VxObject>& object);
};

}  // namespace vorn::system
