#pragma once
// The form's entries as data for a program to read: a JSON document that a form
// asking for it ([Script] DataPart=json) mails beside its text, and that
// `--compose --json` prints. docs/form-data.schema.json says what it holds.
#include <chrono>
#include <string>
#include <string_view>

#include "store/FormFiles.h"

namespace qv {

// Whether the active form asks for the data part beside its text.
bool FormWantsDataPart(FormFiles files);

// Who sends the form, when, and which submission it is.
struct SubmissionFacts {
  std::string id;  // a UUID, the same for every copy of one submission
  std::chrono::system_clock::time_point time;
  std::string login, fullName, host;
};

// The document for the entries stored for the pages on the user's path: the form's
// identity, the submission, and each page's section with its fields, values typed.
std::string FormDataDocument(FormFiles files, const SubmissionFacts& facts);

// The UUID of the submission whose message carries this Message-ID: the same
// Message-ID always gives the same UUID (RFC 9562, version 8).
std::string SubmissionId(std::string_view messageId);
// A UUID no other submission has (version 4), for a form that has no message yet.
std::string NewSubmissionId();

// RFC 3339 in the machine's time zone: 2027-01-31T14:05:09+01:00.
std::string Rfc3339Time(std::chrono::system_clock::time_point when);

}  // namespace qv
