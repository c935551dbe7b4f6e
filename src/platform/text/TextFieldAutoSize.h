#pragma once
// Whether and how a text field's box follows its text.

namespace platform::text {

enum class TextFieldAutoSize { NONE, LEFT, RIGHT, CENTER };

}  // namespace platform::text
