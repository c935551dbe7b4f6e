#pragma once
// A parsed XML document: elements with names, attributes read by name and
// child elements in document order. Read only once parsed.
//
// Parsing is bounded: text past MAX_BYTES is refused before it is read, and
// the reader builds its tree without recursion, so depth costs no stack.

#include <cstddef>
#include <string>

#include <pugixml.hpp>

#include "platform/Ref.h"
#include "runtime/Object.h"

namespace platform::utils {

class XmlDocument : public runtime::Object {
  VORN_CLASS()
 public:
  static constexpr std::size_t MAX_BYTES = 4u << 20;

  // Raises a PlatformError naming the fault and its byte offset when the
  // text is not well-formed XML or is too long.
  static Ref<XmlDocument> parse(const std::string& text);

  // The document node: its children are the top-level elements.
  pugi::xml_node root() const { return document_; }

 private:
  pugi::xml_document document_;
};

}  // namespace platform::utils
