/*
 * Turns XML text into a document object that owns the parsed tree, or throws with the parser's
 * reason. The class information also offers parse to callers that work through reflection.
 */
#include "platform/utils/XmlDocument.h"

#include "platform/PlatformError.h"
#include "runtime/Reflect.h"

namespace platform::utils {

Ref<XmlDocument> XmlDocument::parse(const std::string& text) {
  if (text.size() > MAX_BYTES)
    throw PlatformError("XML: the text is longer than " + std::to_string(MAX_BYTES) + " bytes");
  auto document = make<XmlDocument>();
  // The parser works on its own copy, so text need not outlive the call. UTF-8 is stated rather
  // than detected, and the default options leave comments and processing instructions out of the
  // tree.
  const pugi::xml_parse_result result =
      document->document_.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result)
    throw PlatformError(std::string("XML: ") + result.description() + " at byte " + std::to_string(result.offset));
  return document;
}

const runtime::ClassInfo& XmlDocument::staticClass() {
  static const runtime::ClassInfo info("platform.utils.XmlDocument", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<XmlDocument>(c).staticMethod(
        "parse", [](const runtime::CallArgs& a) { return runtime::Dynamic(parse(a.str(0))); });
  });
  return info;
}

}  // namespace platform::utils
