#include "ui/win32/editor_controls.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "base/win32/wide_text.h"
#include "ui/command_table.h"
#include "ui/win32/dpi.h"
#include "ui/win32/window_names.h"
#include "ui/window_metrics.h"

namespace pomvane {

namespace {

using M = WindowMetrics;

int IdOf(Command button) { return kFirstToolBarCommandId + static_cast<int>(button); }

std::u16string TextOf(HWND control) {
    std::wstring text(GetWindowTextLengthW(control) + 1, L'\0');
    text.resize(GetWindowTextW(control, text.data(), static_cast<int>(text.size())));
    return FromWide(text);
}

HWND Child(HWND parent, HINSTANCE instance, const wchar_t* cls, const wchar_t* text, DWORD style,
           int id, DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

}  // namespace

void EditorControls::Create(HWND parent, HINSTANCE instance) {
    // Creation order is tab order: toolbar, find edit, replacement edit, radio group, then the
    // grid the window adds after these.
    toolBar_ = Child(
        parent, instance, TOOLBARCLASSNAMEW, nullptr,
        TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER | WS_TABSTOP,
        kToolBarId);
    SendMessageW(toolBar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Text only: no image list, so the buttons are as high as their captions need.
    SendMessageW(toolBar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    for (const std::optional<Command>& item : kToolBarLayout) {
        TBBUTTON button = {};
        if (item) {
            button.iBitmap = I_IMAGENONE;
            button.idCommand = IdOf(*item);
            button.fsState = 0;  // every button starts disabled
            button.fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT | BTNS_AUTOSIZE;
            button.iString = reinterpret_cast<INT_PTR>(Wide(RowOf(*item).caption));
        } else {
            button.iBitmap = M::kSeparatorWidth;
            button.fsStyle = BTNS_SEP;
        }
        SendMessageW(toolBar_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }

    toolBarSubclass_.emplace(toolBar_, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
        return OnToolBarMessage(msg, wParam, lParam);
    });

    groupBox_ = Child(parent, instance, L"BUTTON", L"", BS_GROUPBOX | WS_CLIPSIBLINGS, 0);
    // The edits and the radio buttons are the window's own children laid over the group box, so
    // that their notifications reach the window and not the group box.
    findEdit_ = Child(parent, instance, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, kFindEditId,
                      WS_EX_CLIENTEDGE);
    replacementEdit_ = Child(parent, instance, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP,
                             kReplacementEditId, WS_EX_CLIENTEDGE);
    radioFrame_ = Child(parent, instance, L"BUTTON", L"", BS_GROUPBOX | WS_CLIPSIBLINGS, 0);
    // The pattern's check stands in the strip above the find edit, where a caption would be.
    patternCheck_ = Child(parent, instance, L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
                          kPatternCheckId);
    for (size_t i = 0; i < radios_.size(); ++i) {
        const DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
        radios_[i] = Child(parent, instance, L"BUTTON", Wide(LabelOf(kMatchKinds[i].kind)), style,
                           kRadioFirstId + static_cast<int>(i));
    }
    ChooseKind(kMatchKinds.front().kind);
    // The frames lie below everything else in the z-order, the outer one lowest, and are clipped
    // by what lies above them: otherwise a frame repainting late covers an edit's border, which
    // at some resolutions meets the frame's edge.
    for (HWND control : {radioFrame_, groupBox_}) {
        SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

int EditorControls::Layout(int clientWidth, int dpi) {
    auto s = [dpi](int v) { return Scale(v, dpi); };
    const int toolBarHeight = s(M::kToolBarHeight);
    MoveWindow(toolBar_, 0, 0, clientWidth, toolBarHeight, TRUE);
    // Buttons are 36 pixels wide; a caption that a wide font cannot fit there widens its button
    // rather than being cut to an ellipsis.
    SendMessageW(toolBar_, TB_SETPADDING, 0, MAKELPARAM(s(4), s(2)));
    SendMessageW(toolBar_, TB_SETBUTTONSIZE, 0,
                 MAKELPARAM(s(M::kButtonWidth), s(M::kButtonHeight)));
    SendMessageW(toolBar_, TB_SETBUTTONWIDTH, 0,
                 MAKELPARAM(s(M::kButtonWidth), s(2 * M::kButtonWidth)));
    SendMessageW(toolBar_, TB_AUTOSIZE, 0, 0);

    const int groupTop = toolBarHeight;
    const int innerWidth = clientWidth - 2 * s(M::kInnerLeft);
    MoveWindow(groupBox_, 0, groupTop, clientWidth, s(M::kGroupHeight), TRUE);
    MoveWindow(findEdit_, s(M::kInnerLeft), groupTop + s(M::kFindEditTop), innerWidth,
               s(M::kEditHeight), TRUE);
    MoveWindow(replacementEdit_, s(M::kInnerLeft), groupTop + s(M::kReplacementEditTop), innerWidth,
               s(M::kEditHeight), TRUE);
    MoveWindow(patternCheck_, s(M::kInnerLeft + M::kRadioInset), groupTop + s(M::kPatternCheckTop),
               innerWidth - s(2 * M::kRadioInset), s(M::kFindEditTop - M::kPatternCheckTop), TRUE);

    const int radioTop = groupTop + s(M::kRadioTop);
    MoveWindow(radioFrame_, s(M::kInnerLeft), radioTop, innerWidth, s(M::kRadioHeight), TRUE);
    // Equal columns inside the frame, one per match kind, each button centred vertically in it.
    const int columnWidth = (innerWidth - s(10)) / static_cast<int>(radios_.size());
    const int buttonHeight = s(17);
    const int buttonTop = radioTop + (s(M::kRadioHeight) - buttonHeight) / 2 + s(2);
    for (size_t i = 0; i < radios_.size(); ++i) {
        MoveWindow(radios_[i],
                   s(M::kInnerLeft) + s(M::kRadioInset) + static_cast<int>(i) * columnWidth,
                   buttonTop, columnWidth - s(4), buttonHeight, TRUE);
    }
    return groupTop + s(M::kGroupHeight);
}

void EditorControls::SetFont(HFONT font) {
    for (HWND control :
         {toolBar_, groupBox_, findEdit_, replacementEdit_, radioFrame_, patternCheck_}) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    for (HWND radio : radios_)
        SendMessageW(radio, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

std::u16string EditorControls::FindText() const { return TextOf(findEdit_); }
std::u16string EditorControls::ReplacementText() const { return TextOf(replacementEdit_); }

// An edit raises its change notification even for the same text; the editor's contract is a
// notification only when the text really changes.
void EditorControls::SetFindText(const std::u16string& text) {
    if (text != FindText()) SetWindowTextW(findEdit_, Wide(text));
}

void EditorControls::SetReplacementText(const std::u16string& text) {
    if (text != ReplacementText()) SetWindowTextW(replacementEdit_, Wide(text));
}

MatchKind EditorControls::ChosenKind() const {
    for (size_t i = 0; i < radios_.size(); ++i) {
        if (SendMessageW(radios_[i], BM_GETCHECK, 0, 0) == BST_CHECKED) return kMatchKinds[i].kind;
    }
    return kMatchKinds.front().kind;
}

void EditorControls::ChooseKind(MatchKind kind) {
    for (size_t i = 0; i < radios_.size(); ++i) {
        SendMessageW(radios_[i], BM_SETCHECK,
                     kMatchKinds[i].kind == kind ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void EditorControls::SetButtonEnabled(Command button, bool enabled) {
    SendMessageW(toolBar_, TB_ENABLEBUTTON, IdOf(button), MAKELPARAM(enabled ? TRUE : FALSE, 0));
    if (!enabled) {
        mark_.Disabled(button, [this](Command b) { return ButtonEnabled(b); });
        InvalidateRect(toolBar_, nullptr, TRUE);
    }
}

void EditorControls::ShowPatternCheck(const std::u16string& text) {
    SetWindowTextW(patternCheck_, Wide(text));
}

bool EditorControls::IsRadioId(int id) {
    return id >= kRadioFirstId && id < kRadioFirstId + static_cast<int>(kMatchKinds.size());
}

std::optional<Command> EditorControls::CommandOfId(int id) {
    for (const std::optional<Command>& item : kToolBarLayout) {
        if (item && IdOf(*item) == id) return item;
    }
    return std::nullopt;
}

KeyFocus EditorControls::FocusOf(HWND focus) const {
    if (!focus) return KeyFocus::kOther;
    if (focus == findEdit_) return KeyFocus::kFindEdit;
    if (focus == replacementEdit_) return KeyFocus::kReplacementEdit;
    if (focus == toolBar_) return KeyFocus::kToolBar;
    for (HWND radio : radios_) {
        if (focus == radio) return KeyFocus::kRadioGroup;
    }
    return KeyFocus::kOther;
}

bool EditorControls::ButtonEnabled(Command button) const {
    return SendMessageW(toolBar_, TB_ISBUTTONENABLED, IdOf(button), 0) != 0;
}

void EditorControls::MoveButtonMark(int step) {
    mark_.Move(step, [this](Command b) { return ButtonEnabled(b); });
    InvalidateRect(toolBar_, nullptr, TRUE);
}

bool EditorControls::HandleNotify(const NMHDR& header, LRESULT& result) {
    if (header.hwndFrom != toolBar_ || header.code != NM_CUSTOMDRAW) return false;
    auto& draw = const_cast<NMTBCUSTOMDRAW&>(reinterpret_cast<const NMTBCUSTOMDRAW&>(header));
    const bool marked = GetFocus() == toolBar_ && mark_.Marked() &&
                        draw.nmcd.dwItemSpec == static_cast<DWORD_PTR>(IdOf(*mark_.Marked()));
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT: result = CDRF_NOTIFYITEMDRAW; break;
        case CDDS_ITEMPREPAINT: result = marked ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT; break;
        case CDDS_ITEMPOSTPAINT: {
            // The dotted focus rectangle of a focused push button, inside the button's edge.
            RECT rect = draw.nmcd.rc;
            InflateRect(&rect, -2, -2);
            DrawFocusRect(draw.nmcd.hdc, &rect);
            result = CDRF_DODEFAULT;
            break;
        }
        default: result = CDRF_DODEFAULT; break;
    }
    return true;
}

LRESULT EditorControls::OnToolBarMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_GETDLGCODE:
            // The arrows stay on the toolbar instead of moving to the next control; Enter still
            // reaches the window, which presses the focused button.
            return DLGC_WANTARROWS;
        case WM_SETFOCUS:
            mark_.FocusIn([this](Command b) { return ButtonEnabled(b); });
            InvalidateRect(toolBar_, nullptr, TRUE);
            break;
        case WM_KILLFOCUS: InvalidateRect(toolBar_, nullptr, TRUE); break;
        // The window's keys (arrows, Space and Enter among them) reach it before the toolbar; the
        // toolbar's own would press or highlight buttons by rules of its own.
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR: return 0;
        default: break;
    }
    return CommonControls::DefaultProcedure(toolBar_, msg, wParam, lParam);
}

}  // namespace pomvane
