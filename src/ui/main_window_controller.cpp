/*
 * Builds the main window's controller from its parts and sends commands and keys through the
 * command table. The life cycle gets an end callback that stops the clipboard watcher before the
 * view ends the program. Start watches the clipboard and shows the window only if the life cycle's
 * start did not end the program.
 */
#include "ui/main_window_controller.h"

#include "ui/command_table.h"

namespace pomvane {

// Members are built in declaration order, so editor_ and window_ exist before watcher_ and life_
// take them.
MainWindowController::MainWindowController(Services services, MainWindowView& view,
                                           EditorViewPort& editor)
    : view_(view),
      editor_(view, editor, services.historyBytes),
      watcher_(
          {services.clipboard, services.sleeper, services.tickTimer, services.settleTimer, view,
           view},
          [this] { return editor_.Prepared(); }, services.settleMs),
      window_(view),
      life_({services.userDataDir, services.files, services.ansi}, view, editor_, window_, [this] {
          watcher_.Stop();
          view_.EndProgram();
      }) {}

void MainWindowController::Start() {
    // The load's own notices have drawn the rules, and a window made later draws them as it is
    // made.
    if (!life_.Start()) return;
    watcher_.Start();
    window_.ShowUnlessItCanHide();
}

bool MainWindowController::CanRun(Command command) const { return RowOf(command).canRun(*this); }

void MainWindowController::Run(Command command) {
    const CommandRow& row = RowOf(command);
    if (row.canRun(*this)) row.run(*this);
}

bool MainWindowController::Checked(Command command) const {
    const CommandRow& row = RowOf(command);
    // A row without a checked function is never marked.
    return row.checked && row.checked(*this);
}

bool MainWindowController::OnKey(KeyFocus focus, KeyChord chord, bool repeated) {
    const CommandRow* row = CommandForKey(focus, chord);
    if (!row) return false;
    // A held key whose command may not repeat is still reported as handled, so the focused control
    // does not get it either.
    if (!repeated || row->repeats) Run(row->command);
    return true;
}

}  // namespace pomvane
