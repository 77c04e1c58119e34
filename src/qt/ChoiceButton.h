#pragma once
// An option button or check box of a field group, showing the form author's caption.
// It asks its group's layout for the room its caption takes, up to a line of some
// forty characters, and when it is given less it shortens the caption with "…" and
// keeps the whole caption as its tooltip; it shows an "&" as written.
#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

namespace qv::qt {

class ChoiceCaption {
 public:
  virtual ~ChoiceCaption() = default;
  virtual void SetCaption(const QString& caption) = 0;
};

template <class Button>
class ChoiceButton : public Button, public ChoiceCaption {
 public:
  using Button::Button;

  void SetCaption(const QString& caption) override {
    if (caption == caption_ && !this->text().isEmpty()) return;
    caption_ = caption;
    this->updateGeometry();
    Fit();
  }

  QSize sizeHint() const override { return {std::min(Need(), Indicator() + 40 * Char()), Height()}; }
  QSize minimumSizeHint() const override { return {std::min(Need(), Indicator() + 12 * Char()), Height()}; }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    Button::resizeEvent(e);
    Fit();
  }
  void showEvent(QShowEvent* e) override {
    Button::showEvent(e);
    Fit();
  }
  void changeEvent(QEvent* e) override {
    Button::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
      this->updateGeometry();
      Fit();
    }
  }

 private:
  // The indicator and the gap between it and the caption.
  int Indicator() const {
    const bool radio = std::is_base_of_v<QRadioButton, Button>;
    QStyle* style = this->style();
    return style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr,
                              this) +
           style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                              nullptr, this) +
           4;
  }
  int Char() const { return std::max(1, this->fontMetrics().averageCharWidth()); }
  int Need() const { return Indicator() + this->fontMetrics().horizontalAdvance(caption_); }
  int Height() const { return Button::sizeHint().height(); }

  void Fit() {
    // Until its group has laid it out, a button has no width of its own to fit.
    const int room = this->width() - Indicator();
    QString shown = caption_;
    if (this->isVisible() && this->fontMetrics().horizontalAdvance(caption_) > room)
      shown = this->fontMetrics().elidedText(caption_, Qt::ElideRight, std::max(0, room));
    const QString tip = shown != caption_ ? caption_ : QString();
    // The form's own text: an "&" in it is a character, never an access key.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (this->text() != shown) this->setText(shown);
    if (this->toolTip() != tip) this->setToolTip(tip);
  }

  QString caption_;
};

}  // namespace qv::qt
