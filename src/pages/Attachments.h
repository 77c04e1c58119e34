#pragma once
// The attachment list of a FILES page: adding a file (chosen, dropped or pasted)
// with the checks the page asks for, and removing one. A file is copied into the
// program's own folder at once (store/Attachments.h); what was wrong with one is
// told at the list (Control::problem), and a file refused is not attached at all.
#include <string>
#include <string_view>
#include <vector>

#include "shell/FormView.h"

namespace qv {

struct Program;

// The total size a page's files may reach when it names none, in megabytes.
inline constexpr double kDefaultAttachmentMegabytes = 10;
// The name an image pasted from the clipboard is attached under.
inline constexpr std::string_view kPastedImageName = "pasted-image.png";

// Attaches the files at these paths, in order, to the list of the page shown; each
// one is read as it is at that moment. Stops at the first one refused and returns
// false, its reason at the list.
// A large file is copied as long work (the progress window, with Cancel).
bool AttachFiles(Program& program, const std::vector<std::string>& paths);
// Attaches bytes the program holds (a pasted image, as PNG) under a name.
bool AttachBytes(Program& program, std::string_view name, std::string_view bytes);
// The name for the next image pasted into the list: "pasted-image.png", then
// "pasted-image-2.png", ... so that the desk can tell them apart.
std::string PastedImageName(const WindowModels& windows);
// Takes the file chosen in the list off it; its copy stays for other forms that hold it.
void RemoveChosenAttachment(WindowModels& windows);

// The patterns of F<n>ACCEPT ("*.png,*.pdf"), as the list rules read its items.
std::vector<std::string> AcceptPatterns(std::string_view patterns);
// Whether a file name matches one of the page's patterns (F<n>ACCEPT, "*.png,*.pdf";
// letters in any case); every name does when there are none.
bool AcceptedName(std::string_view name, std::string_view patterns);

}  // namespace qv
