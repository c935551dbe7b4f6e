/*
 * Combines formats field by field. Overlaying lets the other format's set fields win and reports
 * whether anything changed, so that a caller can skip a needless layout. Intersecting drops the
 * fields on which two formats disagree; repeated over a range, it leaves what the whole range
 * shares.
 */
#include "platform/text/TextFormat.h"

namespace platform::text {

namespace {
template <class T>
bool take(std::optional<T>& mine, const std::optional<T>& theirs) {
  // An unset field in theirs means no change, while an unset field in mine differs from any set
  // value and so counts as one.
  if (!theirs || mine == theirs) return false;
  mine = theirs;
  return true;
}
template <class T>
void keepCommon(std::optional<T>& mine, const std::optional<T>& theirs) {
  // A field set on one side only is dropped too, and once unset it stays unset through later
  // calls.
  if (mine != theirs) mine.reset();
}
}  // namespace

bool TextFormat::overlay(const TextFormat& o) {
  // Every field is taken, none skipped once one has changed.
  const bool taken[] = {take(font, o.font),     take(size, o.size),
                        take(color, o.color),   take(bold, o.bold),
                        take(italic, o.italic), take(underline, o.underline),
                        take(url, o.url),       take(target, o.target),
                        take(align, o.align),   take(leftMargin, o.leftMargin),
                        take(rightMargin, o.rightMargin), take(indent, o.indent),
                        take(leading, o.leading)};
  for (bool t : taken)
    if (t) return true;
  return false;
}

void TextFormat::intersect(const TextFormat& o) {
  keepCommon(font, o.font);
  keepCommon(size, o.size);
  keepCommon(color, o.color);
  keepCommon(bold, o.bold);
  keepCommon(italic, o.italic);
  keepCommon(underline, o.underline);
  keepCommon(url, o.url);
  keepCommon(target, o.target);
  keepCommon(align, o.align);
  keepCommon(leftMargin, o.leftMargin);
  keepCommon(rightMargin, o.rightMargin);
  keepCommon(indent, o.indent);
  keepCommon(leading, o.leading);
}

TextFormat TextFormat::defaults() {
  // An empty font name selects the default face.
  return TextFormat(std::string(), 12.0, 0x000000, false, false, false, std::string(), std::string(),
                    std::string("left"), 0.0, 0.0, 0.0, 0.0);
}

}  // namespace platform::text
