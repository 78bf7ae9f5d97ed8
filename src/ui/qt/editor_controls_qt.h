#pragma once

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QLineEdit>
#include <QToolBar>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ui/command.h"
#include "ui/editor_commands.h"
#include "ui/toolbar_mark.h"

namespace pomvane {

// The toolbar of text buttons and the editor's group box: two single-line edits with the
// three-way match condition between them. The toolbar is one stop in the focus chain; while it
// has the focus, a dotted mark shows which enabled button Space and Enter press.
class EditorControlsQt : public EditorViewPort {
public:
    struct Handlers {
        std::function<void(Command)> clicked;
        std::function<void()> editChanged;
    };

    // Builds the controls as children of `parent`; the caller places them.
    EditorControlsQt(QWidget* parent, Handlers handlers);

    QToolBar* ToolBar() const { return toolBar_; }
    QFrame* GroupBox() const { return groupBox_; }
    QLineEdit* FindEdit() const { return findEdit_; }
    QLineEdit* ReplacementEdit() const { return replacementEdit_; }
    // The toolbar's button for one of its commands.
    QAction* Button(Command button) const;
    QWidget* RadioGroup() const { return radioGroup_; }
    // The focus mark's own widget, laid over the marked button; hidden while the toolbar is not
    // focused.
    QWidget* FocusMark() const { return focusMark_; }

    // Which of these controls `focus` is, as the keys see it.
    KeyFocus FocusOf(const QWidget* focus) const;
    std::optional<Command> MarkedButton() const { return mark_.Marked(); }
    void MoveButtonMark(int step);

    std::u16string FindText() const override;
    std::u16string ReplacementText() const override;
    void SetFindText(const std::u16string& text) override;
    void SetReplacementText(const std::u16string& text) override;
    MatchKind ChosenKind() const override;
    void ChooseKind(MatchKind kind) override;
    void SetButtonEnabled(Command button, bool enabled) override;

private:
    bool ButtonEnabled(Command button) const;
    void ToolBarFocusChanged(bool focused);
    void PlaceFocusMark();

    QToolBar* toolBar_;
    QFrame* groupBox_;
    QLineEdit* findEdit_;
    QLineEdit* replacementEdit_;
    QFrame* radioGroup_;
    QButtonGroup* radios_;
    std::vector<std::pair<Command, QAction*>> buttons_;
    QWidget* focusMark_ = nullptr;
    ToolBarMark mark_;
};

}  // namespace pomvane
