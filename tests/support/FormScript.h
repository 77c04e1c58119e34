#pragma once
// Builds the text of a form script a key at a time, in the order the calls come:
//
//   FormScript().Title("T").Pictures("p.png", "t.png").Pages(3).Alias("Desk")
//       .Page(2).Instruction("Who are you?").Field("EDITS, Contact").Switch("1,2")
//       .Labels("*Name,Phone").Text()
//
// gives "FormTitle=T\r\nPageBitmap=p.png\r\n...F2LABELS=*Name,Phone\r\n". Every
// line ends with CRLF unless Lf() asks for LF; values are written as given, so a
// test can build a broken script as easily as a good one. A test whose point is
// the exact bytes of a file (line and column numbers, stray blanks, a missing
// line end) keeps its script literal.
#include <string>
#include <string_view>

namespace qv::test {

class FormScript {
 public:
  // Lines end with LF instead of CRLF, from here on.
  FormScript& Lf();
  // The "[Script]" section header, for a script file (the settings file's own
  // section comes from TestProgram::WriteSettings).
  FormScript& Section();

  // The header keys.
  FormScript& Title(std::string_view title);  // FormTitle=
  FormScript& Pictures(std::string_view pageBitmap,
                       std::string_view titleBitmap);  // PageBitmap=, TitleBitmap=
  FormScript& Pages(int totalPages);                   // TotalPages=
  FormScript& Alias(std::string_view alias);           // Alias=

  // The page the page keys below belong to.
  FormScript& Page(int page);
  FormScript& Instruction(std::string_view text);      // I<page>=
  FormScript& Field(std::string_view field);           // F<page>FIELD=, "EDITS, Contact"
  FormScript& Switch(std::string_view switches);       // F<page>SWITCH=, "1,2,4"
  FormScript& Labels(std::string_view labels);         // F<page>LABELS=, "*Name,Phone"
  FormScript& List(int list, std::string_view items);  // F<page>LIST<list>=
  FormScript& SmartRadio(std::string_view mode);       // F<page>SMARTRADIO=, "RECORD"
  FormScript& Skip(std::string_view options);          // F<page>SKIP=, "1,2"

  // Any other line, written as given with the line end added.
  FormScript& Line(std::string_view line);

  const std::string& Text() const { return text_; }
  operator std::string() const { return text_; }  // NOLINT: reads as the text it builds

 private:
  FormScript& Key(std::string_view key, std::string_view value);
  FormScript& PageKey(std::string_view suffix, std::string_view value);

  std::string text_;
  std::string eol_ = "\r\n";
  int page_ = 1;
};

}  // namespace qv::test
