#include "vorn/system/frontEnds/SoundFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

const runtime::ClassInfo& SoundFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.SoundFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<SoundFrontEnd>(c)
                                             .method("update", &SoundFrontEnd::update)
                                             .method("onFocus", &SoundFrontEnd::onFocus)
                                             .method("onFocusLost", &SoundFrontEnd::onFocusLost)
                                             .method("destroy",
                                                     [](SoundFrontEnd& s, const runtime::CallArgs& a) {
                                                       s.destroy(a.boolean(0));
                                                       return runtime::Dynamic();
                                                     })
                                             .creatable();
                                       });
  return info;
}

}  // namespace vorn::system::frontEnds
