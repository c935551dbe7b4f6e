#include "vorn/system/VxQuadTree.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/Error.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxRect.h"
#include "vorn/system/VxLinkedList.h"

using runtime::make;
using runtime::Ref;
using vorn::VxBasic;
using vorn::VxG;
using vorn::VxObject;
using vorn::system::VxLinkedList;
using vorn::system::VxQuadTree;

namespace {

using Group = vorn::group::VxTypedGroup<VxBasic>;
using Pairs = std::vector<std::pair<VxObject*, VxObject*>>;

class VxQuadTreeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    VxG::worldBounds->set(-10, -10, 180, 140);
  }

  static Ref<VxObject> add(const Ref<Group>& g, double x, double y, double w = 4, double h = 4) {
    auto o = make<VxObject>(x, y, w, h);
    g->add(o);
    return o;
  }

  // Runs an overlap pass and records the notified pairs.
  static bool run(Pairs& pairs, const Ref<VxBasic>& a, const Ref<VxBasic>& b = nullptr,
                  VxObject::PairCallback process = nullptr) {
    return VxG::overlap(
        a, b, [&pairs](Ref<VxObject> x, Ref<VxObject> y) { pairs.emplace_back(x.get(), y.get()); }, process);
  }
};

TEST_F(VxQuadTreeTest, RootComputesSmallestSizeAndDepthIsBounded) {
  VxQuadTree::divisions = 6;
  auto root = VxQuadTree::recycle(-10, -10, 180, 140);
  EXPECT_EQ(VxQuadTree::_min, 26);
  auto g = make<Group>();
  add(g, -9, -9, 1, 1);  // deep in the north-west corner
  root->load(g);
  auto n1 = root->_northWestTree;
  ASSERT_TRUE(n1);
  auto n2 = n1->_northWestTree;
  ASSERT_TRUE(n2);
  auto n3 = n2->_northWestTree;
  ASSERT_TRUE(n3);
  EXPECT_DOUBLE_EQ(n3->width, 22.5);
  EXPECT_DOUBLE_EQ(n3->height, 17.5);
  EXPECT_FALSE(n3->_canSubdivide);
  EXPECT_FALSE(n3->_northWestTree);
  EXPECT_TRUE(n3->_headA->object);
  EXPECT_FALSE(root->_headA->object);  // not stored above the leaf
  EXPECT_FALSE(root->_northEastTree);  // children only where needed
  root->destroy();
}

TEST_F(VxQuadTreeTest, PairsWithinOneGroupOnceEarlierFirst) {
  auto g = make<Group>();
  auto a = add(g, 0, 0);
  auto b = add(g, 2, 2);
  auto c = add(g, 3, 1);
  add(g, 60, 0);  // near, but apart from all
  Pairs pairs;
  EXPECT_TRUE(run(pairs, g));
  EXPECT_EQ(pairs, (Pairs{{a.get(), b.get()}, {a.get(), c.get()}, {b.get(), c.get()}}));

  // The same group twice is tested against itself.
  pairs.clear();
  EXPECT_TRUE(run(pairs, g, g));
  EXPECT_EQ(pairs.size(), 3u);
}

TEST_F(VxQuadTreeTest, TwoGroupsPairAWithBAndNeverAnObjectWithItself) {
  auto ga = make<Group>();
  auto gb = make<Group>();
  auto a1 = add(ga, 0, 0);
  auto a2 = add(ga, 1, 1);  // overlaps a1 but is in the same list
  auto b = add(gb, 2, 2);
  gb->add(a1);  // one object in both groups
  Pairs pairs;
  EXPECT_TRUE(run(pairs, ga, gb));
  EXPECT_EQ(pairs, (Pairs{{a1.get(), b.get()}, {a2.get(), b.get()}, {a2.get(), a1.get()}}));

  // A lone object against a group.
  pairs.clear();
  EXPECT_TRUE(run(pairs, b, ga));
  EXPECT_EQ(pairs, (Pairs{{b.get(), a1.get()}, {b.get(), a2.get()}}));
}

TEST_F(VxQuadTreeTest, ProcessCallbackFiltersPairs) {
  auto g = make<Group>();
  auto a = add(g, 0, 0);
  auto b = add(g, 2, 2);
  auto c = add(g, 3, 3);
  int processed = 0;
  Pairs pairs;
  // Only pairs with c pass.
  EXPECT_TRUE(run(pairs, g, nullptr, [&](Ref<VxObject> x, Ref<VxObject> y) {
    ++processed;
    return x == c || y == c;
  }));
  EXPECT_EQ(processed, 3);
  EXPECT_EQ(pairs, (Pairs{{a.get(), c.get()}, {b.get(), c.get()}}));

  pairs.clear();
  EXPECT_FALSE(run(pairs, g, nullptr, [](Ref<VxObject>, Ref<VxObject>) { return false; }));
  EXPECT_TRUE(pairs.empty());
}

