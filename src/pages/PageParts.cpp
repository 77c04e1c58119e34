#include "pages/PageParts.h"

#include "platform/Text.h"
#include "store/Script.h"

namespace qv::pages {

std::string PageScriptValue(const Program& program, std::string_view suffix) {
  return GetScriptValue(program, "F" + std::to_string(program.CurrentPage) + std::string(suffix));
}

std::string PageKind(const Program& program) {
  return ToUpper(ListItem(PageScriptValue(program, "FIELD"), 1));
}

std::string_view FrameOfKind(std::string_view upperKind) {
  if (upperKind == "EDITS") return "EDITS";
  if (upperKind == "SCROLL") return "XSCROLL";
  if (upperKind == "RADIOS") return "RADIOS";
  if (upperKind == "CHECKS") return "CHECKS";
  if (upperKind == "LISTS") return "LISTS";
  if (upperKind == "EDITLISTS") return "EDITLISTS";
  return {};
}

std::string EditLabelName(int k) { return Numbered("lblEdit", k); }

std::string Numbered(std::string_view stem, int k) { return std::string(stem) + std::to_string(k); }

void ClearRequiredMarks(Program& program) {
  Window& w = program.frmMain;
  for (int k = 1; k <= 6; ++k) w[Numbered("EDIT", k)].tag.clear();
  w["SCROLL1"].requiredMark.clear();
}

}  // namespace qv::pages
