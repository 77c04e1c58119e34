/*
 * Builds script text by appending, with nothing sorted, checked or replaced. Page keys pass
 * through `PageKey`, which adds the page number, then `Key`, which adds the equals sign, then
 * `Line`, which adds the line end. The current page and line end are state that affects only later
 * calls, so the order of calls matters.
 */
#include "support/FormScript.h"

namespace qv::test {

// Lines already written keep their CRLF, so call this first for a script that is LF throughout.
FormScript& FormScript::Lf() {
  eol_ = "\n";
  return *this;
}

FormScript& FormScript::Section() { return Line("[Script]"); }

FormScript& FormScript::Title(std::string_view title) { return Key("FormTitle", title); }

FormScript& FormScript::Pictures(std::string_view pageBitmap, std::string_view titleBitmap) {
  Key("PageBitmap", pageBitmap);
  return Key("TitleBitmap", titleBitmap);
}

FormScript& FormScript::Pages(int totalPages) { return Key("TotalPages", std::to_string(totalPages)); }

FormScript& FormScript::Alias(std::string_view alias) { return Key("Alias", alias); }

FormScript& FormScript::Page(int page) {
  page_ = page;
  return *this;
}

// Goes to `Key` directly because its prefix is "I", not the "F" that `PageKey` puts in front.
FormScript& FormScript::Instruction(std::string_view text) { return Key("I" + std::to_string(page_), text); }

FormScript& FormScript::Field(std::string_view field) { return PageKey("FIELD", field); }

FormScript& FormScript::Switch(std::string_view switches) { return PageKey("SWITCH", switches); }

FormScript& FormScript::Labels(std::string_view labels) { return PageKey("LABELS", labels); }

FormScript& FormScript::List(int list, std::string_view items) {
  return PageKey("LIST" + std::to_string(list), items);
}

FormScript& FormScript::SmartRadio(std::string_view mode) { return PageKey("SMARTRADIO", mode); }

FormScript& FormScript::Skip(std::string_view options) { return PageKey("SKIP", options); }

FormScript& FormScript::Line(std::string_view line) {
  text_.append(line);
  text_.append(eol_);
  return *this;
}

FormScript& FormScript::Key(std::string_view key, std::string_view value) {
  text_.append(key);
  text_.push_back('=');
  return Line(value);
}

// On page 2, the suffix "LIST3" with the value "A,B" becomes "F2LIST3=A,B" and the line end.
FormScript& FormScript::PageKey(std::string_view suffix, std::string_view value) {
  return Key("F" + std::to_string(page_) + std::string(suffix), value);
}

}  // namespace qv::test
