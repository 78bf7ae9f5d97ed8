#include "ui/win32/rule_grid_view.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "base/win32/wide_text.h"
#include "ui/column_widths.h"

namespace pomvane {

namespace {

std::optional<GridKey> NavigationKey(WPARAM key) {
    switch (key) {
        case VK_UP: return GridKey::kUp;
        case VK_DOWN: return GridKey::kDown;
        case VK_HOME: return GridKey::kHome;
        case VK_END: return GridKey::kEnd;
        case VK_PRIOR: return GridKey::kPageUp;
        case VK_NEXT: return GridKey::kPageDown;
        default: return std::nullopt;
    }
}

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

}  // namespace

RuleGridView::RuleGridView(const RuleList& rules, const RulesInForce& shown,
                           GridSelection& selection)
    : rules_(rules), shown_(shown), selection_(selection) {}

void RuleGridView::Create(HWND parent, HINSTANCE instance, int id) {
    list_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_NOSORTHEADER, 0, 0, 0,
        0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    ListView_SetExtendedListViewStyle(
        list_, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    header_ = ListView_GetHeader(list_);
    for (int col = 0; col < kColCount; ++col) {
        LVCOLUMNW column = {};
        column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.cx = ScreenWidth(col);
        column.pszText = const_cast<wchar_t*>(Wide(kColumnTitles[col]));
        column.iSubItem = col;
        ListView_InsertColumn(list_, col, &column);
    }
    listSubclass_.emplace(list_, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
        return OnListMessage(msg, wParam, lParam);
    });
    headerSubclass_.emplace(header_, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
        return OnHeaderMessage(msg, wParam, lParam);
    });

    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent,
                               nullptr, instance, nullptr);
    Refresh();
}

