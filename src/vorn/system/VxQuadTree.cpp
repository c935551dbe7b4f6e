#include "vorn/system/VxQuadTree.h"

#include <algorithm>
#include <cmath>

#include "runtime/Error.h"
#include "runtime/NativeFunction.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/system/FreeListGrowth.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxPoint.h"

namespace vorn::system {

using runtime::Ref;

namespace {

// Asks for every cache line of an object.
void fetchObject(const VxObject* object) {
  const char* o = reinterpret_cast<const char*>(object);
  for (size_t at = 0; at < sizeof(VxObject); at += 64) __builtin_prefetch(o + at);
}

}  // namespace

VxQuadTree::~VxQuadTree() {
  Ref<VxQuadTree> node = std::move(next);
  while (node && node.use_count() == 1) node = std::move(node->next);
}

void VxQuadTree::init(double x, double y, double width, double height, const Ref<VxQuadTree>& parent) {
  VxRect::init(x, y, width, height);
  reset(x, y, width, height, parent);
}

void VxQuadTree::grow() {
  // Not initialised: a free node is only handed out through reset.
  growFreeList(_cachedTreesHead, _madeQuadTrees, NUM_CACHED_QUAD_TREES, MIN_GROWTH,
               [] { return std::make_shared<VxQuadTree>(); });
}

Ref<VxQuadTree> VxQuadTree::recycle(double x, double y, double width, double height, const Ref<VxQuadTree>& parent) {
  if (!_cachedTreesHead) grow();
  Ref<VxQuadTree> node = std::move(_cachedTreesHead);
  _cachedTreesHead = std::move(node->next);
  --NUM_CACHED_QUAD_TREES;
  if (!parent) {
    // A new root: an earlier one not yet destroyed gives its tree back node by node.
    _taker = node.get();
    _takenNodes.clear();
    _takenCells.clear();
  }
  if (_taker) _takenNodes.push_back(node);
  node->reset(x, y, width, height, parent);
  if (!parent) node->startShortcuts();
  return node;
}

void VxQuadTree::startShortcuts() {
  // The first level whose nodes are no longer divided, as reset decides it
  // (halving is exact, so the sizes are the nodes' own).
  int32_t leaves = 0;
  for (double w = width, h = height; (w > _min || h > _min) && leaves < 64; w *= 0.5, h *= 0.5) ++leaves;
  _shortcutLevel = std::min(leaves - 2, 6);
  _shortcutRoot = nullptr;
  if (_shortcutLevel < 1) return;
  _shortcutRoot = this;
  _shortcutSide = 1 << _shortcutLevel;
  _shortcutWidth = width / _shortcutSide;
  _shortcutHeight = height / _shortcutSide;
  _shortcuts.assign(static_cast<size_t>(_shortcutSide) * _shortcutSide, Shortcut{});
}

void VxQuadTree::addShortcut(VxQuadTree* node) {
  // The way filing goes to the node's middle, gathering the bounds each
  // ancestor tests an object against to send it to the next.
  const double midX = node->_midpointX, midY = node->_midpointY;
  Shortcut cut{node, -HUGE_VAL, HUGE_VAL, -HUGE_VAL, HUGE_VAL};
  const VxQuadTree* at = _shortcutRoot;
  for (int32_t level = 0; level < _shortcutLevel && at; ++level) {
    const bool west = midX < at->_midpointX, north = midY < at->_midpointY;
    cut.left = std::max(cut.left, west ? at->_leftEdge : at->_midpointX);
    cut.right = std::min(cut.right, west ? at->_midpointX : at->_rightEdge);
    cut.top = std::max(cut.top, north ? at->_topEdge : at->_midpointY);
    cut.bottom = std::min(cut.bottom, north ? at->_midpointY : at->_bottomEdge);
    at = (north ? (west ? at->_northWestTree : at->_northEastTree) : (west ? at->_southWestTree : at->_southEastTree))
             .get();
  }
  if (at != node) return;  // not in the tree the shortcuts are for
  const double col = std::floor((midX - _shortcutRoot->_leftEdge) / _shortcutWidth);
  const double row = std::floor((midY - _shortcutRoot->_topEdge) / _shortcutHeight);
  if (col < 0 || row < 0 || col >= _shortcutSide || row >= _shortcutSide) return;
  _shortcuts[static_cast<size_t>(row) * _shortcutSide + static_cast<size_t>(col)] = cut;
}

Ref<VxLinkedList> VxQuadTree::takeCell() {
  Ref<VxLinkedList> cell = VxLinkedList::recycle();
  if (_taker) _takenCells.push_back(cell);
  return cell;
}

void VxQuadTree::giveBackTaken() {
  _taker = nullptr;
  _shortcutRoot = nullptr;
  _object = nullptr;
  _processingCallback = nullptr;
  _notifyCallback = nullptr;
  // Each entry drops what its own destroy drops and is linked in front of the
  // rest of its free list, the last taken first, so that the list hands them
  // out again in the order taken. One given back already (a subtree destroyed
  // on its own) stays where it is.
  Ref<VxQuadTree> nodes = std::move(_cachedTreesHead);
  for (size_t k = _takenNodes.size(); k-- > 0;) {
    Ref<VxQuadTree>& node = _takenNodes[k];
    if (!node->exists) continue;
    node->_headA = node->_headB = node->_tailA = node->_tailB = nullptr;
    node->_northWestTree = node->_northEastTree = node->_southEastTree = node->_southWestTree = nullptr;
    node->exists = false;
    node->VxRect::destroy();
    node->next = std::move(nodes);
    nodes = std::move(node);
    ++NUM_CACHED_QUAD_TREES;
  }
  _cachedTreesHead = std::move(nodes);
  Ref<VxLinkedList> cells = std::move(VxLinkedList::_cachedListsHead);
  for (size_t k = _takenCells.size(); k-- > 0;) {
    Ref<VxLinkedList>& cell = _takenCells[k];
    if (!cell->exists) continue;
    cell->object = nullptr;
    cell->exists = false;
    cell->next = std::move(cells);
    cells = std::move(cell);
    ++VxLinkedList::NUM_CACHED_VX_LIST;
  }
  VxLinkedList::_cachedListsHead = std::move(cells);
  _takenNodes.clear();
  _takenCells.clear();
}

void VxQuadTree::clearCache() {
  Ref<VxQuadTree> node = std::move(_cachedTreesHead);
  while (node) node = std::move(node->next);
  NUM_CACHED_QUAD_TREES = 0;
  _madeQuadTrees = 0;
}

void VxQuadTree::append(Ref<VxLinkedList>& tail, const Ref<VxObject>& object) {
  if (tail->object) {
    Ref<VxLinkedList> cell = takeCell();
    tail->next = cell;
    tail = std::move(cell);
  }
  tail->object = object;
}

void VxQuadTree::reset(double atX, double atY, double w, double h, const Ref<VxQuadTree>& parent) {
  exists = true;
  x = atX;
  y = atY;
  width = w;
  height = h;
  _headA = _tailA = takeCell();
  _headB = _tailB = takeCell();
  if (parent) {
    if (parent->_headA->object)
      for (VxLinkedList* cell = parent->_headA.get(); cell; cell = cell->next.get()) append(_tailA, cell->object);
    if (parent->_headB->object)
      for (VxLinkedList* cell = parent->_headB.get(); cell; cell = cell->next.get()) append(_tailB, cell->object);
  } else {
    _min = runtime::toInt(std::floor((w + h) / (2.0 * divisions)));
  }
  _level = parent ? parent->_level + 1 : 0;
  _canSubdivide = w > _min || h > _min;
  _northWestTree = _northEastTree = _southEastTree = _southWestTree = nullptr;
  _leftEdge = atX;
  _rightEdge = atX + w;
  _halfWidth = w * 0.5;
  _midpointX = _leftEdge + _halfWidth;
  _topEdge = atY;
  _bottomEdge = atY + h;
  _halfHeight = h * 0.5;
  _midpointY = _topEdge + _halfHeight;
}

void VxQuadTree::load(const Ref<VxBasic>& objectOrGroup1, const Ref<VxBasic>& objectOrGroup2,
                      const NotifyCallback& notifyCallback, const ProcessCallback& processCallback) {
  add(objectOrGroup1, A_LIST);
  if (objectOrGroup2) {
    add(objectOrGroup2, B_LIST);
    _useBothLists = true;
  } else {
    _useBothLists = false;
  }
  _notifyCallback = notifyCallback;
  _processingCallback = processCallback;
}

void VxQuadTree::fileObject(const Ref<VxObject>& object) {
  if (!object->get_exists() || object->allowCollisions == VxObject::NONE) return;
  _object = object;
  _objectLeftEdge = object->get_x();
  _objectTopEdge = object->get_y();
  _objectRightEdge = object->get_x() + object->get_width();
  _objectBottomEdge = object->get_y() + object->get_height();
  // A box of negative size could pass an ancestor's test for another child.
  if (this == _shortcutRoot && _objectRightEdge >= _objectLeftEdge && _objectBottomEdge >= _objectTopEdge) {
    const double l = _objectLeftEdge, t = _objectTopEdge;
    const double col = std::floor((l - _leftEdge) / _shortcutWidth), row = std::floor((t - _topEdge) / _shortcutHeight);
    if (col >= 0 && row >= 0 && col < _shortcutSide && row < _shortcutSide) {
      const Shortcut& cut = _shortcuts[static_cast<size_t>(row) * _shortcutSide + static_cast<size_t>(col)];
      if (cut.node && l > cut.left && _objectRightEdge < cut.right && t > cut.top && _objectBottomEdge < cut.bottom)
        return cut.node->addObject();
    }
  }
  addObject();
}

void VxQuadTree::gather(const Ref<VxBasic>& objectOrGroup) {
  // A sprite group stands for its inner group.
  if (Ref<group::VxTypedGroupBase> group = group::VxTypedGroupBase::resolveGroup(objectOrGroup)) {
    for (int32_t i = 0; i < group->length; ++i) {
      Ref<VxBasic> member = group->basicAt(i);
      if (!member || !member->get_exists()) continue;
      if (group::VxTypedGroupBase::resolveGroup(member)) {
        gather(member);
        continue;
      }
      Ref<VxObject> object = std::dynamic_pointer_cast<VxObject>(member);
      if (!object) throw runtime::Error("Invalid Cast");
      _toFile.push_back(std::move(object));
    }
    return;
  }
  Ref<VxObject> object = std::dynamic_pointer_cast<VxObject>(objectOrGroup);
  if (!object) throw runtime::Error("Invalid Cast");
  _toFile.push_back(std::move(object));
}

void VxQuadTree::add(const Ref<VxBasic>& objectOrGroup, int32_t list) {
  _list = list;
  // Dropped even when a member is no object, so the objects are not held.
  struct Clear {
    ~Clear() { _toFile.clear(); }
  } clear;
  _toFile.clear();
  gather(objectOrGroup);
  // The objects were read once while gathered, but a large group's are out
  // of cache again by the time they are filed.
  constexpr size_t objectAhead = 12;
  const size_t count = _toFile.size();
  for (size_t k = 0; k < count; ++k) {
    if (k + objectAhead < count) fetchObject(_toFile[k + objectAhead].get());
    fileObject(_toFile[k]);
  }
}

void VxQuadTree::giveToChild(Ref<VxQuadTree>& child, double childX, double childY) {
  if (!child) {
    child = recycle(childX, childY, _halfWidth, _halfHeight, self<VxQuadTree>());
    if (_shortcutRoot && child->_level == _shortcutLevel) addShortcut(child.get());
  }
  child->addObject();
}

void VxQuadTree::addObject() {
  const double l = _objectLeftEdge, t = _objectTopEdge, r = _objectRightEdge, b = _objectBottomEdge;
  if (!_canSubdivide || (_leftEdge >= l && _rightEdge <= r && _topEdge >= t && _bottomEdge <= b)) {
    addToList();
    return;
  }
  if (l > _leftEdge && r < _midpointX) {
    if (t > _topEdge && b < _midpointY) return giveToChild(_northWestTree, _leftEdge, _topEdge);
    if (t > _midpointY && b < _bottomEdge) return giveToChild(_southWestTree, _leftEdge, _midpointY);
  }
  if (l > _midpointX && r < _rightEdge) {
    if (t > _topEdge && b < _midpointY) return giveToChild(_northEastTree, _midpointX, _topEdge);
    if (t > _midpointY && b < _bottomEdge) return giveToChild(_southEastTree, _midpointX, _midpointY);
  }
  if (r > _leftEdge && l < _midpointX && b > _topEdge && t < _midpointY)
    giveToChild(_northWestTree, _leftEdge, _topEdge);
  if (r > _midpointX && l < _rightEdge && b > _topEdge && t < _midpointY)
    giveToChild(_northEastTree, _midpointX, _topEdge);
  if (r > _midpointX && l < _rightEdge && b > _midpointY && t < _bottomEdge)
    giveToChild(_southEastTree, _midpointX, _midpointY);
  if (r > _leftEdge && l < _midpointX && b > _midpointY && t < _bottomEdge)
    giveToChild(_southWestTree, _leftEdge, _midpointY);
}

void VxQuadTree::addToList() {
  append(_list == A_LIST ? _tailA : _tailB, _object);
  if (!_canSubdivide) return;
  if (_northWestTree) _northWestTree->addToList();
  if (_northEastTree) _northEastTree->addToList();
  if (_southEastTree) _southEastTree->addToList();
  if (_southWestTree) _southWestTree->addToList();
}

namespace {

// Asks for a list's objects all at once, so that a walk does not wait for
// each in turn (at ten thousand objects and more they are rarely in cache).
void fetchObjects(const VxLinkedList* cell) {
  for (; cell; cell = cell->next.get())
    if (const VxObject* object = cell->object.get()) fetchObject(object);
}

// The same for the lists of a node's children, walked side by side: a list's
// cells were taken as its objects were filed, so they lie all over the free
// list, and lists walked one after another would wait for each cell in turn.
// Then, the objects on their way, for their last positions and velocities,
// points of their own that a pair's test and separation read.
void fetchLists(const VxLinkedList* (&lists)[8], int count) {
  const VxLinkedList* at[8];
  std::copy(lists, lists + count, at);
  for (bool more = true; more;) {
    more = false;
    for (int k = 0; k < count; ++k)
      if (const VxLinkedList* cell = at[k]) {
        if (const VxObject* object = cell->object.get()) fetchObject(object);
        at[k] = cell->next.get();
        more = true;
      }
  }
  for (int k = 0; k < count; ++k)
    for (const VxLinkedList* cell = lists[k]; cell; cell = cell->next.get())
      if (const VxObject* object = cell->object.get()) {
        __builtin_prefetch(object->last.get());
        __builtin_prefetch(object->velocity.get());
      }
}

}  // namespace

bool VxQuadTree::execute() {
  bool processed = false;
  if (_headA->object) {
    fetchObjects(_headA.get());
    if (_useBothLists) fetchObjects(_headB.get());
    for (VxLinkedList* cell = _headA.get(); cell; cell = cell->next.get()) {
      _object = cell->object;
      _iterator = _useBothLists ? _headB : cell->next;
      if (_object && _object->get_exists() && _object->allowCollisions > VxObject::NONE && _iterator &&
          _iterator->object && overlapNode())
        processed = true;
    }
  }
  if (_canSubdivide) {
    const VxLinkedList* lists[8];
    int count = 0;
    for (VxQuadTree* child : {_northWestTree.get(), _northEastTree.get(), _southEastTree.get(), _southWestTree.get()})
      if (child) {
        lists[count++] = child->_headA.get();
        if (_useBothLists) lists[count++] = child->_headB.get();
      }
    fetchLists(lists, count);
  }
  if (_northWestTree && _northWestTree->execute()) processed = true;
  if (_northEastTree && _northEastTree->execute()) processed = true;
  if (_southEastTree && _southEastTree->execute()) processed = true;
  if (_southWestTree && _southWestTree->execute()) processed = true;
  return processed;
}

bool VxQuadTree::overlapNode() {
  // Held for the whole walk: a callback may not drop the object under test.
  const Ref<VxObject> object = _object;
  {
    const VxObject& o = *object;
    _objectHullX = std::min(o.get_x(), o.last->x);
    _objectHullY = std::min(o.get_y(), o.last->y);
    _objectHullWidth = o.get_width() + std::fabs(o.get_x() - o.last->x);
    _objectHullHeight = o.get_height() + std::fabs(o.get_y() - o.last->y);
  }
  bool processed = false;
  // Walked through the links themselves, not a copy of each: the cells stay
  // in the tree for the whole pass, and copies would touch every cell's count.
  const Ref<VxLinkedList>* at = &_iterator;
  for (; *at; at = &(*at)->next) {
    // A callback that destroyed the object under test ends its pairs: its
    // points are gone.
    if (!object->last) break;
    const Ref<VxObject>& other = (*at)->object;
    if (other && other != object && other->get_exists() && other->allowCollisions > VxObject::NONE) {
      const VxObject& c = *other;
      _checkObjectHullX = std::min(c.get_x(), c.last->x);
      _checkObjectHullY = std::min(c.get_y(), c.last->y);
      _checkObjectHullWidth = c.get_width() + std::fabs(c.get_x() - c.last->x);
      _checkObjectHullHeight = c.get_height() + std::fabs(c.get_y() - c.last->y);
      if (_objectHullX + _objectHullWidth > _checkObjectHullX &&
          _objectHullX < _checkObjectHullX + _checkObjectHullWidth &&
          _objectHullY + _objectHullHeight > _checkObjectHullY &&
          _objectHullY < _checkObjectHullY + _checkObjectHullHeight) {
        if (!_processingCallback || _processingCallback(object, other)) {
          processed = true;
          if (_notifyCallback) _notifyCallback(object, other);
        }
      }
    }
  }
  _iterator = *at;  // where the walk stopped, as the loop left it
  return processed;
}

void VxQuadTree::destroy() {
  // A node given back already (its subtree destroyed before its root) is in
  // the free list: a second push would hand it out twice.
  if (!exists) return;
  if (this == _taker) {
    giveBackTaken();
    return;
  }
  // The shortcuts may lead into this subtree.
  _shortcutRoot = nullptr;
  const auto release = [](Ref<VxLinkedList>& cell) {
    if (cell) cell->destroy();
    cell = nullptr;
  };
  release(_headA);
  release(_headB);
  release(_tailA);
  release(_tailB);
  const auto releaseTree = [](Ref<VxQuadTree>& node) {
    if (node) node->destroy();
    node = nullptr;
  };
  releaseTree(_northWestTree);
  releaseTree(_northEastTree);
  releaseTree(_southWestTree);
  releaseTree(_southEastTree);
  _object = nullptr;
  _processingCallback = nullptr;
  _notifyCallback = nullptr;
  exists = false;
  next = std::move(_cachedTreesHead);
  _cachedTreesHead = self<VxQuadTree>();
  ++NUM_CACHED_QUAD_TREES;
  VxRect::destroy();
}

void VxQuadTree::staticInit() {
  _taker = nullptr;
  _takenNodes.clear();
  _takenCells.clear();
  _toFile.clear();
  _shortcutRoot = nullptr;
  _shortcuts.clear();
  clearCache();
  divisions = 6;
  _min = 0;
  _object = nullptr;
  _objectLeftEdge = _objectTopEdge = _objectRightEdge = _objectBottomEdge = 0;
  _list = A_LIST;
  _useBothLists = false;
  _processingCallback = nullptr;
  _notifyCallback = nullptr;
  _iterator = nullptr;
  _objectHullX = _objectHullY = _objectHullWidth = _objectHullHeight = 0;
  _checkObjectHullX = _checkObjectHullY = _checkObjectHullWidth = _checkObjectHullHeight = 0;
  staticClass();
}

}  // namespace vorn::system
