#pragma once

namespace pomvane {

// The main window's sizes and layout, in pixels at 96 dpi, for both programs: each scales them to
// its screen (Windows by the monitor's dpi, Qt by its own device pixels).
struct WindowMetrics {
    // The client area the window is designed for.
    static constexpr int kClientWidth = 692;
    static constexpr int kClientHeight = 267;
    // Below this the window shows no rule: the toolbar's buttons, the editor, and the grid's
    // header with one row.
    static constexpr int kMinClientWidth = 160;
    static constexpr int kMinClientHeight = 148;
    // The window's font: the face of the desktop's menu font at this height.
    static constexpr int kFontHeight = 11;

    // The toolbar of text buttons, a button at least this size; groups apart by a separator.
    static constexpr int kToolBarHeight = 29;
    static constexpr int kButtonWidth = 36;
    static constexpr int kButtonHeight = 19;
    static constexpr int kSeparatorWidth = 8;

    // The editor's box under the toolbar, and its controls' places inside it.
    static constexpr int kGroupHeight = 95;
    static constexpr int kInnerLeft = 2;
    // The pattern's check, in the strip above the find edit.
    static constexpr int kPatternCheckTop = 1;
    static constexpr int kFindEditTop = 15;
    static constexpr int kEditHeight = 21;
    static constexpr int kRadioTop = 36;
    static constexpr int kRadioHeight = 36;
    static constexpr int kReplacementEditTop = 72;
    // The radio buttons' row inside their frame.
    static constexpr int kRadioInset = 8;

    // The trial box's strip under the grid.
    static constexpr int kTrialHeight = 26;
};

}  // namespace pomvane
