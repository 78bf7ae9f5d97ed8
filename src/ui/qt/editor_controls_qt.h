#pragma once

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QLineEdit>
#include <QToolBar>
#include <array>
#include <functional>

#include "ui/editor_commands.h"

namespace pomvane {

// The toolbar of text buttons and the editor's group box: two single-line edits with the
// three-way match condition between them.
class EditorControlsQt : public EditorViewPort {
public:
    struct Handlers {
        std::function<void(EditorButton)> clicked;
        std::function<void()> editChanged;
    };

    // Builds the controls as children of `parent`; the caller places them.
    EditorControlsQt(QWidget* parent, Handlers handlers);

    QToolBar* ToolBar() const { return toolBar_; }
    QFrame* GroupBox() const { return groupBox_; }
    QLineEdit* EditClip() const { return editClip_; }
    QLineEdit* EditRep() const { return editRep_; }
    QAction* Button(EditorButton button) const { return buttons_[static_cast<int>(button)]; }
    QWidget* RadioGroup() const { return radioGroup_; }

    std::u16string EditClipText() const override;
    std::u16string EditRepText() const override;
    void SetEditClipText(const std::u16string& text) override;
    void SetEditRepText(const std::u16string& text) override;
    int RadioIndex() const override;
    void SetRadioIndex(int index) override;
    int RadioItemCount() const override;
    std::u16string RadioItemText(int index) const override;
    void SetButtonEnabled(EditorButton button, bool enabled) override;

private:
    QToolBar* toolBar_;
    QFrame* groupBox_;
    QLineEdit* editClip_;
    QLineEdit* editRep_;
    QFrame* radioGroup_;
    QButtonGroup* radios_;
    std::array<QAction*, 4> buttons_{};
};

}  // namespace pomvane
