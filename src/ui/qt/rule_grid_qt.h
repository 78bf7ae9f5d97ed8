#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <optional>

#include "rules/rule_list.h"
#include "ui/grid_pointer.h"
#include "ui/grid_selection.h"

namespace pomvane {

// The rule list as Qt's item model: each rule is a row, and the grid's header row is the
// horizontal header. Column 0 stays a model column, 1 pixel wide, so that column numbers are the
// grid's own.
class RuleListModel : public QAbstractTableModel {
public:
    explicit RuleListModel(const RuleList& rules, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Tells the views what changed in the list since the last call: rows added or taken at the
    // bottom, then every cell.
    void Sync();

private:
    const RuleList& rules_;
    int shownRows_;
};

// The grid: draws the rules and the selection that GridSelection holds, and hands mouse and
// keyboard input to it instead of letting Qt select on its own. Cells are never edited in place.
class RuleGridQt : public QTableView {
public:
    RuleGridQt(const RuleList& rules, GridSelection& selection, QWidget* parent = nullptr);

    // Brings the view up to the rules and the selection model.
    void Refresh();
    // Shows a kept column width; one of 0 or below shows the column as nothing.
    void SetColWidth(int col, int width);
    // Selected rules were dragged to stand before this row.
    void SetOnRowsDropped(std::function<void(int before)> onDropped) {
        onRowsDropped_ = std::move(onDropped);
    }
    // The right button or the menu key asks for the context menu at this global point.
    void SetOnContextMenu(std::function<void(QPoint global)> onMenu) {
        onContextMenu_ = std::move(onMenu);
    }
    // The user dragged a rule column to a new width.
    void SetOnColumnResized(std::function<void(int column, int width)> onResized) {
        onColumnResized_ = std::move(onResized);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The grid's row under a viewport point, clamped to the rows there are.
    int GridRowAt(int y) const;
    int GridColAt(int x) const;
    void ShowSelection();
    // A press of the left button has ended: dropped before a row, or carrying nothing.
    void EndPress(std::optional<int> droppedBefore);
    // A press ended without its release, when the grid loses the mouse and the keys.
    void CancelPress();
    void FitRowsToFont();

    const RuleList& rules_;
    GridSelection& selection_;
    RuleListModel model_;
    GridPointer pointer_{rules_, selection_};
    std::function<void(int)> onRowsDropped_;
    // Set while the program sizes a column, so that only the user's drags are reported.
    bool sizingColumn_ = false;
    std::function<void(int, int)> onColumnResized_;
    std::function<void(QPoint)> onContextMenu_;
};

}  // namespace pomvane
