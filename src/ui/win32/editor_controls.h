#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <optional>

#include "base/win32/window_subclass.h"
#include "ui/command.h"
#include "ui/editor_commands.h"
#include "ui/toolbar_mark.h"

namespace pomvane {

// The rule editor's controls: the toolbar with its four text buttons, and the caption-less group
// box holding the find edit, the match-condition radio group and the replacement edit.
class EditorControls : public EditorViewPort {
public:
    // Control identifiers; WM_COMMAND from them reaches the window with these.
    enum : int {
        kToolBarId = 100,
        kFindEditId = 110,
        kReplacementEditId = 111,
        kRadioFirstId = 120,  // a radio button per match kind, in a row
    };

    void Create(HWND parent, HINSTANCE instance);
    // Places everything for this client width at this resolution; returns the height used, so
    // the grid takes the rest.
    int Layout(int clientWidth, int dpi);
    void SetFont(HFONT font);

    HWND FindEditHandle() const { return findEdit_; }
    // Where in the editor this window is, for the keys.
    KeyFocus FocusOf(HWND focus) const;
    // The toolbar button's command behind a WM_COMMAND id, if the id is one.
    static std::optional<Command> CommandOfId(int id);

    // The toolbar button that shows the focus mark while the toolbar has the focus.
    std::optional<Command> MarkedButton() const { return mark_.Marked(); }
    void MoveButtonMark(int step);
    // WM_NOTIFY from the toolbar, as the window receives it. True when handled.
    bool HandleNotify(const NMHDR& header, LRESULT& result);

    std::u16string FindText() const override;
    std::u16string ReplacementText() const override;
    void SetFindText(const std::u16string& text) override;
    void SetReplacementText(const std::u16string& text) override;
    MatchKind ChosenKind() const override;
    void ChooseKind(MatchKind kind) override;
    void SetButtonEnabled(Command button, bool enabled) override;

private:
    LRESULT OnToolBarMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    bool ButtonEnabled(Command button) const;

    HWND toolBar_ = nullptr;
    HWND groupBox_ = nullptr;
    HWND findEdit_ = nullptr;
    HWND replacementEdit_ = nullptr;
    HWND radioFrame_ = nullptr;
    std::array<HWND, kMatchKinds.size()> radios_ = {};  // in the order of kMatchKinds
    ToolBarMark mark_;
    std::optional<WindowSubclass> toolBarSubclass_;
};

}  // namespace pomvane
