#pragma once

// Text from players inside the interface's rich text.

#include <string>
#include <string_view>

namespace UI_RichText {

/// `text` as it is written, safe to join with tagged text: no tag in it is read, and it shows letter for letter.
std::string Escape(std::string_view text);

}  // namespace UI_RichText