TEST_F(VxQuadTreeTest, LeftOutObjects) {
  auto g = make<Group>();
  Pairs pairs;
  EXPECT_FALSE(run(pairs, g));  // empty group

  auto a = add(g, 0, 0);
  add(g, 1, 1)->set_exists(false);
  add(g, 2, 2)->allowCollisions = VxObject::NONE;
  add(g, 500, 500);  // outside the world
  add(g, 501, 501);
  g->members->push_back(nullptr);
  g->length += 1;
  EXPECT_FALSE(run(pairs, g));
  EXPECT_TRUE(pairs.empty());

  // Nested groups are filed too.
  auto inner = make<Group>();
  auto b = add(inner, 1, 0);
  g->add(inner);
  EXPECT_TRUE(run(pairs, g));
  EXPECT_EQ(pairs, (Pairs{{a.get(), b.get()}}));
}

TEST_F(VxQuadTreeTest, WorldSizedObjectPairsInEveryQuadrant) {
  auto g = make<Group>();
  auto big = add(g, -10, -10, 180, 140);
  std::vector<Ref<VxObject>> small = {add(g, 0, 0), add(g, 150, 0), add(g, 150, 100), add(g, 0, 100)};
  Pairs pairs;
  EXPECT_TRUE(run(pairs, g));
  ASSERT_EQ(pairs.size(), 4u);
  for (std::size_t i = 0; i < small.size(); ++i) {
    EXPECT_EQ(pairs[i].first, big.get());
    EXPECT_EQ(pairs[i].second, small[i].get());
  }
}

TEST_F(VxQuadTreeTest, ObjectsSharingAMidlineMeetInEachNode) {
  auto g = make<Group>();
  // Both cross the vertical midline x = 80 in the top half.
  auto a = add(g, 78, 10, 4, 4);
  auto b = add(g, 79, 11, 4, 4);
  Pairs pairs;
  EXPECT_TRUE(run(pairs, g));
  EXPECT_GE(pairs.size(), 2u);
  for (const auto& p : pairs) EXPECT_EQ(p, std::make_pair(a.get(), b.get()));
}

TEST_F(VxQuadTreeTest, PairsUseSweptBoxes) {
  auto g = make<Group>();
  auto thin = add(g, 30, 0, 1, 10);
  auto fast = add(g, 34, 2, 4, 4);
  fast->last->set(20, 2);  // passed over the thin one this step
  Pairs pairs;
  EXPECT_TRUE(run(pairs, g));
  EXPECT_EQ(pairs, (Pairs{{thin.get(), fast.get()}}));

  // Filed by its current box only: with the boxes in different nodes no pair.
  fast->set_x(60);
  fast->last->set(20, 2);
  pairs.clear();
  EXPECT_FALSE(run(pairs, g));
}

TEST_F(VxQuadTreeTest, NodesAndCellsAreReused) {
  auto g = make<Group>();
  for (int i = 0; i < 40; ++i) add(g, (i * 37) % 160, (i * 53) % 120, 6, 6);
  Pairs pairs;
  run(pairs, g);
  const int trees = VxQuadTree::NUM_CACHED_QUAD_TREES;
  const int cells = VxLinkedList::NUM_CACHED_VX_LIST;
  EXPECT_GT(trees, 1);
  EXPECT_GT(cells, 40);
  // Everything came back: a second pass takes from the free lists and returns the same.
  auto firstFree = VxQuadTree::_cachedTreesHead;
  const std::size_t firstPairs = pairs.size();
  pairs.clear();
  run(pairs, g);
  EXPECT_EQ(pairs.size(), firstPairs);
  EXPECT_EQ(VxQuadTree::NUM_CACHED_QUAD_TREES, trees);
  EXPECT_EQ(VxLinkedList::NUM_CACHED_VX_LIST, cells);
  EXPECT_EQ(VxQuadTree::_cachedTreesHead, firstFree);  // the root went back last
  EXPECT_FALSE(VxQuadTree::_processingCallback);
  EXPECT_FALSE(VxQuadTree::_object);
}

// The nodes and cells a loaded tree holds, and the free lists as sets.
struct TreeSize {
  int nodes = 0, cells = 0;
};
TreeSize sizeOf(VxQuadTree* node) {
  TreeSize size;
  if (!node) return size;
  size.nodes = 1;
  for (VxLinkedList* list : {node->_headA.get(), node->_headB.get()})
    for (VxLinkedList* cell = list; cell; cell = cell->next.get()) ++size.cells;
  for (VxQuadTree* child : {node->_northWestTree.get(), node->_northEastTree.get(), node->_southEastTree.get(),
                            node->_southWestTree.get()}) {
    const TreeSize below = sizeOf(child);
    size.nodes += below.nodes;
    size.cells += below.cells;
  }
  return size;
}
std::set<void*> freeNodes() {
  std::set<void*> nodes;
  for (VxQuadTree* node = VxQuadTree::_cachedTreesHead.get(); node; node = node->next.get()) nodes.insert(node);
  return nodes;
}
std::set<void*> freeCells() {
  std::set<void*> cells;
  for (VxLinkedList* cell = VxLinkedList::_cachedListsHead.get(); cell; cell = cell->next.get()) cells.insert(cell);
  return cells;
}

