// A console tool the end-to-end tests run under Wine beside Pomvane: it finds the program's real
// windows and drives them with window messages, printing what it sees as UTF-8 on stdout.
//
//   driver state                  hidden | visible | none
//   driver wait-state S [secs]    waits until the state is S; exit 1 on time-out
//   driver wait-idle [secs]       waits until the main window's process waits for input with none
//                                 pending (its message loop, or a box's); exit 1 on time-out
//   driver tray ldown|lup|ldbl|rdown
//   driver menu COMMAND           chooses a command of the open tray menu (stop, take-back,
//                                 quit), by its place in the program's own menu layout
//   driver rows                   every grid row below the header, cells joined by TABs
//   driver buttons                the toolbar's buttons in their order (add edit delete clear),
//                                 each 0 or 1 as it is enabled
//   driver set-text clip|rep|trial TEXT
//   driver radio 0|1|2|3
//   driver texts                  the window's own static texts in creation order, one a line
//                                 (the pattern's check; with the trial box shown, its label,
//                                 arrow and report), then the trial box's result
//   driver press add|edit|delete|clear   (refused, exit 2, when the button is disabled)
//   driver click ROW [shift]      a click on a grid row (1 = first row below the header)
//   driver dblclick ROW           a double-click on a grid row; ROW 0 is the header
//   driver drag FROM TO [lower]   presses on row FROM, moves to row TO (its lower half with
//                                 "lower") with the button held, and releases there
//   driver chord MODS KEY         real input through the system's queue: MODS names the held
//                                 modifiers (ctrl, shift, alt, joined as in ctrl+shift), KEY a
//                                 letter or a key name of press-keys
//   driver key up|down|home|end [shift]
//   driver focus                  clip | rep | grid | toolbar | radio | other | none
//   driver press-keys KEY...      real key presses (enter space delete escape tab left right up
//                                 down) posted to the control with the focus, through the
//                                 program's message loop as from the keyboard
//   driver type TEXT              characters typed into the control with the focus
//   driver rclick ROW             a right-click on a grid row
//   driver divider-dblclick COL   a double-click on the header divider right of column COL
//   driver widths                 the grid's five column widths in pixels
//   driver headers                the texts of the grid's four column headers, joined by TABs
//   driver row-points             "highlight RRGGBB", then per grid row "ROW X Y OWN": a screen
//                                 point inside the row to read its drawn colour at, and 1 when
//                                 the list view itself holds the row selected
//   driver minimize | close
//   driver endsession             the session ends: WM_QUERYENDSESSION, then WM_ENDSESSION if
//                                 the program agreed; prints its answer (1 or 0)
//   driver mutex                  yes | no: whether the single-instance mutex exists
//   driver bounds                 left top width height maximised
//   driver errorbox [secs [keep]] waits for an error box, prints its text and presses OK (with
//                                 "keep", leaves it up)
//   driver hold PATH              opens the file (environment variables expanded) sharing
//                                 nothing, prints "held", and keeps it open until stdin ends
//   driver own-and-hang           takes the clipboard with a text it would render on demand,
//                                 prints "owning", and answers no message until stdin ends
//   driver put TEXT [FORMAT [N]]  another program's copy: TEXT, and beside it the registered
//                                 FORMAT holding the DWORD N (or one byte when N is left out)
//   driver clip                   the clipboard's text, then the names of its registered formats
//   driver seqno                  the clipboard's sequence number
//   driver clip-state             who holds the clipboard open and who owns its data, and whether
//                                 they and the main window answer a message within 2 s; reads
//                                 no data, so it never waits for Wine to render a copy from X
//   driver windows                the top-level windows of the program's processes, and any
//                                 error box or menu: CLASS "TITLE" visible|hidden pid N
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/program_name.h"
#include "base/win32/unique_handle.h"
#include "base/win32/wide_text.h"
#include "ui/command_table.h"
#include "ui/win32/window_names.h"

namespace {

using pomvane::kMainWindowClass;
using pomvane::kTrayCallbackMessage;
using pomvane::kTrayWindowClass;

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string out(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), bytes,
                        nullptr, nullptr);
    return out;
}

HWND MainWindow() { return FindWindowW(kMainWindowClass, pomvane::Wide(pomvane::kProgramName)); }
HWND TrayWindow() { return FindWindowW(kTrayWindowClass, nullptr); }

