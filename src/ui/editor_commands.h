#pragma once

#include <array>
#include <string>

#include "rules/rule_table.h"
#include "ui/grid_selection.h"

namespace pomvane {

// The toolbar's command buttons.
enum class EditorButton { kAdd, kEdit, kDel, kClear };

// What the editor holds: the two texts and the chosen match condition.
struct EditorContents {
    std::u16string find;
    std::u16string replacement;
    MatchKind kind = kMatchKinds.front().kind;

    bool operator==(const EditorContents&) const = default;
};

// The editor's controls as the commands use them.
class EditorViewPort {
public:
    virtual ~EditorViewPort() = default;

    virtual std::u16string EditClipText() const = 0;
    virtual std::u16string EditRepText() const = 0;
    // When the text differs from the edit's current text, the edit raises its change
    // notification (EditRepChange) before this returns, exactly as for typing; setting the same
    // text raises nothing.
    virtual void SetEditClipText(const std::u16string& text) = 0;
    virtual void SetEditRepText(const std::u16string& text) = 0;

    // The match kind the radio group has chosen; one always is. The group offers the kinds of
    // kMatchKinds, in its order.
    virtual MatchKind ChosenKind() const = 0;
    virtual void ChooseKind(MatchKind kind) = 0;

    virtual void SetButtonEnabled(EditorButton button, bool enabled) = 0;
};

// The rule editor's handlers. They change the rule table only through the grid's row operations
// and cells, and the grid's selection only through its model. The view calls a click handler only
// while its button is enabled.
class EditorCommands {
public:
    EditorCommands(RuleTable& table, GridSelection& selection, EditorViewPort& view);

    // Either edit's text changed, by typing or from code.
    void EditRepChange();
    // The grid is about to make `row` current; the column is not used and the move is allowed.
    void StringGridSelectCell(int col, int row);
    void TBAddClick();
    void TBEditClick();
    void TBDelClick();
    void TBClearClick();
    void StringGridDblClick();

    // What the editor holds, and putting it back (each text set raises EditRepChange, so the
    // buttons follow).
    EditorContents Contents() const;
    void SetContents(const EditorContents& contents);

    // The enabled flag each button was last given by these commands, which alone set them.
    bool Enabled(EditorButton button) const { return enabled_[static_cast<int>(button)]; }
    // The button's command, as a click on it: only while it is enabled. True when it ran.
    bool Press(EditorButton button);

private:
    void SetEnabled(EditorButton button, bool enabled);
    int SelectedRowCount() const;
    void SelectCurrentRowAlone();

    RuleTable& table_;
    GridSelection& selection_;
    EditorViewPort& view_;
    std::array<bool, 4> enabled_{};  // by EditorButton; every button starts disabled
};

}  // namespace pomvane
