#pragma once

#include <QWidget>

#include "ui/error_box.h"

namespace pomvane {

// The critical message box with an OK button, over the main window when it is shown.
class ErrorBoxQt : public ErrorBoxPort {
public:
    explicit ErrorBoxQt(QWidget* owner) : owner_(owner) {}
    void ShowErrorBox(const std::u16string& text, const std::u16string& caption) override;

private:
    QWidget* owner_;
};

}  // namespace pomvane
