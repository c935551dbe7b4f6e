/*
 * Makes the text sprite usable by name and teaches the runtime to pass platform text formats in
 * and out as records. One field list drives both directions: reading fills a format from a record,
 * writing stores a format in one. A format taken by value is simply converted, while one taken by
 * mutable reference goes through a holder that writes the result back when it is destroyed. The
 * conversions stand before the class description because its method bindings need them.
 */
#include "vorn/text/VxText.h"

#include <optional>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "vorn/math/VxPoint.h"
#include "vorn/text/VxTextBorderStyle.h"

// By name a platform text format is a record of its fields, null where
// unset; a format the call changes is written back into the record given.
namespace vorn::text {
namespace {

using platform::text::TextFormat;

// The single list of format fields, shared by reading and writing. Format is a template parameter
// so that it binds to a mutable format in readFormat and to a const one in writeFormat. A field
// left out here is neither read nor written back.
template <class Format, class Visit>
void eachField(Format& f, Visit&& visit) {
  visit("font", f.font);
  visit("size", f.size);
  visit("color", f.color);
  visit("bold", f.bold);
  visit("italic", f.italic);
  visit("underline", f.underline);
  visit("url", f.url);
  visit("target", f.target);
  visit("align", f.align);
  visit("leftMargin", f.leftMargin);
  visit("rightMargin", f.rightMargin);
  visit("indent", f.indent);
  visit("leading", f.leading);
}

TextFormat readFormat(const runtime::Record& r) {
  TextFormat f;
  eachField(f, [&r](const char* name, auto& field) {
    // The lambda's reference is stripped, so the cast targets the field's own optional type.
    field = runtime::castDynamic<std::decay_t<decltype(field)>>(r.get(name));
  });
  return f;
}

void writeFormat(const TextFormat& f, runtime::Record& r) {
  // Sets every listed key, unset fields included: a record that came with only "size" leaves with
  // all 13 keys. Keys outside the list are not touched.
  eachField(f, [&r](const char* name, const auto& field) { r.set(name, runtime::toDynamic(field)); });
}

// Stands in for a TextFormat& argument during a call: it copies the record into a real format,
// lends that format out and stores it back at the end.
class FormatRecord {
 public:
  explicit FormatRecord(const runtime::Dynamic& v) : record_(v.asRecord()) {
    // Without a record there would be nothing to write back to, so the call fails before the
    // method runs.
    if (!record_) throw runtime::Error("Null Object Reference");
    format_ = readFormat(*record_);
  }
  // Not copyable, since each copy would write back on its own, and a stale one could overwrite the
  // result.
  FormatRecord(const FormatRecord&) = delete;
  FormatRecord& operator=(const FormatRecord&) = delete;
  // Runs even if the call throws, and overwrites changes made to the listed keys of the record
  // meanwhile.
  ~FormatRecord() { writeFormat(format_, *record_); }
  operator TextFormat&() { return format_; }

 private:
  runtime::Ref<runtime::Record> record_;
  TextFormat format_;
};

}  // namespace
}  // namespace vorn::text

// A specialization has to be declared in a namespace that encloses its template, hence the break
// in vorn::text.
template <>
struct runtime::FromDynamic<platform::text::TextFormat> {
  // Gives a separate copy; changes to it do not return to the record.
  static platform::text::TextFormat convert(const Dynamic& v) {
    const Ref<Record> record = v.asRecord();
    if (!record) throw Error("Null Object Reference");
    return vorn::text::readFormat(*record);
  }
};
template <>
struct runtime::DynamicFits<platform::text::TextFormat> {
  // Null passes this type check; a missing record is rejected later, by the conversion.
  static bool check(const Dynamic& v) { return v.isNull() || v.kind() == Dynamic::Kind::Record; }
};
template <>
struct runtime::ToDynamic<platform::text::TextFormat> {
  static Dynamic convert(const platform::text::TextFormat& f) {
    auto record = make<Record>();
    vorn::text::writeFormat(f, *record);
    return Dynamic(record);
  }
};
template <>
struct runtime::Argument<platform::text::TextFormat&> {
  // Returned without a copy, as the deleted copy constructor demands. The holder must outlive the
  // call that uses its reference, because its destruction performs the write-back.
  static vorn::text::FormatRecord from(const Dynamic& v) { return vorn::text::FormatRecord(v); }
  static bool fits(const Dynamic& v) { return DynamicFits<platform::text::TextFormat>::check(v); }
};

