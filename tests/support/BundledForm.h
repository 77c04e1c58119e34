#pragma once
// The form Quorvane ships (examples/ of the source tree) as tests read it, and
// later editions of it made by replacing a line.
#include <string>
#include <string_view>

namespace qv::test {

// A file of examples/ ("QUORVANE.INI", "page.png") with its bytes as stored.
std::string ExampleFile(std::string_view name);

// Copies the bundled form's pictures (page.png and title.png) into `folder`.
void CopyBundledPictures(const std::string& folder);

// `text` with the first `from` replaced by `to`. A `from` the text does not hold
// throws: when the bundled form changes, a case built on the old line fails to
// be built instead of quietly testing the form unchanged.
std::string Replaced(std::string text, std::string_view from, std::string_view to);

}  // namespace qv::test
