#include <gtest/gtest.h>

#include "runtime/Callback.h"

#include <array>
#include <functional>

using runtime::Callback;
using runtime::make;
using runtime::Ref;

namespace {

int calls = 0;
void freeA() { ++calls; }
void freeB() { calls += 10; }

class Listener : public runtime::Object {
 public:
  int hits = 0;
  void onEvent() { ++hits; }
  void other() {}
  virtual void onVirtual() { hits += 100; }
};

class SubListener : public Listener {
 public:
  void onVirtual() override { hits += 1000; }
};

}  // namespace

TEST(Callback, IdentityRules) {
  Ref<Listener> a = make<Listener>();
  Ref<Listener> b = make<Listener>();
  using Cb = Callback<void()>;

  // Bound methods: same method and object equal, however often bound.
  EXPECT_TRUE(Cb::bind(a, &Listener::onEvent) == Cb::bind(a, &Listener::onEvent));
  EXPECT_TRUE(Cb::bind(a.get(), &Listener::onEvent) == Cb::bind(a, &Listener::onEvent));
  EXPECT_FALSE(Cb::bind(a, &Listener::onEvent) == Cb::bind(b, &Listener::onEvent));
  EXPECT_FALSE(Cb::bind(a, &Listener::onEvent) == Cb::bind(a, &Listener::other));
  EXPECT_TRUE(Cb::bind(a, &Listener::onVirtual) == Cb::bind(a, &Listener::onVirtual));

  // Free functions by address.
  EXPECT_TRUE(Cb(&freeA) == Cb(&freeA));
  EXPECT_FALSE(Cb(&freeA) == Cb(&freeB));

  // A capturing lambda equals only its copies.
  int local = 0;
  Cb lambda([&local] { ++local; });
  Cb copy = lambda;
  EXPECT_TRUE(lambda == copy);
  EXPECT_FALSE(lambda == Cb([&local] { ++local; }));

  // Empty callbacks equal each other and null.
  EXPECT_TRUE(Cb() == Cb(nullptr));
  EXPECT_TRUE(Cb() == nullptr);
  EXPECT_FALSE(Cb(&freeA) == Cb());
}

TEST(Callback, CallsReachOverridesAndKeepTheObjectAlive) {
  Callback<void()> cb;
  std::weak_ptr<Listener> watch;
  {
    Ref<Listener> sub = make<SubListener>();
    watch = sub;
    cb = Callback<void()>::bind(sub, &Listener::onVirtual);
  }
  ASSERT_FALSE(watch.expired());
  cb();
  EXPECT_EQ(watch.lock()->hits, 1000);
  cb = nullptr;
  EXPECT_TRUE(watch.expired());

  calls = 0;
  Callback<void()> f(&freeA);
  f();
  EXPECT_EQ(calls, 1);
  Callback<int(int)> twice([](int v) { return 2 * v; });
  EXPECT_EQ(twice(21), 42);
}

TEST(Callback, CopiesCallTheSameCallableAndEmptyWrappersStayEmpty) {
  // A callable too large to sit inside the wrapper: copies outlive the original
  // and keep what it holds.
  std::weak_ptr<Listener> watch;
  Callback<int(int)> copy;
  {
    Ref<Listener> held = make<Listener>();
    watch = held;
    const std::array<int, 8> table{1, 2, 3, 4, 5, 6, 7, 8};
    Callback<int(int)> original([held, table](int i) { return table[static_cast<size_t>(i)] + held->hits; });
    copy = original;
    EXPECT_TRUE(copy == original);
  }
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(copy(7), 8);
  watch.lock()->hits = 10;
  EXPECT_EQ(copy(0), 11);
  copy = nullptr;
  EXPECT_TRUE(watch.expired());

  // A small plain callable and a free function are kept by value.
  int n = 0;
  Callback<void()> small([&n] { ++n; });
  Callback<void()> smallCopy = small;
  small();
  smallCopy();
  EXPECT_EQ(n, 2);

  // An empty function wrapper makes an empty callback, not one that throws.
  EXPECT_FALSE(Callback<void()>(std::function<void()>()));
  EXPECT_TRUE(Callback<void()>(std::function<void()>()) == nullptr);
  EXPECT_TRUE(Callback<void()>(std::function<void()>([] {})));
}