namespace vorn::text {

const runtime::ClassInfo& VxText::staticClass() {
  using runtime::required;
  static const runtime::ClassInfo info("vorn.text.VxText", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    // Entries made with var bind the bare field, so a write by name runs no setter; those made
    // with prop pair the field with its setter. Being a member function, this can name the private
    // fields.
    runtime::ClassBuilder<VxText>(c)
        .accessors("text", &VxText::get_text, &VxText::set_text)
        .accessors("size", &VxText::get_size, &VxText::set_size)
        .accessors("font", &VxText::get_font, &VxText::set_font)
        .accessors("embedded", &VxText::get_embedded)
        .accessors("systemFont", &VxText::get_systemFont, &VxText::set_systemFont)
        .accessors("bold", &VxText::get_bold, &VxText::set_bold)
        .accessors("italic", &VxText::get_italic, &VxText::set_italic)
        .accessors("wordWrap", &VxText::get_wordWrap, &VxText::set_wordWrap)
        .accessors("alignment", &VxText::get_alignment, &VxText::set_alignment)
        .prop("borderStyle", &VxText::borderStyle, &VxText::set_borderStyle)
        .prop("borderColor", &VxText::borderColor, &VxText::set_borderColor)
        .prop("borderSize", &VxText::borderSize, &VxText::set_borderSize)
        .prop("borderQuality", &VxText::borderQuality, &VxText::set_borderQuality)
        .accessors("textField", &VxText::get_textField)
        .accessors("fieldWidth", &VxText::get_fieldWidth, &VxText::set_fieldWidth)
        .accessors("autoSize", &VxText::get_autoSize, &VxText::set_autoSize)
        .var("shadowOffset", &VxText::shadowOffset)
        // Read only by name: ranges and filters change through their methods.
        .accessors("_formats", [](VxText& t) { return t._formats; })
        .accessors("_filters", [](VxText& t) { return t._filters; })
        .var("_widthInc", &VxText::_widthInc)
        .var("_heightInc", &VxText::_heightInc)
        .var("_font", &VxText::_font)
        .method(VORN_METHOD(VxText, addFormat), required(0))
        .method(VORN_METHOD(VxText, removeFormat))
        .method(VORN_METHOD(VxText, clearFormats))
        .method(VORN_METHOD(VxText, setFormat))
        .method(VORN_METHOD(VxText, setBorderStyle))
        .method(VORN_METHOD(VxText, addFilter))
        .method(VORN_METHOD(VxText, removeFilter))
        .method(VORN_METHOD(VxText, clearFilters))
        .method(VORN_METHOD(VxText, regenGraphics))
        .method(VORN_METHOD(VxText, applyFormats), required(0))
        .method(VORN_METHOD(VxText, dtfCopy))
        .method(VORN_METHOD(VxText, updateFormat), required(0))
        .method(VORN_METHOD(VxText, convertTextAlignmentFromString))
        .method(VORN_METHOD(VxText, get_text))
        .method(VORN_METHOD(VxText, set_text))
        .method(VORN_METHOD(VxText, get_size))
        .method(VORN_METHOD(VxText, set_size))
        .method(VORN_METHOD(VxText, get_font))
        .method(VORN_METHOD(VxText, set_font))
        .method(VORN_METHOD(VxText, get_embedded))
        .method(VORN_METHOD(VxText, get_systemFont))
        .method(VORN_METHOD(VxText, set_systemFont))
        .method(VORN_METHOD(VxText, get_bold))
        .method(VORN_METHOD(VxText, set_bold))
        .method(VORN_METHOD(VxText, get_italic))
        .method(VORN_METHOD(VxText, set_italic))
        .method(VORN_METHOD(VxText, get_wordWrap))
        .method(VORN_METHOD(VxText, set_wordWrap))
        .method(VORN_METHOD(VxText, get_alignment))
        .method(VORN_METHOD(VxText, set_alignment))
        .method(VORN_METHOD(VxText, set_borderStyle))
        .method(VORN_METHOD(VxText, set_borderColor))
        .method(VORN_METHOD(VxText, set_borderSize))
        .method(VORN_METHOD(VxText, set_borderQuality))
        .method(VORN_METHOD(VxText, get_fieldWidth))
        .method(VORN_METHOD(VxText, set_fieldWidth))
        .method(VORN_METHOD(VxText, get_autoSize))
        .method(VORN_METHOD(VxText, set_autoSize))
        .method(VORN_METHOD(VxText, get_textField))
        .creatable(VORN_INIT(VxText));
  });
  return info;
}

}  // namespace vorn::text