void RuleGridView::SetHint(const std::u16string& hint) {
    hint_ = hint;
    // The hint shows over the whole grid, its header included.
    for (HWND tool : {list_, header_}) {
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = GetParent(list_);
        info.uId = reinterpret_cast<UINT_PTR>(tool);
        info.lpszText = const_cast<wchar_t*>(Wide(hint_));
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void RuleGridView::SetFont(HFONT font) {
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void RuleGridView::SetColWidth(int col, int width) {
    if (col < 0 || col >= kColCount) return;
    widths_[col] = width;
    if (list_) ListView_SetColumnWidth(list_, col, ScreenWidth(col));
}

void RuleGridView::SetDpi(int dpi) {
    dpi_ = dpi;
    for (int col = 0; col < kColCount; ++col) SetColWidth(col, widths_[col]);
}

int RuleGridView::ScreenWidth(int col) const {
    // The spacer column is one pixel at any resolution; it only keeps column 1 off the edge.
    if (col == 0) return std::max(widths_[col], 0);
    return ColumnWidthOnScreen(widths_[col], dpi_);
}

void RuleGridView::Refresh() {
    if (!list_) return;
    ListView_SetItemCountEx(list_, rules_.Count(), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    // The list view's own selection stays empty: whatever set it, the model's is the one shown.
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
    // Its focus rectangle, drawn while the grid has the focus, marks the model's current row.
    ListView_SetItemState(list_, selection_.CurrentRule(), LVIS_FOCUSED, LVIS_FOCUSED);
    InvalidateRect(list_, nullptr, FALSE);
}

void RuleGridView::ShowInsertionMark() {
    LVINSERTMARK mark = {};
    mark.cbSize = sizeof(mark);
    // The mark stands at the top of the row the rules would precede; -1 (no mark) takes it away.
    mark.iItem = RuleAtGridRow(pointer_.InsertionMark());
    ListView_SetInsertMark(list_, &mark);
}

void RuleGridView::EndPress(std::optional<int> droppedBefore) {
    ShowInsertionMark();
    if (droppedBefore && onRowsDropped_) onRowsDropped_(*droppedBefore);
    Refresh();
}

void RuleGridView::ContextMenuAtCurrentRow() {
    if (!onContextMenu_) return;
    RECT rect = {LVIR_BOUNDS, 0, 0, 0};
    POINT at = {0, 0};
    if (ListView_GetItemRect(list_, RuleAtGridRow(pointer_.MenuRow()), &rect, LVIR_BOUNDS)) {
        at = {rect.left + GridPointer::kMenuIndent, rect.bottom};
    }
    ClientToScreen(list_, &at);
    onContextMenu_(at);
}

void RuleGridView::ShowCurrentRow() {
    ListView_EnsureVisible(list_, selection_.CurrentRule(), FALSE);
}

bool RuleGridView::CellAt(POINT point, int& col, int& row) const {
    LVHITTESTINFO hit = {};
    hit.pt = point;
    if (ListView_SubItemHitTest(list_, &hit) < 0 || hit.iItem < 0) return false;
    col = hit.iSubItem;
    row = GridRowOf(hit.iItem);
    return true;
}

bool RuleGridView::HandleNotify(const NMHDR& header, LRESULT& result) {
    if (header.hwndFrom != list_) return false;
    switch (header.code) {
        case LVN_GETDISPINFOW: {
            auto& info = reinterpret_cast<const NMLVDISPINFOW&>(header);
            LVITEMW& item = const_cast<LVITEMW&>(info.item);
            if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
                const std::u16string text = CellText(*shown_.Prepared(), item.iItem, item.iSubItem);
                const size_t length =
                    std::min<size_t>(text.size(), static_cast<size_t>(item.cchTextMax) - 1);
                std::copy_n(text.data(), length, reinterpret_cast<char16_t*>(item.pszText));
                item.pszText[length] = L'\0';
            }
            result = 0;
            return true;
        }
        case NM_CUSTOMDRAW: {
            auto& draw =
                const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
            if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
                result = CDRF_NOTIFYITEMDRAW;
            } else if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
                const int row = GridRowOf(static_cast<int>(draw.nmcd.dwItemSpec));
                const GridRect selection = selection_.Selection();
                // Never the list view's own idea of what is selected.
                draw.nmcd.uItemState &= ~CDIS_SELECTED;
                // Selected rows are drawn selected whether or not the grid has the focus.
                if (row >= selection.top && row <= selection.bottom) {
                    draw.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
                    draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
                }
                result = CDRF_NEWFONT;
            } else {
                result = CDRF_DODEFAULT;
            }
            return true;
        }
        default: return false;
    }
}

LRESULT RuleGridView::OnListMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_LBUTTONDOWN: {
            SetFocus(list_);
            int col, row;
            if (CellAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, col, row)) {
                pointer_.Press(col, row, (wParam & MK_SHIFT) != 0);
                SetCapture(list_);
                Refresh();
            }
            return 0;
        }
        case WM_MOUSEMOVE: {
            const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            int col, row;
            if (pointer_.Pressed() && (wParam & MK_LBUTTON) && CellAt(at, col, row)) {
                RECT item = {LVIR_BOUNDS, 0, 0, 0};
                ListView_GetItemRect(list_, RuleAtGridRow(row), &item, LVIR_BOUNDS);
                pointer_.MoveTo(col, row, at.y >= (item.top + item.bottom) / 2);
                ShowInsertionMark();
                Refresh();
            }
            break;
        }
        case WM_LBUTTONUP:
            if (pointer_.Pressed()) {
                const std::optional<int> before = pointer_.Release();
                ReleaseCapture();  // the capture's loss comes back here with no press to cancel
                EndPress(before);
            }
            return 0;
        case WM_CAPTURECHANGED:
            if (pointer_.Cancel()) EndPress(std::nullopt);
            return 0;
        case WM_LBUTTONDBLCLK:
            SetFocus(list_);
            pointer_.DoubleClick();
            Refresh();
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            // The list view would select the row under the pointer by itself: the right button
            // selects nothing, and its menu acts on the selection there is.
            SetFocus(list_);
            return 0;
        case WM_RBUTTONUP: {
            POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(list_, &at);
            if (onContextMenu_) onContextMenu_(at);
            return 0;
        }
        case WM_CONTEXTMENU:
            // From the keyboard (the menu key, Shift+F10) it comes with no point.
            if (lParam == -1) {
                ContextMenuAtCurrentRow();
            } else if (onContextMenu_) {
                onContextMenu_({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            }
            return 0;
        case WM_SYSKEYDOWN:
            if (wParam == VK_F10 && ShiftDown()) {
                ContextMenuAtCurrentRow();
                return 0;
            }
            break;
        case WM_KEYDOWN:
            if (wParam == VK_APPS) {
                ContextMenuAtCurrentRow();
                return 0;
            }
            if (auto key = NavigationKey(wParam)) {
                selection_.Key(*key, ShiftDown(), std::max(1, ListView_GetCountPerPage(list_)));
                ShowCurrentRow();
                Refresh();
            }
            // Nothing else (Space and Delete reach the window first): the list view's own keys
            // would select items behind the model's back.
            return 0;
        case WM_CHAR: return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_NOTIFY: {
            const auto& notify = *reinterpret_cast<const NMHDR*>(lParam);
            if (notify.hwndFrom == header_) {
                // Widths change only by dragging: a double-click on a divider toggles the
                // current rule (the header's double-click) and must not also size the column.
                if (notify.code == HDN_DIVIDERDBLCLICKW || notify.code == HDN_DIVIDERDBLCLICKA) {
                    return TRUE;
                }
                // Column 0 is a one-pixel spacer that must stay so.
                if (notify.code == HDN_BEGINTRACKW || notify.code == HDN_BEGINTRACKA) {
                    if (reinterpret_cast<const NMHEADERW&>(notify).iItem == 0) return TRUE;
                }
                if (notify.code == HDN_ITEMCHANGEDW || notify.code == HDN_ITEMCHANGEDA) {
                    const auto& changed = reinterpret_cast<const NMHEADERW&>(notify);
                    if (changed.pitem && (changed.pitem->mask & HDI_WIDTH) && changed.iItem > 0 &&
                        changed.iItem < kColCount &&
                        changed.pitem->cxy != ScreenWidth(changed.iItem)) {
                        widths_[changed.iItem] = ColumnWidthKept(changed.pitem->cxy, dpi_);
                        if (onColumnResized_)
                            onColumnResized_(changed.iItem, widths_[changed.iItem]);
                    }
                }
            }
            break;
        }
        default: break;
    }
    return CommonControls::DefaultProcedure(list_, msg, wParam, lParam);
}

LRESULT RuleGridView::OnHeaderMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDBLCLK) {
        // A double-click on the header row toggles the current row like one on any cell.
        pointer_.DoubleClick();
        Refresh();
    }
    return CommonControls::DefaultProcedure(header_, msg, wParam, lParam);
}

}  // namespace pomvane
