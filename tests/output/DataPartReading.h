#pragma once
// A message's data part (or a document alone) as data_part.py reads it back: the
// strict e-mail parser's report and the schema's verdict, the text part beside it
// and the document parsed.
#include <nlohmann/json.hpp>
#include <string>

namespace qv::test {

struct DataPartReading {
  std::string report;  // the lines before the text
  std::string text;
  nlohmann::json document;
};

// `mode` is "message" for a mail file, "document" for a JSON document alone; a
// script that fails fails the test.
DataPartReading ReadDataPart(const std::string& mode, const std::string& file);

}  // namespace qv::test
