#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <optional>
#include <string_view>

namespace pomvane {

// The rule columns' widths at 96 dpi as the window is designed, before any settings are read.
inline constexpr std::array<int, 4> kDesignedColumnWidths = {300, 300, 100, 100};
// The width of a column the settings file does not name.
inline constexpr int kDefaultColumnWidth = 300;
// The list view keeps a column's width in 16 bits; a wider one comes back as something else.
inline constexpr int kMaxColumnWidth = 32767;

// What the settings file keeps of the main window: its outer bounds in screen pixels, whether it
// is maximised, and the widths of rule-table columns 1 to 4.
struct WindowSettings {
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
    bool maximised = false;
    std::array<int, 4> columnWidths = {kDefaultColumnWidth, kDefaultColumnWidth,
                                       kDefaultColumnWidth, kDefaultColumnWidth};

    bool operator==(const WindowSettings&) const = default;
};

// One value of the settings file: where the file keeps it, where WindowSettings holds it, what a
// file without it gives, and the range the window can use. The file keeps a value as it was
// read or written; the range applies only where the window takes it (WithinLimits).
struct SettingRow {
    std::u16string_view section;
    std::u16string_view key;
    int (*get)(const WindowSettings&);
    void (*set)(WindowSettings&, int);
    // What a missing or unreadable value reads as; none keeps the value held.
    std::optional<int> fallback;
    // A maximised window leaves the value as an earlier closing wrote it.
    bool onlyWhenNormal = false;
    int least = INT_MIN;
    int most = INT_MAX;
};

namespace settings_rows {

// Section names stay exactly as they are: the settings files users have hold them.
inline constexpr std::u16string_view kWindowSection = u"Window";
inline constexpr std::u16string_view kColSection = u"Col";

// A bound of the window when not maximised; a file without it keeps the bound held.
template <int WindowSettings::*bound>
constexpr SettingRow Bound(std::u16string_view key) {
    return {kWindowSection,
            key,
            [](const WindowSettings& s) { return s.*bound; },
            [](WindowSettings& s, int value) { s.*bound = value; },
            std::nullopt,
            true};
}

// The width of a rule column at 96 dpi.
template <std::size_t column>
constexpr SettingRow ColumnWidth(std::u16string_view key) {
    return {kColSection,
            key,
            [](const WindowSettings& s) { return s.columnWidths[column]; },
            [](WindowSettings& s, int value) { s.columnWidths[column] = value; },
            kDefaultColumnWidth,
            false,
            INT_MIN,  // 0 and below hide the column, as the user may have chosen
            kMaxColumnWidth};
}

}  // namespace settings_rows

// Every value of the settings file, in the order a closing writes them. "Normal" is 1 for a
// window that is not maximised; a missing bound keeps the value held (the window's design).
// The key names stay exactly as they are: the settings files users have hold them.
inline constexpr std::array<SettingRow, 9> kSettingRows = {{
    {settings_rows::kWindowSection, u"Normal",
     [](const WindowSettings& s) { return s.maximised ? 0 : 1; },
     [](WindowSettings& s, int value) { s.maximised = value == 0; }, 1},
    settings_rows::Bound<&WindowSettings::top>(u"Top"),
    settings_rows::Bound<&WindowSettings::left>(u"Left"),
    settings_rows::Bound<&WindowSettings::height>(u"Height"),
    settings_rows::Bound<&WindowSettings::width>(u"Width"),
    settings_rows::ColumnWidth<0>(u"Width1"),
    settings_rows::ColumnWidth<1>(u"Width2"),
    settings_rows::ColumnWidth<2>(u"Width3"),
    settings_rows::ColumnWidth<3>(u"Width4"),
}};

// `settings` with every value brought into its row's range, as the window uses them.
WindowSettings WithinLimits(WindowSettings settings);

}  // namespace pomvane
