#pragma once
// Which form a data file was saved from: a form that names itself ([Script]
// FormId=) writes a [Form] section into the data files it exports, and an import
// into another form asks first. Data files without the section import as they
// always have.
#include <optional>
#include <string>
#include <string_view>

#include "store/FormFiles.h"

namespace qv {

struct Services;

struct FormIdentity {
  std::string id;       // the script's FormId
  std::string version;  // a hash of the script's Script section: which edition of it
  std::string title;    // the script's FormTitle, to name the form to the user
};

// The active form's identity; none when its script has no FormId.
std::optional<FormIdentity> IdentityOfActiveForm(FormFiles files);
// The identity a data file's [Form] section gives; none without an Id there.
std::optional<FormIdentity> IdentityInDataFile(std::string_view dataFileText);
// The store's text as a data file: any [Form] section it holds is left out, and the
// given identity, if any, is written in its place at the end.
std::string WithFormIdentity(std::string_view storeText, const std::optional<FormIdentity>& identity);
// Whether the data file may be imported into the active form: yes when it names no
// form or this one; otherwise the user is asked, No being the default.
bool MayImportIntoThisForm(FormFiles files, Services& services, std::string_view dataFileText);

}  // namespace qv