HWND Grid(HWND main) { return FindWindowExW(main, nullptr, WC_LISTVIEWW, nullptr); }
HWND ToolBar(HWND main) { return FindWindowExW(main, nullptr, TOOLBARCLASSNAMEW, nullptr); }

HWND Edit(HWND main, int index) {
    HWND edit = nullptr;
    for (int i = 0; i <= index; ++i) edit = FindWindowExW(main, edit, L"Edit", nullptr);
    return edit;
}

HWND Radio(HWND main, int index) {
    HWND button = nullptr;
    int seen = -1;
    while ((button = FindWindowExW(main, button, L"Button", nullptr))) {
        if ((GetWindowLongW(button, GWL_STYLE) & 0xF) == BS_AUTORADIOBUTTON && ++seen == index) {
            return button;
        }
    }
    return nullptr;
}

// Memory in the program's own address space, for list view messages that carry pointers.
class RemoteBuffer {
public:
    RemoteBuffer(HWND window, size_t size) : size_(size) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        process_ =
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    }
    ~RemoteBuffer() {
        VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        CloseHandle(process_);
    }
    void* Address() const { return address_; }
    void Write(const void* data, size_t bytes, size_t offset = 0) {
        WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, bytes, nullptr);
    }
    void Read(void* data, size_t bytes, size_t offset = 0) {
        ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, bytes, nullptr);
    }

private:
    HANDLE process_;
    void* address_;
    size_t size_;
};

std::wstring ItemText(HWND list, RemoteBuffer& buffer, int item, int subItem) {
    constexpr int kChars = 4096;
    LVITEMW lvItem = {};
    lvItem.iSubItem = subItem;
    lvItem.cchTextMax = kChars;
    lvItem.pszText =
        reinterpret_cast<wchar_t*>(static_cast<char*>(buffer.Address()) + sizeof(LVITEMW));
    buffer.Write(&lvItem, sizeof(lvItem));
    const LRESULT length =
        SendMessageW(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(buffer.Address()));
    std::wstring text(length, L'\0');
    if (length > 0) buffer.Read(text.data(), length * sizeof(wchar_t), sizeof(LVITEMW));
    return text;
}

POINT RowPoint(HWND list, int row) {
    RemoteBuffer buffer(list, sizeof(RECT));
    RECT rect = {LVIR_BOUNDS, 0, 0, 0};
    buffer.Write(&rect, sizeof(rect));
    SendMessageW(list, LVM_GETITEMRECT, row - 1, reinterpret_cast<LPARAM>(buffer.Address()));
    buffer.Read(&rect, sizeof(rect));
    // Inside column 1, clear of the one-pixel column 0.
    return POINT{rect.left + 20, (rect.top + rect.bottom) / 2};
}

// The toolbar button of a command named as the program's command table names it; 0 for none.
int ButtonId(const std::string& name) {
    const std::optional<pomvane::Command> command = pomvane::CommandNamed(name);
    if (!command || !pomvane::PlaceOf(pomvane::kToolBarLayout, *command)) return 0;
    return pomvane::kFirstToolBarCommandId + static_cast<int>(*command);
}

std::wstring Wide(const char* utf8) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring out(units, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), units);
    out.resize(units > 0 ? units - 1 : 0);
    return out;
}

const char* State() {
    HWND main = MainWindow();
    if (!main) return "none";
    return IsWindowVisible(main) ? "visible" : "hidden";
}

HWND FocusOf(HWND main) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
    return info.hwndFocus;
}

UINT VirtualKey(const std::string& name) {
    if (name == "enter") return VK_RETURN;
    if (name == "space") return VK_SPACE;
    if (name == "delete") return VK_DELETE;
    if (name == "escape") return VK_ESCAPE;
    if (name == "tab") return VK_TAB;
    if (name == "left") return VK_LEFT;
    if (name == "right") return VK_RIGHT;
    if (name == "up") return VK_UP;
    if (name == "down") return VK_DOWN;
    return 0;
}

