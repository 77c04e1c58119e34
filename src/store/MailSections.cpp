#include "store/MailSections.h"

#include <vector>

#include "model/FormSession.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "store/Scratch.h"
#include "store/StoreKeys.h"

namespace qv {

void ReadMailSections(FormFiles files, int highest, MailSectionReader& reader) {
  ProfileText store = files.form.unstoredEdits.empty()
                          ? ProfileText::Read(ScratchPath(files), FileKind::Working)
                          : ProfileText::Decoded(DecodeFileText(ScratchText(files)));
  reader.StoreSize(store.Text().size());
  // A page's first section of that name is the one a lookup reads; later ones are
  // passed over as any other section is.
  std::vector<bool> given;
  for (;;) {
    given.assign(static_cast<size_t>(highest > 0 ? highest : 0) + 1, false);
    ProfileScan scan(store.Text(), !store.IsDecoded());
    std::string_view name;
    ProfileScan::Line line = scan.NextHeader(name);
    while (line == ProfileScan::Line::Header) {
      const int page = storekeys::MailSectionPage(name);
      if (page <= 0 || page > highest || given[static_cast<size_t>(page)]) {
        line = scan.NextHeader(name);
        continue;
      }
      given[static_cast<size_t>(page)] = true;
      MailKeys keys(scan);
      reader.Section(page, keys);
      if (keys.end_ == ProfileScan::Line::Key) {
        line = scan.NextHeader(name);  // the keys the reader left
      } else {
        line = keys.end_;
        name = keys.header_;
      }
    }
    if (line != ProfileScan::Line::NotUtf8) return;
    store.Decode();
    reader.Restart();
  }
}

}  // namespace qv
