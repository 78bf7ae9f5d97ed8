#include "ui/qt/rule_grid_qt.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <optional>

#include "base/qt/qt_text.h"

namespace pomvane {

namespace {

std::optional<GridKey> NavigationKey(int key) {
    switch (key) {
        case Qt::Key_Up: return GridKey::kUp;
        case Qt::Key_Down: return GridKey::kDown;
        case Qt::Key_Home: return GridKey::kHome;
        case Qt::Key_End: return GridKey::kEnd;
        case Qt::Key_PageUp: return GridKey::kPageUp;
        case Qt::Key_PageDown: return GridKey::kPageDown;
        default: return std::nullopt;
    }
}

}  // namespace

RuleListModel::RuleListModel(const RuleList& rules, QObject* parent)
    : QAbstractTableModel(parent), rules_(rules), shownRows_(rules.Count()) {}

int RuleListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int RuleListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColCount;
}

QVariant RuleListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    if (index.row() >= rules_.Count()) return {};
    return ToQString(CellText(rules_[index.row()], index.column()));
}

QVariant RuleListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    if (section < 0 || section >= kColCount) return {};
    return ToQString(kColumnTitles[section]);
}

Qt::ItemFlags RuleListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // The fixed column cannot be selected; nothing can be edited in place.
    return index.column() < kFixedCols ? Qt::ItemIsEnabled
                                       : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void RuleListModel::Sync() {
    const int rows = rules_.Count();
    if (rows > shownRows_) {
        beginInsertRows({}, shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    } else if (rows < shownRows_) {
        beginRemoveRows({}, rows, shownRows_ - 1);
        shownRows_ = rows;
        endRemoveRows();
    }
    if (shownRows_ > 0) emit dataChanged(index(0, 0), index(shownRows_ - 1, kColCount - 1));
}

RuleGridQt::RuleGridQt(const RuleList& rules, GridSelection& selection, QWidget* parent)
    : QTableView(parent), rules_(rules), selection_(selection), model_(rules, this) {
    setObjectName("RuleGrid");
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(false);  // Tab leaves the grid
    setWordWrap(false);
    verticalHeader()->hide();  // column 0 stands for the fixed column
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = horizontalHeader();
    header->setMinimumSectionSize(1);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(kFixedColumn, QHeaderView::Fixed);
    // A double-click anywhere in the grid toggles the current row, the header and its dividers
    // included; widths change only by dragging, so the view's own sizing to the contents goes.
    disconnect(header, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    auto toggle = [this](int) {
        pointer_.DoubleClick();
        Refresh();
    };
    connect(header, &QHeaderView::sectionDoubleClicked, this, toggle);
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this, toggle);
    connect(header, &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        if (!sizingColumn_ && col > kFixedColumn && onColumnResized_) onColumnResized_(col, width);
    });
    verticalHeader()->setMinimumSectionSize(1);
    FitRowsToFont();
    SetColWidth(kFixedColumn, 1);
}

void RuleGridQt::FitRowsToFont() {
    // Rows as tall as the font needs, as the Windows list view makes them, not the style's
    // roomy default: the designed window then shows as many rules.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void RuleGridQt::contextMenuEvent(QContextMenuEvent* event) {
    if (!onContextMenu_) return;
    // From the keyboard, the menu opens at the current row; the right button selects nothing, and
    // the menu acts on the selection there is.
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QRect row = visualRect(model_.index(RuleAtGridRow(pointer_.MenuRow()), kFindColumn));
        at = viewport()->mapToGlobal(row.bottomLeft() + QPoint(GridPointer::kMenuIndent, 0));
    }
    onContextMenu_(at);
    event->accept();
}

void RuleGridQt::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) FitRowsToFont();
}

void RuleGridQt::Refresh() {
    model_.Sync();
    ShowSelection();
}

void RuleGridQt::SetColWidth(int col, int width) {
    // Column 0 is 1 pixel wide whatever the caller asks, so the fixed column stays out of sight.
    sizingColumn_ = true;
    setColumnWidth(col, col == kFixedColumn ? 1 : std::max(0, width));
    sizingColumn_ = false;
}

