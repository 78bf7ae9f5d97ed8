#pragma once

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QLineEdit>
#include <QToolBar>
#include <array>
#include <functional>
#include <optional>

#include "ui/editor_commands.h"
#include "ui/editor_keys.h"

namespace pomvane {

// The toolbar of text buttons and the editor's group box: two single-line edits with the
// three-way match condition between them. The toolbar is one stop in the focus chain; while it
// has the focus, a dotted mark shows which enabled button Space and Enter press.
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
    // The focus mark's own widget, laid over the marked button; hidden while the toolbar is not
    // focused.
    QWidget* FocusMark() const { return focusMark_; }

    // Which of these controls `focus` is, as the keys see it.
    KeyFocus FocusOf(const QWidget* focus) const;
    std::optional<EditorButton> FocusedButton() const { return focused_; }
    // The mark moves `step` enabled buttons to the right (-1: to the left), wrapping round.
    void MoveButtonFocus(int step);

    std::u16string EditClipText() const override;
    std::u16string EditRepText() const override;
    void SetEditClipText(const std::u16string& text) override;
    void SetEditRepText(const std::u16string& text) override;
    MatchKind ChosenKind() const override;
    void ChooseKind(MatchKind kind) override;
    void SetButtonEnabled(EditorButton button, bool enabled) override;

private:
    ButtonFlags EnabledButtons() const;
    void ToolBarFocusChanged(bool focused);
    void PlaceFocusMark();

    QToolBar* toolBar_;
    QFrame* groupBox_;
    QLineEdit* editClip_;
    QLineEdit* editRep_;
    QFrame* radioGroup_;
    QButtonGroup* radios_;
    std::array<QAction*, 4> buttons_{};
    QWidget* focusMark_ = nullptr;
    std::optional<EditorButton> focused_;
};

}  // namespace pomvane
