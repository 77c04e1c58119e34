/*
 * Writes prompts to the error stream and keeps each message as given; a yes/no question takes the
 * same path before No is returned, while a password prompt goes out unrecorded.
 */
#include "batch/ConsoleUi.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace qv::batch {

void ConsoleUi::MessageBox(const std::string& prompt, MessageKind) {
  messages.push_back(prompt);
  std::string line = prompt;
  // A message box breaks lines at CR; a terminal wants LF.
  for (size_t at; (at = line.find("\r\n")) != std::string::npos;) line.erase(at, 1);
  // Runs after the pairs are reduced: the other order would turn CR LF into two breaks.
  for (char& c : line)
    if (c == '\r') c = '\n';
  err_ << line << '\n';
  err_.flush();
}

bool ConsoleUi::AskYesNo(const std::string& prompt, EnterAnswers) {
  MessageBox(prompt + " (No)", MessageKind::Warning);
  return false;
}

bool ConsoleUi::AskPassword(const std::string& prompt, std::string& password) {
  if (!isatty(STDIN_FILENO)) return false;
  err_ << prompt << ' ';
  err_.flush();
  termios old{};
  const bool quiet = tcgetattr(STDIN_FILENO, &old) == 0;
  if (quiet) {
    termios silent = old;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
  }
  const bool read = static_cast<bool>(std::getline(std::cin, password));
  if (quiet) tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
  // With echo off the user's Enter moved no line, so the break is written here.
  err_ << '\n';
  return read;
}

}  // namespace qv::batch
