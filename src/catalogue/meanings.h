#pragma once

// What a sign means, for the figures whose description box has nothing to say
// beyond their caption: a few sentences of our own on what the driver must do
// or may expect, and where the sign applies. A figure with description lines
// has no meaning here; its lines say it.

#include <string_view>

namespace catalogue {

// The meaning of the figure numbered `number` ("5.2"), in UTF-8; empty for a
// figure that has description lines and for a number no figure has.
std::string_view meaningOf(std::string_view number);

} // namespace catalogue
