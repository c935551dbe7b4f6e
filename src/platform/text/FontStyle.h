/*
 * Names the four combinations of bold and italic for a font.
 */
#pragma once

namespace platform::text {

enum class FontStyle { REGULAR, BOLD, ITALIC, BOLD_ITALIC };

}  // namespace platform::text
