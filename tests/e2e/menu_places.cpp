// Prints where each command of the notification-area icon's menu stands, as the program builds
// the menu: "NAME PLACE", the place counting items only, separators passed over. The Linux
// end-to-end tests choose menu items with the keyboard by these places.
#include <cstdio>

#include "ui/command_table.h"

int main() {
    for (pomvane::Command command : pomvane::CommandsOf(pomvane::kTrayMenuLayout)) {
        const std::string_view name = pomvane::RowOf(command).name;
        std::printf("%.*s %d\n", static_cast<int>(name.size()), name.data(),
                    *pomvane::PlaceOf(pomvane::kTrayMenuLayout, command));
    }
    return 0;
}
