#pragma once
// The scratch store's mail sections read for composing the form text: one pass
// over the store finds each page's first mail section and hands over its key lines
// as it meets them, with no index of the store's sections and no walk of each.
#include <cstddef>
#include <string_view>

#include "platform/ProfileScan.h"
#include "store/FormFiles.h"

namespace qv {

class MailSectionReader;

// The key lines of one mail section, in file order; a key may come again, and its
// first line is the one ReadScratch gives.
class MailKeys {
 public:
  // The next key line: its name as written and its value as stored, which
  // ScratchSection::ValueOf turns into what ReadScratch gives. False at the end of
  // the section. The views last as long as the call of MailSectionReader::Section.
  [[gnu::always_inline]] bool Next(std::string_view& key, std::string_view& stored) {
    if (end_ != ProfileScan::Line::Key) return false;
    end_ = scan_.Next(key, stored);
    if (end_ == ProfileScan::Line::Key) return true;
    header_ = key;
    return false;
  }

 private:
  friend void ReadMailSections(FormFiles files, int highest, MailSectionReader& reader);
  explicit MailKeys(ProfileScan& scan) : scan_(scan) {}
  ProfileScan& scan_;
  ProfileScan::Line end_ = ProfileScan::Line::Key;  // what ended the section, once it has
  std::string_view header_;                         // the name of the header that did
};

class MailSectionReader {
 public:
  virtual ~MailSectionReader() = default;
  // The size of the store in bytes, once, before its sections.
  virtual void StoreSize(size_t) {}
  // The first mail section of a page, with its keys to read (or leave unread).
  virtual void Section(int page, MailKeys& keys) = 0;
  // The store turned out to hold a line that is not UTF-8 and is read again as
  // decoded text: every section given so far is given again.
  virtual void Restart() = 0;
};

// Gives the reader the first mail section of each page from 1 to `highest`, in the
// order of the store; the values kept in memory after a failed write are applied.
void ReadMailSections(FormFiles files, int highest, MailSectionReader& reader);

}  // namespace qv
