/*
 * Looks up a run-time error's German text by number. The table is kept in UTF-8 and converted to
 * code page 437 on each lookup.
 */
#include "screen/error_messages.h"

#include <array>
#include <string_view>

#include "screen/cp437.h"

namespace flonk {

namespace {

struct Message {
  int number;
  std::string_view utf8;
};

constexpr std::array<Message, 5> kMessages{{
    {kSyntaxError, "Syntaxfehler"},
    {kOutOfData, "Außerhalb von DATA"},
    {kIllegalFunctionCall, "Unzulässiger Funktionsaufruf"},
    {kOverflow, "Überlauf"},
    {kTypeMismatch, "Unverträgliche Datentypen"},
}};

}  // namespace

std::string ErrorMessage(int number) {
  for (const Message& message : kMessages) {
    if (message.number == number) return Cp437FromUtf8(message.utf8);
  }
  // A number missing from the table still gives a text: 7 becomes "Fehler 7".
  return "Fehler " + std::to_string(number);
}

}  // namespace flonk
