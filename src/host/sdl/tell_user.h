#pragma once
// The one way the game tells its user something outside its window: why it cannot start, a
// failure of SDL, where a screenshot went; and the answer to --help and --version.
#include <string>
#include <string_view>

namespace flonk {

// A note (where a screenshot went) goes where the program's messages go. A problem (why the
// game cannot start or go on) must reach the user: where a program is not started from a
// terminal, as on Windows, it is shown in a message box as well.
enum class Urgency { Note, Problem };

// `message` on stderr after the program's name, as one write; a line end is added unless the
// message (which may hold several lines) ends with one.
void TellUser(std::string_view message, Urgency urgency = Urgency::Problem);

// What the user asked for, on stdout: on Windows the console the program was started from,
// else a message box.
void AnswerUser(std::string_view text);

// The text TellUser writes for `message`.
std::string ToldText(std::string_view message);

}  // namespace flonk