TEST_F(VxQuadTreeTest, FreeListsGrowAheadOfALargerTree) {
  VxQuadTree::divisions = 6;
  // Builds the tree of a group, measures it and gives it back.
  const auto pass = [](const Ref<Group>& g) {
    auto root = VxQuadTree::recycle(-10, -10, 180, 140);
    root->load(g);
    const TreeSize size = sizeOf(root.get());
    root->destroy();
    return size;
  };
  auto g = make<Group>();
  add(g, -9, -9, 1, 1);
  add(g, -8, -8, 1, 1);
  const TreeSize first = pass(g);
  const std::set<void*> nodes = freeNodes();
  const std::set<void*> cells = freeCells();
  // Spares beyond what the tree took, so a slightly larger tree is served from them.
  EXPECT_GT(static_cast<int>(nodes.size()), first.nodes);
  EXPECT_GT(static_cast<int>(cells.size()), first.cells);

  add(g, 168, -9, 1, 1);  // the other corners, each three levels deep
  add(g, 168, 128, 1, 1);
  add(g, 20, 30, 2, 2);
  const TreeSize second = pass(g);
  ASSERT_GT(second.nodes, first.nodes);
  ASSERT_GT(second.cells, first.cells);
  ASSERT_LE(second.nodes, static_cast<int>(nodes.size()));
  EXPECT_EQ(freeNodes(), nodes);  // not one node or cell made anew
  EXPECT_EQ(freeCells(), cells);

  // A tree larger than everything made: the lists grow by at least as many
  // again, so the peaks that make new ones come ever further apart.
  for (int i = 0; i < 60; ++i) add(g, (i * 37) % 170 - 9, (i * 53) % 130 - 9, 1, 1);
  const TreeSize third = pass(g);
  ASSERT_GT(third.nodes, static_cast<int>(nodes.size()));
  EXPECT_GE(VxQuadTree::NUM_CACHED_QUAD_TREES, 2 * static_cast<int>(nodes.size()));
  EXPECT_GE(VxLinkedList::NUM_CACHED_VX_LIST, std::max(third.cells, 2 * static_cast<int>(cells.size())));
  EXPECT_GE(VxQuadTree::NUM_CACHED_QUAD_TREES, third.nodes);
  // The pairs are unchanged by where the nodes came from.
  Pairs pairs;
  run(pairs, g);
  const std::size_t warm = pairs.size();
  VxQuadTree::clearCache();
  VxLinkedList::clearCache();
  pairs.clear();
  run(pairs, g);
  EXPECT_EQ(pairs.size(), warm);
}

// The free lists in order, each entry once (a repeat would be handed out twice).
template <class T>
std::vector<T*> inOrder(T* head) {
  std::vector<T*> out;
  std::set<T*> seen;
  for (T* e = head; e && seen.insert(e).second; e = e->next.get()) out.push_back(e);
  return out;
}

TEST_F(VxQuadTreeTest, FreeListsHandOutTheSameEntriesInTheSameOrderEveryCall) {
  auto g = make<Group>();
  for (int i = 0; i < 40; ++i) add(g, (i * 37) % 160, (i * 53) % 120, 6, 6);
  Pairs pairs;
  run(pairs, g);
  const auto nodes = inOrder(VxQuadTree::_cachedTreesHead.get());
  const auto cells = inOrder(VxLinkedList::_cachedListsHead.get());
  EXPECT_EQ(static_cast<int>(nodes.size()), VxQuadTree::NUM_CACHED_QUAD_TREES);
  EXPECT_EQ(static_cast<int>(cells.size()), VxLinkedList::NUM_CACHED_VX_LIST);
  run(pairs, g);
  EXPECT_EQ(inOrder(VxQuadTree::_cachedTreesHead.get()), nodes);
  EXPECT_EQ(inOrder(VxLinkedList::_cachedListsHead.get()), cells);

  // Given back otherwise: a subtree destroyed on its own first, and a root
  // left while another is made. Every entry comes back, once.
  const auto sets = [] {
    const auto n = inOrder(VxQuadTree::_cachedTreesHead.get());
    const auto c = inOrder(VxLinkedList::_cachedListsHead.get());
    EXPECT_EQ(static_cast<int>(n.size()), VxQuadTree::NUM_CACHED_QUAD_TREES);
    EXPECT_EQ(static_cast<int>(c.size()), VxLinkedList::NUM_CACHED_VX_LIST);
    return std::make_pair(std::set<VxQuadTree*>(n.begin(), n.end()), std::set<VxLinkedList*>(c.begin(), c.end()));
  };
  const auto before = sets();
  auto root = VxQuadTree::recycle(-10, -10, 180, 140);
  root->load(g);
  ASSERT_TRUE(root->_northWestTree);
  root->_northWestTree->destroy();
  root->destroy();
  EXPECT_EQ(sets(), before);
  auto first = VxQuadTree::recycle(-10, -10, 180, 140);
  first->load(g);
  auto second = VxQuadTree::recycle(-10, -10, 180, 140);
  second->load(g);
  first->destroy();
  second->destroy();
  // Two trees at once took more than one: the lists grew, and lost nothing.
  const auto grown = sets();
  EXPECT_TRUE(std::includes(grown.first.begin(), grown.first.end(), before.first.begin(), before.first.end()));
  EXPECT_TRUE(std::includes(grown.second.begin(), grown.second.end(), before.second.begin(), before.second.end()));
  run(pairs, g);
  EXPECT_EQ(sets(), grown);
}

