#include "ui/qt/error_box_qt.h"

#include <QMessageBox>

#include "base/qt/qt_text.h"

namespace pomvane {

void ErrorBoxQt::ShowErrorBox(const std::u16string& text, const std::u16string& caption) {
    // A hidden owner would not bring the box forward; without one it still shows on its own.
    QWidget* parent = owner_ != nullptr && owner_->isVisible() ? owner_ : nullptr;
    QMessageBox::critical(parent, ToQString(caption), ToQString(text));
}

}  // namespace pomvane
