// Large random scenes through the quad tree, held against models that share
// none of its code: a brute-force pair list for which pairs meet, and a plain
// recursive tree of vectors for the order the callbacks come in (pairs met in
// several nodes come once per node, and separation moves objects between
// pairs, so the order decides where everything ends up).

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"

using runtime::make;
using runtime::Ref;
using vorn::VxBasic;
using vorn::VxG;
using vorn::VxObject;

namespace {

using Group = vorn::group::VxTypedGroup<VxBasic>;
using Calls = std::vector<std::pair<int, int>>;  // the objects of each notified pair, by index

struct Lcg {
  uint32_t s;
  double next() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.0;
  }
};

constexpr double kWorldW = 1280, kWorldH = 960;
constexpr int kDivisions = 16;

// n objects, mostly 8 by 8 with some far larger (filed into nodes above the
// leaves, and into leaves made after them), a few left out, and, when moving,
// some moved this step, so swept boxes differ from boxes, and a few of
// negative size, which the filing tests take in their own way.
std::vector<Ref<VxObject>> scene(uint32_t seed, int n, bool moving) {
  Lcg rng{seed};
  std::vector<Ref<VxObject>> objects;
  for (int i = 0; i < n; ++i) {
    const double kind = rng.next();
    const bool large = kind < 0.04, negative = moving && kind > 0.98;
    double w = large ? 20 + rng.next() * 300 : 8, h = large ? 20 + rng.next() * 200 : 8;
    if (negative) w = -10 - rng.next() * 60, h = -10 - rng.next() * 60;
    const double x = negative ? -w + rng.next() * (kWorldW + w) : rng.next() * (kWorldW - w);
    const double y = negative ? -h + rng.next() * (kWorldH + h) : rng.next() * (kWorldH - h);
    auto o = make<VxObject>(x, y, w, h);
    if (moving) o->last->set(o->get_x() - (rng.next() * 6 - 3), o->get_y() - (rng.next() * 6 - 3));
    const double leftOut = rng.next();
    if (leftOut < 0.02) o->set_exists(false);
    else if (leftOut < 0.04) o->allowCollisions = VxObject::NONE;
    objects.push_back(o);
  }
  return objects;
}

Ref<Group> groupOf(const std::vector<Ref<VxObject>>& objects, size_t from, size_t to) {
  auto g = make<Group>();
  for (size_t i = from; i < to; ++i) g->add(objects[i]);
  return g;
}

bool takesPart(const VxObject& o) { return o.get_exists() && o.allowCollisions > VxObject::NONE; }

struct Hull {
  double x, y, w, h;
};
Hull hullOf(const VxObject& o) {
  return {std::min(o.get_x(), o.last->x), std::min(o.get_y(), o.last->y), o.get_width() + std::fabs(o.get_x() - o.last->x),
          o.get_height() + std::fabs(o.get_y() - o.last->y)};
}
bool meet(const Hull& a, const Hull& b) { return a.x + a.w > b.x && a.x < b.x + b.w && a.y + a.h > b.y && a.y < b.y + b.h; }

// The tree as plain nested quadrants: an object covering a node stays in it
// and in every quadrant below it made so far (a quadrant made later starts
// with its parent's list); otherwise it goes down to each quadrant its box
// touches, or to the one it lies strictly inside.
struct Model {
  struct Node {
    double l, t, r, b, mx, my;
    bool divisible;
    std::vector<int> list[2];
    std::unique_ptr<Node> kids[4];  // north-west, north-east, south-east, south-west
  };
  explicit Model(const std::vector<Ref<VxObject>>& all) : objects(all) {}

  const std::vector<Ref<VxObject>>& objects;
  std::unique_ptr<Node> root;
  int min = 0;
  bool both = false;
  VxObject::PairCallback process;
  Calls calls;

