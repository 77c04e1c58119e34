#pragma once
// The attached files of an exported form, in a folder beside its data file
// ("leave.qvd" keeps them in "leave_files"), under the names they were attached
// with. Import takes back every file there whose bytes give a sum the data file
// records, whatever its name is now.
#include <string>
#include <string_view>

#include "store/FormFiles.h"

namespace qv {

std::string AttachedCopiesFolder(std::string_view dataFile);

// Writes the files the store records into the folder beside the data file; empty
// when all went, else the message to show. Nothing is made for a form without any.
std::string ExportAttachedCopies(FormFiles files, const std::string& dataFile);

// Keeps a copy of each file the imported store records that the program does not
// hold yet, from the folder beside the data file; empty when none is missing, else
// the message naming those still missing.
std::string ImportAttachedCopies(FormFiles files, const std::string& dataFile);

}  // namespace qv
