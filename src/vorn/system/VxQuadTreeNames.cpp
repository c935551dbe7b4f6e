/*
 * Describes the quad tree to the runtime's reflection, so that code which knows its members only
 * as strings can reach them. One builder chain ties strings to member pointers, to the class-wide
 * working state and to methods, on top of what the rectangle base registers. The table is kept in
 * a static inside staticClass, so every caller shares one description. The bookkeeping behind a
 * call, such as the taken nodes and cells, the objects to file and the shortcuts, has no entry
 * here.
 */
#include "vorn/system/VxQuadTree.h"

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"

namespace vorn::system {

// Hands out a reference to the same object on each call, so it may be kept, and two classes can be
// compared by address.
const runtime::ClassInfo& VxQuadTree::staticClass() {
  using runtime::Dynamic;
  using runtime::required;
  // Being a local static, this is built on the first call and not at program start, which spares
  // it any dependence on the order of statics across source files. The base's staticClass() is an
  // argument, so the base description is in place before this one is constructed.
  static const runtime::ClassInfo info("vorn.system.VxQuadTree", &VxRect::staticClass(), [](runtime::ClassInfo& c) {
    // The string is the name seen from outside and need not match the C++ one:
    // NUM_CACHED_QUAD_TREES is registered with a leading underscore. Renaming a member in C++
    // therefore must leave its string alone. The two list constants get a getter only, as a
    // constexpr value cannot be written. Unlike the chain of VxSound, this one has no creatable();
    // nodes are had through recycle, which is registered.
    runtime::ClassBuilder<VxQuadTree>(c)
        .var("exists", &VxQuadTree::exists)
        .var("_canSubdivide", &VxQuadTree::_canSubdivide)
        .var("_headA", &VxQuadTree::_headA)
        .var("_tailA", &VxQuadTree::_tailA)
        .var("_headB", &VxQuadTree::_headB)
        .var("_tailB", &VxQuadTree::_tailB)
        .var("_northWestTree", &VxQuadTree::_northWestTree)
        .var("_northEastTree", &VxQuadTree::_northEastTree)
        .var("_southEastTree", &VxQuadTree::_southEastTree)
        .var("_southWestTree", &VxQuadTree::_southWestTree)
        .var("_leftEdge", &VxQuadTree::_leftEdge)
        .var("_rightEdge", &VxQuadTree::_rightEdge)
        .var("_topEdge", &VxQuadTree::_topEdge)
        .var("_bottomEdge", &VxQuadTree::_bottomEdge)
        .var("_halfWidth", &VxQuadTree::_halfWidth)
        .var("_halfHeight", &VxQuadTree::_halfHeight)
        // Set by reset from the parent, and read by the filing shortcut.
        .accessors("_level", &VxQuadTree::_level)
        .var("_midpointX", &VxQuadTree::_midpointX)
        .var("_midpointY", &VxQuadTree::_midpointY)
        .var("next", &VxQuadTree::next)
        .staticProp("A_LIST", [] { return Dynamic(A_LIST); })
        .staticProp("B_LIST", [] { return Dynamic(B_LIST); })
        .staticVar("divisions", &VxQuadTree::divisions)
        .staticVar("_min", &VxQuadTree::_min)
        .staticVar("_object", &VxQuadTree::_object)
        .staticVar("_objectLeftEdge", &VxQuadTree::_objectLeftEdge)
        .staticVar("_objectTopEdge", &VxQuadTree::_objectTopEdge)
        .staticVar("_objectRightEdge", &VxQuadTree::_objectRightEdge)
        .staticVar("_objectBottomEdge", &VxQuadTree::_objectBottomEdge)
        .staticVar("_list", &VxQuadTree::_list)
        .staticVar("_useBothLists", &VxQuadTree::_useBothLists)
        .staticVar("_processingCallback", &VxQuadTree::_processingCallback)
        .staticVar("_notifyCallback", &VxQuadTree::_notifyCallback)
        .staticVar("_iterator", &VxQuadTree::_iterator)
        .staticVar("_objectHullX", &VxQuadTree::_objectHullX)
        .staticVar("_objectHullY", &VxQuadTree::_objectHullY)
        .staticVar("_objectHullWidth", &VxQuadTree::_objectHullWidth)
        .staticVar("_objectHullHeight", &VxQuadTree::_objectHullHeight)
        .staticVar("_checkObjectHullX", &VxQuadTree::_checkObjectHullX)
        .staticVar("_checkObjectHullY", &VxQuadTree::_checkObjectHullY)
        .staticVar("_checkObjectHullWidth", &VxQuadTree::_checkObjectHullWidth)
        .staticVar("_checkObjectHullHeight", &VxQuadTree::_checkObjectHullHeight)
        .staticVar("_NUM_CACHED_QUAD_TREES", &VxQuadTree::NUM_CACHED_QUAD_TREES)
        .staticVar("_cachedTreesHead", &VxQuadTree::_cachedTreesHead)
        .method(VORN_METHOD(VxQuadTree, reset))
        .method(VORN_METHOD(VxQuadTree, load), required(0))
        .method(VORN_METHOD(VxQuadTree, add), required(0))
        .method(VORN_METHOD(VxQuadTree, addObject))
        .method(VORN_METHOD(VxQuadTree, addToList))
        .method(VORN_METHOD(VxQuadTree, execute))
        .method(VORN_METHOD(VxQuadTree, overlapNode))
        .method(VORN_METHOD(VxQuadTree, destroy))
        .method(VORN_METHOD(VxQuadTree, recycle))
        .method(VORN_METHOD(VxQuadTree, clearCache));
  });
  return info;
}

}  // namespace vorn::system
