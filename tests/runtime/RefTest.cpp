/*
 * Checks that make finishes constructing the object before it runs init, so init can use virtual
 * calls and shared references to itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Reflect.h"
#include "runtime/Ref.h"

using runtime::make;
using runtime::Ref;

namespace {

// A base whose construction calls a virtual operation, as engine classes do.
class Base : public runtime::Object {
 public:
  std::vector<std::string> log;
  void init(int value) {
    log.push_back("base " + std::to_string(value));
    describe();
  }
  virtual void describe() { log.push_back("base describe"); }
};

class Derived : public Base {
 public:
  // Already set when init runs; the text in the log proves that member initializers came first.
  std::string tag = "set before init";
  void init(int value, std::string name) {
    // The base part logs first, and its describe() call lands in the override below before this
    // class adds its own entry.
    Base::init(value);
    log.push_back("derived " + name);
  }
  void describe() override { log.push_back("derived describe, tag " + tag); }
};

}  // namespace

TEST(Ref, ConstructionReachesTheSubclassOverride) {
  Ref<Derived> d = make<Derived>(7, "d");
  EXPECT_EQ(d->log, (std::vector<std::string>{"base 7", "derived describe, tag set before init", "derived d"}));
}

TEST(Ref, SelfGivesASharedReferenceDuringInit) {
  struct Holder : runtime::Object {
    Ref<Holder> me;
    // Needs an owning reference to exist already, which a constructor could not count on.
    void init() { me = self<Holder>(); }
  };
  Ref<Holder> h = make<Holder>();
  EXPECT_EQ(h->me, h);
  h->me.reset();  // break the cycle
}
