#pragma once
// The label of a field. Its caption is the form author's text: an "&" in it is a
// character to show, never an access key, so that no label takes Alt+N or Alt+B
// from the buttons. A required field's label carries a mark after its last line,
// painted apart from the text for the same reason (rich text spells it with "&").
#include <QColor>
#include <QLabel>

namespace qv::qt {

class FieldLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // Shows the caption as it is written.
  void SetCaption(const QString& caption);
  // The caption shown, as SetCaption was given it.
  QString Caption() const;

  // Shows or hides the required mark; the room it takes is kept free on the right.
  void SetRequiredMark(bool required);
  bool RequiredMark() const { return required_; }
  // The width the mark takes after the text.
  int MarkWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont MarkFont() const;
  bool required_ = false;
};

}  // namespace qv::qt