// A key press as the keyboard gives it: WM_KEYDOWN and WM_KEYUP with the key's scan code, into
// the program's queue, where its loop translates them and gives them to the focused control.
void PostKey(HWND target, UINT key) {
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    const bool extended = key == VK_DELETE || (key >= VK_LEFT && key <= VK_DOWN);
    const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16) | (extended ? 1 << 24 : 0);
    PostMessageW(target, WM_KEYDOWN, key, down);
    PostMessageW(target, WM_KEYUP, key, down | (1 << 30) | (1u << 31));
}

// The popup menu on the screen: a visible window of class #32768 (hidden ones may linger).
HWND OpenMenuWindow() {
    HWND menu = nullptr;
    while ((menu = FindWindowExW(nullptr, menu, L"#32768", nullptr))) {
        if (IsWindowVisible(menu)) return menu;
    }
    return nullptr;
}

// Waits until the program has handled what was posted to it. A fixed pause is too short on a busy
// machine, and a key that arrives before the one ahead of it has moved the focus goes to the wrong
// control. The program's thread answers a message sent from here only between the posted
// messages it handles, so each round trip lets it get further through its queue (key down, the
// character it made, key up, and what they posted in turn).
void WaitUntilHandled(HWND window) {
    for (int round = 0; round < 6; ++round) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
        Sleep(30);
    }
}

// Returns once whoever started us closes our input: how a test ends what a command holds.
void WaitForInputToEnd() {
    char buffer[64];
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, nullptr) &&
           read > 0) {
    }
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "driver: %s\n", why.c_str());
    return 1;
}

void PutData(UINT format, const void* data, size_t bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), data, bytes);
    GlobalUnlock(block);
    SetClipboardData(format, block);
}

// A copy made the way a password manager makes one. The clipboard needs a window as its owner
// for the data to be accepted; the data outlives the window.
int PutClip(const std::wstring& text, const std::wstring& format, const std::string& value) {
    HWND owner = CreateWindowExW(0, L"STATIC", L"driver", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr,
                                 nullptr, nullptr);
    bool opened = false;
    for (int i = 0; i < 50 && !(opened = OpenClipboard(owner)); ++i) Sleep(20);
    if (!opened) return Fail("clipboard busy");
    EmptyClipboard();
    PutData(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    if (!format.empty()) {
        const DWORD number = value.empty() ? 0 : std::stoul(value);
        PutData(RegisterClipboardFormatW(format.c_str()), &number,
                value.empty() ? 1 : sizeof(number));
    }
    CloseClipboard();
    DestroyWindow(owner);
    return 0;
}

int PrintClip() {
    bool opened = false;
    for (int i = 0; i < 50 && !(opened = OpenClipboard(nullptr)); ++i) Sleep(20);
    if (!opened) return Fail("clipboard busy");
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    std::printf("%s\n", Utf8(text).c_str());
    for (UINT format = 0; (format = EnumClipboardFormats(format));) {
        wchar_t name[256];
        if (format >= 0xC000 && GetClipboardFormatNameW(format, name, 256)) {
            std::printf("%s\n", Utf8(name).c_str());
        }
    }
    CloseClipboard();
    return 0;
}

std::string Describe(HWND window) {
    if (!window) return "none";
    wchar_t cls[128] = {};
    GetClassNameW(window, cls, 128);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    DWORD_PTR ignored = 0;
    const bool answers =
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored) != 0;
    return Utf8(cls) + " pid " + std::to_string(pid) + (answers ? " answers" : " does not answer");
}

int PrintClipState() {
    std::printf("sequence number %lu\n", GetClipboardSequenceNumber());
    std::printf("open by: %s\n", Describe(GetOpenClipboardWindow()).c_str());
    std::printf("owned by: %s\n", Describe(GetClipboardOwner()).c_str());
    std::printf("main window: %s\n", Describe(MainWindow()).c_str());
    return 0;
}

