#pragma once
// The frame of a field group. When it names a required field that has no label of
// its own (the multi-line field), its title ends in the required mark, painted in
// the colour the labels paint theirs in rather than in the title's.
#include <QGroupBox>

namespace qv::qt {

class FieldGroup : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

  // The title's last character is the mark while this is set.
  void SetRequiredMark(bool required);
  bool RequiredMark() const { return required_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool required_ = false;
};

}  // namespace qv::qt
