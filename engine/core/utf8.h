#pragma once
// UTF-8 checks and repair for text that comes from outside (remote values, designer files).

#include <string>
#include <string_view>

namespace engine {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view text);
// The text with every ill-formed sequence replaced by U+FFFD; valid text comes back unchanged.
std::string repairUtf8(std::string_view text);

}  // namespace engine
