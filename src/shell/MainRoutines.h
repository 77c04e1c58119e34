#pragma once
// Routines every window of the program uses.
#include <string>

#include "shell/Screen.h"

namespace qv {

struct Program;
struct RunSetup;

// The program's one message box: ends the progress display, beeps, shows the
// prompt with the exclamation icon, one OK button and the title "Quorvane".
void ShowMessage(Screen screen, const std::string& prompt, MessageKind kind = MessageKind::Warning);
// The same from a routine that holds the whole program: the work before the box
// may have moved the page, so the status bar behind it first says where the form
// is now.
void ShowMessage(Program& program, const std::string& prompt, MessageKind kind = MessageKind::Warning);

// Places a window in the middle of the whole screen.
void CenterForm(Services& services, Window& window);

// Ends the program at once: no question, nothing saved, scratch files left on disk.
void ExitProgram(RunSetup& run, Services& services);
// Ends the program on a file it cannot use: the message, then the end, with
// kFailureExitCode as the process's exit status.
void EndWithMessage(RunSetup& run, Screen screen, const std::string& prompt);

// Sets the font size of every main-window control that has one; kDesktopFontSize
// gives them the desktop's font back.
void ApplyFontSize(WindowModels& windows, double size);

// A control's font size that names none: the control shows the desktop's font.
inline constexpr double kDesktopFontSize = 0;
// The font sizes the window can be read in; a size outside them is taken for a
// typing error in the settings file and the desktop's size is used instead, as it
// is when the settings name none.
inline constexpr double kDefaultFontSize = kDesktopFontSize, kSmallestFontSize = 6, kLargestFontSize = 24;
// The size to use for a FontSize setting's number.
double UsableFontSize(double size);

}  // namespace qv