void RuleGridQt::ShowSelection() {
    QItemSelectionModel* model = selectionModel();
    const GridRect rect = selection_.Selection();
    QItemSelection rows;
    for (int row = rect.top; row <= rect.bottom; ++row) {
        const int rule = RuleAtGridRow(row);
        if (rule < 0 || rule >= rules_.Count()) continue;
        rows.select(model_.index(rule, 0), model_.index(rule, kColCount - 1));
    }
    const QModelIndex current = model_.index(selection_.CurrentRule(), selection_.Col());
    model->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    model->select(rows, QItemSelectionModel::ClearAndSelect);
    // Scrolled to the current row only: the columns stay where the user scrolled them.
    if (current.isValid()) scrollTo(model_.index(current.row(), kFixedColumn));
    viewport()->update();
}

int RuleGridQt::GridRowAt(int y) const {
    const int rows = model_.rowCount();
    if (rows == 0) return kFixedRows;
    int row = rowAt(y);
    if (row < 0) row = y < 0 ? rowAt(0) : rows - 1;
    return GridRowOf(std::max(row, 0));
}

int RuleGridQt::GridColAt(int x) const {
    int col = columnAt(x);
    if (col < 0) col = x < 0 ? kFixedColumn : kColCount - 1;
    return col;
}

void RuleGridQt::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) return;  // below the last row: nothing to select
    pointer_.Press(index.column(), GridRowOf(index.row()),
                   (event->modifiers() & Qt::ShiftModifier) != 0);
    ShowSelection();
}

void RuleGridQt::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.Pressed() || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint pos = event->position().toPoint();
    const int row = GridRowAt(pos.y());
    const QRect cell = visualRect(model_.index(RuleAtGridRow(row), kFindColumn));
    const int markBefore = pointer_.InsertionMark();
    pointer_.MoveTo(GridColAt(pos.x()), row, pos.y() >= cell.center().y());
    if (pointer_.InsertionMark() != markBefore) viewport()->update();
    ShowSelection();
}

void RuleGridQt::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pointer_.Pressed()) return;
    EndPress(pointer_.Release());
}

void RuleGridQt::EndPress(std::optional<int> droppedBefore) {
    viewport()->update();  // the insertion mark goes
    if (droppedBefore && onRowsDropped_) onRowsDropped_(*droppedBefore);
    Refresh();
}

void RuleGridQt::CancelPress() {
    // The button's release may never come here now, or come once the window is back.
    if (pointer_.Cancel()) EndPress(std::nullopt);
}

void RuleGridQt::focusOutEvent(QFocusEvent* event) {
    // Another window, a menu or Esc putting the window away took the mouse and the keys.
    CancelPress();
    QTableView::focusOutEvent(event);
}

void RuleGridQt::hideEvent(QHideEvent* event) {
    CancelPress();
    QTableView::hideEvent(event);
}

void RuleGridQt::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const int before = pointer_.InsertionMark();
    if (before < kFixedRows) return;
    // The insertion mark: a line across the grid at the top of the row the rules would precede.
    const QRect row = visualRect(model_.index(RuleAtGridRow(before), kFindColumn));
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    painter.drawLine(0, row.top(), viewport()->width(), row.top());
}

void RuleGridQt::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pointer_.DoubleClick();
    Refresh();
}

void RuleGridQt::keyPressEvent(QKeyEvent* event) {
    const std::optional<GridKey> key = NavigationKey(event->key());
    if (!key) {
        // Tab and the rest go on to the window, as they do for any control that does not use them.
        QWidget::keyPressEvent(event);
        return;
    }
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    const int pageRows = std::max(1, viewport()->height() / rowHeight);
    selection_.Key(*key, (event->modifiers() & Qt::ShiftModifier) != 0, pageRows);
    ShowSelection();
}

}  // namespace pomvane
