/*
 * Parses a manifest in one forward pass and throws at the first departure from the format. Each
 * call gets its own reader, whose position every step moves on: read loops over records, record
 * takes name and value pairs, and text decodes each string and remembers it. Names and values
 * share that table, so later records can refer back to the field names instead of spelling them
 * out.
 */
#include "platform/assets/AssetManifest.h"

#include <optional>

#include "runtime/Error.h"

namespace platform::assets {

namespace {

// record compares type names against this list only, so a new AssetType must be added here too or
// manifests naming it are refused.
constexpr AssetType kTypes[] = {AssetType::BINARY, AssetType::FONT,  AssetType::IMAGE,    AssetType::MOVIE_CLIP,
                                AssetType::MUSIC,  AssetType::SOUND, AssetType::TEMPLATE, AssetType::TEXT};

// Counts decoded bytes each time a text is handed out, field names included.
constexpr std::size_t kMaxText = std::size_t(16) << 20;

// One array ("a" ... "h") of records ("o" ... "g"). A text is "y<length>:"
// and that many bytes of URL-encoded text, or "R<n>", the n-th text read before.
class ManifestReader {
 public:
  // Keeps a reference, so the text must outlive the reader.
  explicit ManifestReader(const std::string& text) : s_(text) {}

  std::vector<AssetManifest::Entry> read() {
    std::vector<AssetManifest::Entry> entries;
    expect('a');
    while (peek() != 'h') entries.push_back(record());
    ++at_;
    if (at_ != s_.size()) fail("data after the list");
    return entries;
  }

 private:
  AssetManifest::Entry record() {
    expect('o');
    // Fields may come in any order. The optionals tell a missing field from an empty one: a path
    // given as "y0:" is accepted.
    std::optional<std::string> id, path, typeName;
    while (peek() != 'g') {
      std::string field = text();
      std::optional<std::string>* slot = field == "id"     ? &id
                                         : field == "path" ? &path
                                         : field == "type" ? &typeName
                                                           : nullptr;
      if (!slot) fail("unknown field \"" + field + "\"");
      if (*slot) fail("field \"" + field + "\" given twice");
      *slot = text();
    }
    ++at_;
    if (!id || !path || !typeName) fail("a record lacks \"id\", \"path\" or \"type\"");
    for (AssetType t : kTypes)
      if (*typeName == assetTypeName(t)) return {*id, *path, t};
    fail("unknown asset type \"" + *typeName + "\"");
  }

  // "y2:id" read first becomes text 0, and a later "R0" yields "id" again. References add nothing
  // to the table, so they do not shift the numbering.
  std::string text() {
    char c = peek();
    ++at_;
    if (c == 'R') {
      std::size_t n = number();
      if (n >= texts_.size()) fail("text reference out of range");
      return given(texts_[n]);
    }
    if (c != 'y') fail(std::string("a text was expected, not '") + c + "'");
    std::size_t length = number();
    expect(':');
    // at_ is at most the size here, so the subtraction cannot wrap.
    if (length > s_.size() - at_) fail("text runs past the end");
    // The length counts encoded bytes: "y5:a%20b" takes five and yields the three characters "a
    // b".
    std::string decoded = urlDecode(s_.substr(at_, length));
    at_ += length;
    texts_.push_back(decoded);
    return given(decoded);
  }

  // A reference repeats a text without its bytes, so a few bytes of file could
  // make gigabytes of entries: the texts handed out are bounded in all.
  const std::string& given(const std::string& t) {
    given_ += t.size();
    if (given_ > kMaxText) fail("more than 16 MiB of text");
    return t;
  }

  std::size_t number() {
    std::size_t start = at_, n = 0;
    while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') {
      n = n * 10 + std::size_t(s_[at_] - '0');
      // Checking after every digit keeps n small enough that the next multiplication cannot
      // overflow. In a text of 50 bytes, "50" passes and "51" fails.
      if (n > s_.size()) fail("number too large");
      ++at_;
    }
    if (at_ == start) fail("a number was expected");
    return n;
  }

  std::string urlDecode(const std::string& in) {
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
      if (in[i] != '%') {
        out += in[i];
        continue;
      }
      // Both hex digits must lie inside this text, so one ending in "%4" is refused. A "+" is
      // copied as it is, not turned into a space.
      if (i + 2 >= in.size()) fail("bad escape in a text");
      int hi = hex(in[i + 1]), lo = hex(in[i + 2]);
      if (hi < 0 || lo < 0) fail("bad escape in a text");
      out += char(hi * 16 + lo);
      i += 2;
    }
    return out;
  }

  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  char peek() const {
    if (at_ >= s_.size()) fail("unexpected end");
    return s_[at_];
  }
  void expect(char c) {
    if (peek() != c) fail(std::string("'") + c + "' was expected");
    ++at_;
  }
  [[noreturn]] void fail(const std::string& why) const {
    throw runtime::Error("Invalid manifest at " + std::to_string(at_) + ": " + why);
  }

  const std::string& s_;
  std::size_t at_ = 0;
  std::vector<std::string> texts_;
  std::size_t given_ = 0;
};

}  // namespace

std::vector<AssetManifest::Entry> AssetManifest::read(const std::string& text) { return ManifestReader(text).read(); }

}  // namespace platform::assets
