#include "qt/ProgramStyle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <initializer_list>

#include "qt/Pictures.h"

namespace qv::qt {
namespace {

// Qt's own pictures for the button that shows what no longer fits on a bar. QIcon
// would read them by asking each image plugin first; LoadPicture names the format.
QIcon ExtensionIcon(const char* kind, std::initializer_list<int> sizes) {
  QIcon icon;
  for (int size : sizes)
    icon.addPixmap(
        LoadPicture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-%1-%2.png")
                        .arg(QLatin1String(kind))
                        .arg(size)));
  return icon;
}

class ProgramStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    const bool rtl = (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    if (which == SP_ToolBarHorizontalExtensionButton) {
      QIcon& icon = rtl ? leftward_ : rightward_;
      if (icon.isNull()) icon = ExtensionIcon(rtl ? "h-rtl" : "h", {8, 16, 32});
      return icon;
    }
    if (which == SP_ToolBarVerticalExtensionButton) {
      if (downward_.isNull()) downward_ = ExtensionIcon("v", {5, 10, 20});
      return downward_;
    }
    return QProxyStyle::standardIcon(which, option, widget);
  }

 private:
  // Read when first asked for, and kept with the style so that they go before Qt does.
  mutable QIcon rightward_, leftward_, downward_;
};

}  // namespace

void UseProgramStyle() {
  // The style Qt chose honours -style and QT_STYLE_OVERRIDE; the wrapper keeps it.
  QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace qv::qt
