/*
 * Runs a Python script on a file and cuts its output at two marker lines into report, text and
 * parsed JSON.
 */
#include "DataPartReading.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SmtpServer.h"

namespace qv::test {

DataPartReading ReadDataPart(const std::string& mode, const std::string& file) {
  const std::string source = QUORVANE_SOURCE_DIR;
  const CommandResult r = RunCommand({"/usr/bin/python3", source + "/tests/output/data_part.py", mode, file,
                                      source + "/docs/form-data.schema.json"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  DataPartReading reading;
  const size_t text = r.output.find("--- text\n"), json = r.output.rfind("--- json\n");
  // A missing marker is npos, the largest value, so min takes the other one, or the whole output.
  reading.report = r.output.substr(0, std::min(text, json));
  if (text != std::string::npos && json != std::string::npos)
    reading.text = r.output.substr(text + 9, json - text - 9);
  // With exceptions off, bad JSON gives a discarded value.
  if (json != std::string::npos)
    reading.document = nlohmann::json::parse(r.output.substr(json + 9), nullptr, false);
  return reading;
}

}  // namespace qv::test
