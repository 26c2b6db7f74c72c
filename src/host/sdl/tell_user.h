#pragma once
// The one way the game tells its user something outside its window: why it cannot start, a
// failure of SDL, where a screenshot went.
#include <string_view>

namespace flonk {

// `message` on stderr after the program's name, as one write; a line end is added unless the
// message (which may hold several lines) ends with one.
void TellUser(std::string_view message);

}  // namespace flonk