// Every top-level window of a process that owns one of the program's windows, and every dialog
// box and menu of any process: what a failing test shows of the screen.
int PrintWindows() {
    struct Window {
        HWND handle;
        DWORD pid;
        std::wstring cls;
    };
    std::vector<Window> windows;
    EnumWindows(
        [](HWND handle, LPARAM out) -> BOOL {
            wchar_t cls[128] = {};
            GetClassNameW(handle, cls, 128);
            DWORD pid = 0;
            GetWindowThreadProcessId(handle, &pid);
            reinterpret_cast<std::vector<Window>*>(out)->push_back({handle, pid, cls});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    std::vector<DWORD> ours;
    for (const Window& window : windows) {
        if (window.cls == kMainWindowClass || window.cls == kTrayWindowClass) {
            ours.push_back(window.pid);
        }
    }
    for (const Window& window : windows) {
        const bool owned = std::find(ours.begin(), ours.end(), window.pid) != ours.end();
        if (!owned && window.cls != L"#32770" && window.cls != L"#32768") continue;
        wchar_t title[256] = {};
        GetWindowTextW(window.handle, title, 256);
        std::printf("%s \"%s\" %s pid %lu\n", Utf8(window.cls).c_str(), Utf8(title).c_str(),
                    IsWindowVisible(window.handle) ? "visible" : "hidden", window.pid);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** wargv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(Utf8(wargv[i]));
    if (args.empty()) return Fail("no command");
    const std::string& command = args[0];
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };

    if (command == "state") {
        std::printf("%s\n", State());
        return 0;
    }
    if (command == "wait-idle") {
        HWND main = MainWindow();
        if (!main) return Fail("no main window");
        DWORD pid = 0;
        GetWindowThreadProcessId(main, &pid);
        const pomvane::UniqueHandle process(
            OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid));
        if (!process) return Fail("cannot open the program's process");
        const DWORD ms = args.size() > 1 ? std::stoul(arg(1)) * 1000 : 20000;
        return WaitForInputIdle(process.Get(), ms) == 0 ? 0 : Fail("the program stayed busy");
    }
    if (command == "wait-state") {
        const int seconds = args.size() > 2 ? std::stoi(arg(2)) : 20;
        for (int i = 0; i < seconds * 10; ++i) {
            if (arg(1) == State()) return 0;
            Sleep(100);
        }
        return Fail("time-out waiting for the window state");
    }
    if (command == "mutex") {
        HANDLE mutex = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, L"Pomvane/Ardel Project");
        std::printf("%s\n", mutex ? "yes" : "no");
        if (mutex) CloseHandle(mutex);
        return 0;
    }

    if (command == "tray") {
        HWND tray = TrayWindow();
        if (!tray) return Fail("no tray window");
        const std::string& what = arg(1);
        const UINT mouse = what == "ldown"  ? WM_LBUTTONDOWN
                           : what == "lup"  ? WM_LBUTTONUP
                           : what == "ldbl" ? WM_LBUTTONDBLCLK
                                            : WM_RBUTTONDOWN;
        PostMessageW(tray, kTrayCallbackMessage, 1, mouse);
        return 0;
    }
    if (command == "menu") {
        // The open menu is a window of class #32768; its items are chosen with the keyboard the
        // way a user would: down to the item, then Enter.
        HWND menu = nullptr;
        for (int i = 0; i < 600 && !(menu = OpenMenuWindow()); ++i) Sleep(100);
        if (!menu) return Fail("no menu open");
        const std::optional<pomvane::Command> command = pomvane::CommandNamed(arg(1));
        const std::optional<int> place =
            command ? pomvane::PlaceOf(pomvane::kTrayMenuLayout, *command) : std::nullopt;
        if (!place) return Fail("no such command in the tray menu: " + arg(1));
        // The first Down comes to the first item; separators are passed over.
        for (int i = 0; i <= *place; ++i) {
            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
            Sleep(50);
        }
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        // Returns once the choice is made and handled: the menu has closed, and the tray window's
        // thread is back in its own message loop.
        for (int i = 0; i < 200 && IsWindowVisible(menu); ++i) Sleep(100);
        if (IsWindowVisible(menu)) return Fail("the menu stayed open");
        if (HWND tray = TrayWindow()) WaitUntilHandled(tray);
        return 0;
    }
    if (command == "errorbox") {
        const int seconds = args.size() > 1 ? std::stoi(arg(1)) : 10;
        HWND box = nullptr;
        for (int i = 0; i < seconds * 10 && !(box = FindWindowW(L"#32770", L"Pomvane")); ++i)
            Sleep(100);
        if (!box) return Fail("no error box");
        // The message box's text is its static control with the id 0xFFFF.
        wchar_t text[2048] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 2048);
        std::printf("%s\n", Utf8(text).c_str());
        // "keep" leaves the box up, for what arrives while it waits.
        if (!(args.size() > 2 && arg(2) == "keep")) SendMessageW(box, WM_COMMAND, IDOK, 0);
        return 0;
    }

    if (command == "hold") {
        wchar_t path[MAX_PATH] = {};
        ExpandEnvironmentStringsW(Wide(arg(1).c_str()).c_str(), path, MAX_PATH);
        HANDLE file = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return Fail("cannot open the file to hold");
        std::printf("held\n");
        std::fflush(stdout);
        WaitForInputToEnd();
        CloseHandle(file);
        return 0;
    }

    if (command == "own-and-hang") {
        // A program that takes the clipboard with a text it promises to render on demand, and
        // then stops answering messages until its input ends: the owner of a late-rendered
        // clip that hangs. Only the taking is retried; a busy clipboard is not a hang.
        HWND owner = CreateWindowExW(0, L"STATIC", L"hung owner", 0, 0, 0, 1, 1, HWND_MESSAGE,
                                     nullptr, nullptr, nullptr);
        bool opened = false;
        for (int i = 0; i < 50 && !(opened = OpenClipboard(owner)); ++i) Sleep(20);
        if (!opened) return Fail("clipboard busy");
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, nullptr);
        CloseClipboard();
        std::printf("owning\n");
        std::fflush(stdout);
        WaitForInputToEnd();
        return 0;
    }
    if (command == "put") return PutClip(Wide(arg(1).c_str()), Wide(arg(2).c_str()), arg(3));
    if (command == "clip") return PrintClip();
    if (command == "windows") return PrintWindows();
    if (command == "clip-state") return PrintClipState();
    if (command == "seqno") {
        std::printf("%lu\n", GetClipboardSequenceNumber());
        return 0;
    }

    HWND main = MainWindow();
    if (!main) return Fail("no main window");

    if (command == "rows") {
        HWND list = Grid(main);
        RemoteBuffer buffer(list, sizeof(LVITEMW) + 4096 * sizeof(wchar_t));
        const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int item = 0; item < count; ++item) {
            std::string line;
            for (int col = 0; col < 5; ++col) {
                if (col) line += '\t';
                line += Utf8(ItemText(list, buffer, item, col));
            }
            std::printf("%s\n", line.c_str());
        }
        return 0;
    }
    if (command == "texts") {
        // Standard controls answer WM_GETTEXT across processes.
        auto text = [](HWND control) {
            std::wstring buffer(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0) + 1, L'\0');
            buffer.resize(SendMessageW(control, WM_GETTEXT, buffer.size(),
                                       reinterpret_cast<LPARAM>(buffer.data())));
            return Utf8(buffer);
        };
        HWND label = nullptr;
        while ((label = FindWindowExW(main, label, L"Static", nullptr))) {
            std::printf("%s\n", text(label).c_str());
        }
        // The edits in creation order: find, replacement, then the trial box's text and result.
        if (HWND result = Edit(main, 3)) std::printf("%s\n", text(result).c_str());
        return 0;
    }
    if (command == "buttons") {
        HWND bar = ToolBar(main);
        const char* gap = "";
        for (pomvane::Command button : pomvane::CommandsOf(pomvane::kToolBarLayout)) {
            const int id = pomvane::kFirstToolBarCommandId + static_cast<int>(button);
            std::printf("%s%d", gap, SendMessageW(bar, TB_ISBUTTONENABLED, id, 0) ? 1 : 0);
            gap = " ";
        }
        std::printf("\n");
        return 0;
    }
    if (command == "set-text") {
        HWND edit = Edit(main, arg(1) == "rep" ? 1 : arg(1) == "trial" ? 2 : 0);
        const std::wstring text = Wide(arg(2).c_str());
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return 0;
    }
    if (command == "radio") {
        SendMessageW(Radio(main, std::stoi(arg(1))), BM_CLICK, 0, 0);
        return 0;
    }
    if (command == "press") {
        const int id = ButtonId(arg(1));
        if (!SendMessageW(ToolBar(main), TB_ISBUTTONENABLED, id, 0)) {
            std::fprintf(stderr, "driver: %s is disabled\n", arg(1).c_str());
            return 2;
        }
        // What a click on an enabled toolbar button sends its owner.
        SendMessageW(main, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(ToolBar(main)));
        return 0;
    }
    if (command == "click" || command == "dblclick") {
        HWND list = Grid(main);
        const int row = std::stoi(arg(1));
        WPARAM keys = arg(2) == "shift" ? MK_SHIFT : 0;
        if (command == "dblclick" && row == 0) {
            HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
            SendMessageW(header, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 5));
            return 0;
        }
        const POINT at = RowPoint(list, row);
        const LPARAM where = MAKELPARAM(at.x, at.y);
        SendMessageW(list, WM_LBUTTONDOWN, keys | MK_LBUTTON, where);
        SendMessageW(list, WM_LBUTTONUP, keys, where);
        if (command == "dblclick") {
            SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
            SendMessageW(list, WM_LBUTTONUP, 0, where);
        }
        return 0;
    }
    if (command == "chord") {
        // Real input, through the system's queue, so the program sees the modifiers held: a
        // posted message cannot set its keyboard state.
        std::vector<WORD> keys;
        for (const char* mod : {"ctrl", "shift", "alt"}) {
            if (arg(1).find(mod) != std::string::npos) {
                keys.push_back(std::string(mod) == "ctrl"    ? VK_CONTROL
                               : std::string(mod) == "shift" ? VK_SHIFT
                                                             : VK_MENU);
            }
        }
        const std::string& name = arg(2);
        const UINT key =
            name.size() == 1 ? static_cast<UINT>(std::toupper(name[0])) : VirtualKey(name);
        if (!key) return Fail("unknown key");
        keys.push_back(static_cast<WORD>(key));
        std::vector<INPUT> inputs;
        for (WORD vk : keys) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = vk;
            if (vk >= VK_LEFT && vk <= VK_DOWN) input.ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
            inputs.push_back(input);
        }
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = *it;
            input.ki.dwFlags =
                KEYEVENTF_KEYUP | (*it >= VK_LEFT && *it <= VK_DOWN ? KEYEVENTF_EXTENDEDKEY : 0);
            inputs.push_back(input);
        }
        SetForegroundWindow(main);
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        WaitUntilHandled(main);
        return 0;
    }
    if (command == "drag") {
        // Press on one row, move with the button held to another (its lower half with "lower"),
        // release there.
        HWND list = Grid(main);
        const POINT from = RowPoint(list, std::stoi(arg(1)));
        POINT to = RowPoint(list, std::stoi(arg(2)));
        if (arg(3) == "lower") to.y += 4;
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x, from.y + 1));
        SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        return 0;
    }
    if (command == "key") {
        const std::string& name = arg(1);
        const WPARAM key = name == "up"     ? VK_UP
                           : name == "down" ? VK_DOWN
                           : name == "home" ? VK_HOME
                                            : VK_END;
        HWND list = Grid(main);
        // Shift is read from the keyboard state of the program's thread, which a message from
        // here cannot set, so shifted keys are not offered.
        SendMessageW(list, WM_KEYDOWN, key, 0);
        return 0;
    }
    if (command == "focus") {
        HWND focus = FocusOf(main);
        const char* name = "other";
        wchar_t cls[64] = {};
        if (focus) GetClassNameW(focus, cls, 64);
        if (!focus) {
            name = "none";
        } else if (focus == Edit(main, 0)) {
            name = "clip";
        } else if (focus == Edit(main, 1)) {
            name = "rep";
        } else if (focus == Grid(main)) {
            name = "grid";
        } else if (focus == ToolBar(main)) {
            name = "toolbar";
        } else if (_wcsicmp(cls, L"Button") == 0 && GetParent(focus) == main &&
                   (GetWindowLongW(focus, GWL_STYLE) & 0xF) == BS_AUTORADIOBUTTON) {
            name = "radio";
        }
        std::printf("%s\n", name);
        return 0;
    }
    if (command == "press-keys") {
        for (size_t i = 1; i < args.size(); ++i) {
            const UINT key = VirtualKey(args[i]);
            if (!key) return Fail("unknown key");
            HWND focus = FocusOf(main);
            PostKey(focus ? focus : main, key);
            // The next key goes where this one left the focus.
            WaitUntilHandled(main);
        }
        return 0;
    }
    if (command == "type") {
        HWND focus = FocusOf(main);
        if (!focus) return Fail("nothing has the focus");
        for (wchar_t unit : Wide(arg(1).c_str())) PostMessageW(focus, WM_CHAR, unit, 1);
        WaitUntilHandled(main);
        return 0;
    }
    if (command == "rclick") {
        HWND list = Grid(main);
        const POINT at = RowPoint(list, std::stoi(arg(1)));
        // Posted: the list view's own handling of the right button waits in a loop of its own.
        PostMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        PostMessageW(list, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        Sleep(500);
        return 0;
    }
    if (command == "divider-dblclick") {
        HWND list = Grid(main);
        HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        RemoteBuffer buffer(header, sizeof(RECT));
        SendMessageW(header, HDM_GETITEMRECT, std::stoi(arg(1)),
                     reinterpret_cast<LPARAM>(buffer.Address()));
        RECT rect;
        buffer.Read(&rect, sizeof(rect));
        const LPARAM at = MAKELPARAM(rect.right, (rect.top + rect.bottom) / 2);
        SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(header, WM_LBUTTONUP, 0, at);
        SendMessageW(header, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageW(header, WM_LBUTTONUP, 0, at);
        return 0;
    }
    if (command == "widths") {
        HWND list = Grid(main);
        for (int col = 0; col < 5; ++col) {
            std::printf("%s%d", col ? " " : "",
                        static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, col, 0)));
        }
        std::printf("\n");
        return 0;
    }
    if (command == "headers") {
        HWND list = Grid(main);
        constexpr int kChars = 256;
        for (int col = 1; col < 5; ++col) {
            RemoteBuffer buffer(list, sizeof(LVCOLUMNW) + kChars * sizeof(wchar_t));
            LVCOLUMNW column = {};
            column.mask = LVCF_TEXT;
            column.cchTextMax = kChars;
            column.pszText = reinterpret_cast<wchar_t*>(static_cast<char*>(buffer.Address()) +
                                                        sizeof(LVCOLUMNW));
            buffer.Write(&column, sizeof(column));
            SendMessageW(list, LVM_GETCOLUMNW, col, reinterpret_cast<LPARAM>(buffer.Address()));
            wchar_t text[kChars] = {};
            buffer.Read(text, sizeof(text), sizeof(LVCOLUMNW));
            std::printf("%s%s", col > 1 ? "\t" : "", Utf8(text).c_str());
        }
        std::printf("\n");
        return 0;
    }
    if (command == "row-points") {
        HWND list = Grid(main);
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        std::printf("highlight %02x%02x%02x\n", GetRValue(highlight), GetGValue(highlight),
                    GetBValue(highlight));
        const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 1; row <= count; ++row) {
            RemoteBuffer buffer(list, sizeof(RECT));
            RECT rect = {LVIR_BOUNDS, 1, 0, 0};  // column 1, right of its short text
            buffer.Write(&rect, sizeof(rect));
            SendMessageW(list, LVM_GETSUBITEMRECT, row - 1,
                         reinterpret_cast<LPARAM>(buffer.Address()));
            buffer.Read(&rect, sizeof(rect));
            POINT at = {rect.right - 8, (rect.top + rect.bottom) / 2};
            ClientToScreen(list, &at);
            const bool own =
                (SendMessageW(list, LVM_GETITEMSTATE, row - 1, LVIS_SELECTED) & LVIS_SELECTED) != 0;
            std::printf("%d %ld %ld %d\n", row, at.x, at.y, own ? 1 : 0);
        }
        return 0;
    }
    if (command == "minimize") {
        PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return 0;
    }
    if (command == "close") {
        PostMessageW(main, WM_CLOSE, 0, 0);
        return 0;
    }
    if (command == "endsession") {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 20000,
                            &answer);
        std::printf("%d\n", answer ? 1 : 0);
        if (answer) {
            SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 20000,
                                nullptr);
        }
        return 0;
    }
    if (command == "bounds") {
        RECT rect;
        GetWindowRect(main, &rect);
        std::printf("%ld %ld %ld %ld %d\n", rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, IsZoomed(main) ? 1 : 0);
        return 0;
    }
    return Fail("unknown command");
}