  std::unique_ptr<Node> node(double x, double y, double w, double h) {
    auto n = std::make_unique<Node>();
    n->l = x, n->t = y, n->r = x + w, n->b = y + h, n->mx = x + w * 0.5, n->my = y + h * 0.5;
    n->divisible = w > min || h > min;
    return n;
  }
  void keep(Node& n, int list, int i) {
    n.list[list].push_back(i);
    if (!n.divisible) return;
    for (auto& k : n.kids)
      if (k) keep(*k, list, i);
  }
  void child(Node& n, int q, int list, int i) {
    if (!n.kids[q]) {
      const double x = q == 0 || q == 3 ? n.l : n.mx, y = q < 2 ? n.t : n.my;
      n.kids[q] = node(x, y, (n.r - n.l) * 0.5, (n.b - n.t) * 0.5);
      n.kids[q]->list[0] = n.list[0];
      n.kids[q]->list[1] = n.list[1];
    }
    file(*n.kids[q], list, i);
  }
  void file(Node& n, int list, int i) {
    const VxObject& o = *objects[i];
    const double l = o.get_x(), t = o.get_y(), r = l + o.get_width(), b = t + o.get_height();
    if (!n.divisible || (n.l >= l && n.r <= r && n.t >= t && n.b <= b)) return keep(n, list, i);
    if (l > n.l && r < n.mx) {
      if (t > n.t && b < n.my) return child(n, 0, list, i);
      if (t > n.my && b < n.b) return child(n, 3, list, i);
    }
    if (l > n.mx && r < n.r) {
      if (t > n.t && b < n.my) return child(n, 1, list, i);
      if (t > n.my && b < n.b) return child(n, 2, list, i);
    }
    if (r > n.l && l < n.mx && b > n.t && t < n.my) child(n, 0, list, i);
    if (r > n.mx && l < n.r && b > n.t && t < n.my) child(n, 1, list, i);
    if (r > n.mx && l < n.r && b > n.my && t < n.b) child(n, 2, list, i);
    if (r > n.l && l < n.mx && b > n.my && t < n.b) child(n, 3, list, i);
  }
  void run(const Node& n) {
    const std::vector<int>& a = n.list[0];
    for (size_t k = 0; k < a.size(); ++k) {
      const std::vector<int>& others = both ? n.list[1] : a;
      const size_t from = both ? 0 : k + 1;
      if (!takesPart(*objects[a[k]]) || from >= others.size()) continue;
      const Ref<VxObject>& object = objects[a[k]];
      const Hull mine = hullOf(*object);
      for (size_t j = from; j < others.size() && object->last; ++j) {
        const Ref<VxObject>& other = objects[others[j]];
        if (other == object || !takesPart(*other) || !meet(mine, hullOf(*other))) continue;
        if (!process || process(object, other)) calls.emplace_back(a[k], others[j]);
      }
    }
    for (const auto& k : n.kids)
      if (k) run(*k);
  }
  // Files [0, split) into the first list and [split, end) into the second;
  // with no split, every object into the first.
  Calls overlap(size_t split, VxObject::PairCallback processWith) {
    const auto& w = *VxG::worldBounds;
    min = static_cast<int>(std::floor((w.width + w.height) / (2.0 * kDivisions)));
    root = node(w.x, w.y, w.width, w.height);
    both = split < objects.size();
    for (size_t i = 0; i < objects.size(); ++i)
      if (takesPart(*objects[i])) file(*root, i < split ? 0 : 1, static_cast<int>(i));
    process = std::move(processWith);
    run(*root);
    return calls;
  }
};

class VxQuadTreeSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    VxG::worldBounds->set(0, 0, kWorldW, kWorldH);
    VxG::worldDivisions = kDivisions;
  }

  // The notified pairs of a tree pass, by index into objects.
  static Calls record(const std::vector<Ref<VxObject>>& objects, bool separate, const Ref<VxBasic>& a,
                      const Ref<VxBasic>& b = nullptr) {
    std::vector<std::pair<VxObject*, int>> index;
    for (size_t i = 0; i < objects.size(); ++i) index.emplace_back(objects[i].get(), static_cast<int>(i));
    const auto at = [&](const Ref<VxObject>& o) {
      for (const auto& [p, i] : index)
        if (p == o.get()) return i;
      return -1;
    };
    Calls calls;
    const auto notify = [&](Ref<VxObject> x, Ref<VxObject> y) { calls.emplace_back(at(x), at(y)); };
    if (separate) VxG::collide(a, b, notify);
    else VxG::overlap(a, b, notify);
    return calls;
  }
};

TEST_F(VxQuadTreeSceneTest, StillSceneMeetsExactlyTheOverlappingPairs) {
  for (const uint32_t seed : {1u, 2u, 3u}) {
    const auto objects = scene(seed, 3000, false);
    std::set<std::pair<int, int>> brute;
    for (size_t i = 0; i < objects.size(); ++i)
      for (size_t j = i + 1; j < objects.size(); ++j)
        if (takesPart(*objects[i]) && takesPart(*objects[j]) && meet(hullOf(*objects[i]), hullOf(*objects[j])))
          brute.emplace(static_cast<int>(i), static_cast<int>(j));
    ASSERT_GT(brute.size(), 300u);
    std::set<std::pair<int, int>> met;
    for (const auto& [x, y] : record(objects, false, groupOf(objects, 0, objects.size()))) {
      ASSERT_LT(x, y) << "an earlier-filed object comes first";
      met.emplace(x, y);
    }
    EXPECT_EQ(met, brute) << "seed " << seed;
  }
}

TEST_F(VxQuadTreeSceneTest, CallbacksComeInTheOrderOfTheNestedQuadrants) {
  struct Case {
    const char* what;
    bool separate;
    size_t split;  // the first object of the second group; the count for one group
  };
  for (const Case& c : {Case{"overlap, one group", false, 2500}, Case{"overlap, two groups", false, 1500},
                        Case{"collide, one group", true, 2500}, Case{"collide, two groups", true, 1000}}) {
    SCOPED_TRACE(c.what);
    // The same scene twice: separation moves the objects of each run.
    const auto treeObjects = scene(7, 2500, true);
    const auto modelObjects = scene(7, 2500, true);
    const size_t n = treeObjects.size();
    const Calls tree = c.split < n ? record(treeObjects, c.separate, groupOf(treeObjects, 0, c.split),
                                            groupOf(treeObjects, c.split, n))
                                   : record(treeObjects, c.separate, groupOf(treeObjects, 0, n));
    Model model{modelObjects};
    const Calls expected = model.overlap(c.split, c.separate ? VxObject::PairCallback(&VxObject::separate) : nullptr);
    ASSERT_GT(expected.size(), 200u);
    EXPECT_EQ(tree, expected);
    for (size_t i = 0; i < n; ++i) {
      ASSERT_EQ(treeObjects[i]->get_x(), modelObjects[i]->get_x()) << i;
      ASSERT_EQ(treeObjects[i]->get_y(), modelObjects[i]->get_y()) << i;
    }
  }
}

}  // namespace
