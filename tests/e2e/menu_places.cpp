// Prints the commands of the program's menus in their order, as the program builds them:
// "MENU NAME PLACE" for the notification-area icon's menu (tray) and the grid's (grid), the place
// counting items only, separators passed over. The Linux end-to-end tests choose menu items with
// the keyboard by these places.
#include <cstdio>
#include <string_view>

#include "ui/command_table.h"

namespace {

void Print(const char* menu, pomvane::CommandLayout layout) {
    for (pomvane::Command command : pomvane::CommandsOf(layout)) {
        const std::string_view name = pomvane::RowOf(command).name;
        std::printf("%s %.*s %d\n", menu, static_cast<int>(name.size()), name.data(),
                    *pomvane::PlaceOf(layout, command));
    }
}

}  // namespace

int main() {
    Print("tray", pomvane::kTrayMenuLayout);
    Print("grid", pomvane::kGridMenuLayout);
    return 0;
}