TEST_F(VxQuadTreeTest, ErrorsLeaveTheFreeListsWhole) {
  auto g = make<Group>();
  add(g, 0, 0);
  add(g, 1, 1);
  Pairs pairs;
  run(pairs, g);
  const int trees = VxQuadTree::NUM_CACHED_QUAD_TREES;
  const int cells = VxLinkedList::NUM_CACHED_VX_LIST;
  EXPECT_THROW(VxG::overlap(g, nullptr, [](Ref<VxObject>, Ref<VxObject>) { throw std::runtime_error("boom"); }),
               std::runtime_error);
  EXPECT_EQ(VxQuadTree::NUM_CACHED_QUAD_TREES, trees);
  EXPECT_EQ(VxLinkedList::NUM_CACHED_VX_LIST, cells);
  EXPECT_FALSE(VxQuadTree::_notifyCallback);

  // A member that is no object.
  g->add(make<VxBasic>());
  try {
    run(pairs, g);
    FAIL() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "Invalid Cast");
  }
}

TEST_F(VxQuadTreeTest, ObjectDestroyedByACallbackLeavesThePass) {
  auto g = make<Group>();
  auto a = add(g, 0, 0);
  auto b = add(g, 1, 0);
  auto c = add(g, 2, 0);
  a->last->set(-1, 0);  // moved into b and c
  Pairs pairs;
  // Separation of a's further pairs would reach its released points.
  EXPECT_TRUE(VxG::collide(g, nullptr, [&](Ref<VxObject> x, Ref<VxObject> y) {
    pairs.emplace_back(x.get(), y.get());
    if (x == a) a->destroy();
  }));
  EXPECT_EQ(pairs, (Pairs{{a.get(), b.get()}, {b.get(), c.get()}}));
}

TEST_F(VxQuadTreeTest, ListCellsReturnInChainOrder) {
  auto a = VxLinkedList::recycle();
  auto b = VxLinkedList::recycle();
  auto c = VxLinkedList::recycle();
  // The cells the free list grew by beyond these three.
  const Ref<VxLinkedList> spare = VxLinkedList::_cachedListsHead;
  const int free = VxLinkedList::NUM_CACHED_VX_LIST;
  a->next = b;
  b->next = c;
  a->object = make<VxObject>();
  a->destroy();
  EXPECT_EQ(VxLinkedList::NUM_CACHED_VX_LIST, free + 3);
  EXPECT_EQ(VxLinkedList::_cachedListsHead, a);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(c->next, spare);
  EXPECT_FALSE(a->object);
  EXPECT_FALSE(b->exists);
  a->destroy();  // already free
  EXPECT_EQ(VxLinkedList::NUM_CACHED_VX_LIST, free + 3);
  EXPECT_EQ(VxLinkedList::recycle(), a);
  EXPECT_EQ(VxLinkedList::_cachedListsHead, b);
  EXPECT_TRUE(a->exists);
  EXPECT_FALSE(a->next);
}

TEST_F(VxQuadTreeTest, CollideSeparatesAndNotifies) {
  auto g = make<Group>();
  auto a = add(g, 0, 0, 10, 10);
  a->last->set(-3, 0);
  auto wall = add(g, 8, 0, 10, 10);
  wall->set_immovable(true);
  int notified = 0;
  EXPECT_TRUE(VxG::collide(g, nullptr, [&](Ref<VxObject>, Ref<VxObject>) { ++notified; }));
  EXPECT_GE(notified, 1);
  EXPECT_DOUBLE_EQ(a->get_x(), -2);
  EXPECT_TRUE(a->isTouching(VxObject::RIGHT));
}

}  // namespace
