#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "base/win32/window_subclass.h"
#include "rules/rule_list.h"
#include "rules/rules_in_force.h"
#include "ui/column_widths.h"
#include "ui/grid_pointer.h"
#include "ui/grid_selection.h"

namespace pomvane {

// The rule list on screen: a virtual report list view, which brings the themed header, column
// sizing, grid lines and scrolling. It holds no selection of its own: mouse and keys go to the
// selection model, and rows are painted selected from it.
class RuleGridView {
public:
    RuleGridView(const RuleList& rules, const RulesInForce& shown, GridSelection& selection);
    RuleGridView(const RuleGridView&) = delete;
    RuleGridView& operator=(const RuleGridView&) = delete;

    void Create(HWND parent, HINSTANCE instance, int id);
    HWND Handle() const { return list_; }

    // The rules or the selection changed.
    void Refresh();
    void SetFont(HFONT font);
    void SetHint(const std::u16string& hint);
    // Scrolls the current row into view.
    void ShowCurrentRow();

    // Selected rules were dragged to stand before this row.
    void SetOnRowsDropped(std::function<void(int before)> onDropped) {
        onRowsDropped_ = std::move(onDropped);
    }
    // The right button or the menu key asks for the context menu at this screen point.
    void SetOnContextMenu(std::function<void(POINT screen)> onMenu) {
        onContextMenu_ = std::move(onMenu);
    }
    // The user dragged a rule column to a new width, given as kept at 96 dpi.
    void SetOnColumnResized(std::function<void(int column, int keptWidth)> onResized) {
        onColumnResized_ = std::move(onResized);
    }

    // Column widths as the grid keeps them, in pixels at 96 dpi: shown scaled to the window's
    // resolution, column 0 excepted, which stays one pixel. A width of 0 or below is kept as
    // given (the column just shows nothing) until the user drags the column.
    void SetColWidth(int col, int width);
    void SetDpi(int dpi);
    int ColWidth(int col) const { return widths_[col]; }

    // WM_NOTIFY from the list view, as its parent receives it. True when handled.
    bool HandleNotify(const NMHDR& header, LRESULT& result);

private:
    LRESULT OnListMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnHeaderMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    bool CellAt(POINT point, int& col, int& row) const;
    void ContextMenuAtCurrentRow();
    // The insertion mark where the pointer model has it.
    void ShowInsertionMark();
    // A press of the left button has ended: dropped before a row, or carrying nothing.
    void EndPress(std::optional<int> droppedBefore);
    int ScreenWidth(int col) const;

    const RuleList& rules_;
    // The rules as the passes see them, which say which pattern rules cannot fire.
    const RulesInForce& shown_;
    GridSelection& selection_;
    HWND list_ = nullptr;
    HWND header_ = nullptr;
    HWND tooltip_ = nullptr;
    std::u16string hint_;
    std::array<int, kColCount> widths_ = kInitialColumnWidths;
    int dpi_ = 96;
    GridPointer pointer_{rules_, selection_};
    std::function<void(int)> onRowsDropped_;
    std::function<void(int, int)> onColumnResized_;
    std::function<void(POINT)> onContextMenu_;
    // Last, so that they go first, while what their handlers use is still whole.
    std::optional<WindowSubclass> listSubclass_;
    std::optional<WindowSubclass> headerSubclass_;
};

}  // namespace pomvane
