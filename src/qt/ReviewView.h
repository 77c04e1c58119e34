#pragma once
// The review page's form text (MainControl::ReviewText): the lines of the mail
// body as they are, in a fixed-pitch font, with an "Edit" link after each
// section's line. Tab walks the links and leaves after the last one, Enter follows
// the link the keyboard is on, and a screen reader hears "Edit <section>" there.
#include <QString>
#include <QTextBrowser>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/WindowModels.h"

namespace qv::qt {

class ReviewView : public QTextBrowser {
 public:
  // `edit` runs with the page of the section whose link was followed.
  ReviewView(QWidget* parent, std::function<void(int page)> edit);

  // Shows the text with a link for each section, unless it shows them already.
  void Show(const std::string& body, const std::vector<FormSection>& sections);
  // What a screen reader hears for the link the keyboard is on; empty: none.
  QString FocusedLinkName() const;
  // The view's accessible name: the link the keyboard is on, else `viewName`.
  void ApplyAccessibleName(const QString& viewName);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void changeEvent(QEvent* event) override;

 private:
  void UseFixedPitch();

  std::function<void(int)> edit_;
  std::string shownBody_;
  std::vector<FormSection> shownSections_;
  std::map<int, QString> linkNames_;  // by page
  QString viewName_;
};

}  // namespace qv::qt
