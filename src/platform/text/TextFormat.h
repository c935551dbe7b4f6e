#pragma once
// Character formatting; every field may be unset, and overlaying a format
// changes only the fields it sets.

#include <cstdint>
#include <optional>
#include <string>

namespace platform::text {

struct TextFormat {
  std::optional<std::string> font;
  std::optional<double> size;
  std::optional<int32_t> color;  // 0xRRGGBB
  std::optional<bool> bold, italic, underline;
  std::optional<std::string> url, target, align;
  std::optional<double> leftMargin, rightMargin, indent, leading;

  TextFormat() = default;
  explicit TextFormat(std::optional<std::string> font_, std::optional<double> size_ = std::nullopt,
                      std::optional<int32_t> color_ = std::nullopt, std::optional<bool> bold_ = std::nullopt,
                      std::optional<bool> italic_ = std::nullopt, std::optional<bool> underline_ = std::nullopt,
                      std::optional<std::string> url_ = std::nullopt,
                      std::optional<std::string> target_ = std::nullopt,
                      std::optional<std::string> align_ = std::nullopt,
                      std::optional<double> leftMargin_ = std::nullopt,
                      std::optional<double> rightMargin_ = std::nullopt,
                      std::optional<double> indent_ = std::nullopt, std::optional<double> leading_ = std::nullopt)
      : font(std::move(font_)), size(size_), color(color_), bold(bold_), italic(italic_), underline(underline_),
        url(std::move(url_)), target(std::move(target_)), align(std::move(align_)), leftMargin(leftMargin_),
        rightMargin(rightMargin_), indent(indent_), leading(leading_) {}

  // Copies the fields that `other` sets; true when any of them differed.
  bool overlay(const TextFormat& other);
  // Keeps only the fields equal in both.
  void intersect(const TextFormat& other);
  // A format with every field set: the default of a new text field.
  static TextFormat defaults();

  bool operator==(const TextFormat&) const = default;
};

}  // namespace platform::text
