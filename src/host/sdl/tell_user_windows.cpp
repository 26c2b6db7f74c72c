// Telling the user on Windows. The game is a GUI program, so that no console window opens
// beside it; such a program has standard streams only where whoever started it handed some
// over (a file or a pipe, as scripts, CTest and Wine's terminal do), or once it attaches to
// the console of the program that started it (cmd, PowerShell). A console shows the text after
// its prompt, as it does not wait for a GUI program, so a problem is shown in a message box
// as well, as it is where there is no console at all (Explorer, a shortcut). Where the output
// was handed over, a box would stop a script that nobody watches: the stream alone is used.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "host/sdl/tell_user.h"

namespace flonk {

namespace {

// Whether the stream was handed over to the program when it started.
bool HandedOver(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Writes `text` where the stream leads: what was handed over, else the console of the program
// that started this one. Lines end as they were written, in "\n" alone, as on every system.
// Returns whether there was anywhere to write.
bool Write(DWORD which, std::FILE* stream, std::string_view text) {
  if (!HandedOver(which)) {
    const bool console = GetConsoleWindow() != nullptr || AttachConsole(ATTACH_PARENT_PROCESS);
    if (!console || std::freopen("CONOUT$", "w", stream) == nullptr) return false;
  }
  _setmode(_fileno(stream), _O_BINARY);
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
  return true;
}

std::wstring Wide(std::string_view text) {
  const int size = static_cast<int>(text.size());
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

void ShowBox(std::string_view text, UINT icon) {
  MessageBoxW(nullptr, Wide(text).c_str(), L"Flonk zur Quapp",
              MB_OK | icon | MB_SETFOREGROUND | MB_TOPMOST);
}

}  // namespace

void TellUser(std::string_view message, Urgency urgency) {
  const bool handedOver = HandedOver(STD_ERROR_HANDLE);
  Write(STD_ERROR_HANDLE, stderr, ToldText(message));
  if (urgency == Urgency::Problem && !handedOver) ShowBox(message, MB_ICONERROR);
}

void AnswerUser(std::string_view text) {
  if (!Write(STD_OUTPUT_HANDLE, stdout, text)) ShowBox(text, MB_ICONINFORMATION);
}

}  // namespace flonk
