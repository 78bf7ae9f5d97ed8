#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/sleep_port.h"
#include "rules/clipboard_port.h"
#include "rules/prepared_rules.h"

namespace pomvane {

struct PassTools;

// Watches the clipboard once a tick and rewrites each new text by the enabled rules, in row
// order, writing every firing rule's result at once.
class RewriteEngine {
public:
    // The rules as they stand when a pass begins, in order, prepared once for every pass until
    // they change; and the tray menu's "停止" check mark, which pauses rewriting.
    using RuleSource = std::function<std::shared_ptr<const PreparedRules>()>;
    using StoppedInput = std::function<bool()>;

    RewriteEngine(RuleSource rules, ClipboardPort& clipboard, SleepPort& sleeper,
                  StoppedInput stopped);
    ~RewriteEngine();

    // Told of every rule that fires, by its place in the rules, as it fires, with how many
    // matches it replaced; and of every rule that gave up at its limits.
    void SetOnFired(std::function<void(std::size_t rule, std::size_t count)> onFired) {
        onFired_ = std::move(onFired);
    }
    void SetOnGaveUp(std::function<void(std::size_t rule)> onGaveUp) {
        onGaveUp_ = std::move(onGaveUp);
    }

    // One timer tick: reads the clipboard and runs a pass when the text differs from lastText. A
    // clip marked private is taken as seen and left alone.
    void Tick();

    // Whether the last rewrite can be taken back: its result is still the clipboard's latest
    // content, no newer copy has replaced it.
    bool CanTakeBack() const;
    // Puts the text the last rewrite replaced back on the clipboard, taken as seen so that no rule
    // rewrites it again; after that there is nothing more to take back. Does nothing when a newer
    // copy came first; when the clipboard stays held by another program it can be tried again.
    void TakeBack();
    // The text the last rewrite replaced is let go.
    void ForgetTakeBack() { replaced_.reset(); }

    // The last clipboard text the engine read or wrote; empty at start so that a text already on
    // the clipboard is rewritten on the first tick. While a pass runs it is the pass's working
    // text; the pass leaves it holding the last text written (or read) however it ends.
    std::u16string lastText;

private:
    void ReplaceClip();
    // False when someone else changed the clipboard since our last read or write: nothing was
    // written and the pass must end. A write that could not open the clipboard counts as written.
    bool Write(const std::u16string& text);

    RuleSource rules_;
    ClipboardPort& clipboard_;
    SleepPort& sleeper_;
    StoppedInput stopped_;
    std::function<void(std::size_t, std::size_t)> onFired_;
    std::function<void(std::size_t)> onGaveUp_;
    // The clipboard's change count as of our last read or write.
    std::uint32_t changeCount_ = 0;
    // The change count at which the clipboard's text was last read or written; none before the
    // first read and after a write that could not open the clipboard.
    std::optional<std::uint32_t> lookedAt_;
    // The text the last pass replaced, kept in memory only and only while the clipboard's change
    // count stays at that pass's last write: the pass's own result is then what the clipboard
    // holds.
    struct Replaced {
        std::u16string original;
        std::uint32_t resultCount = 0;
    };
    std::optional<Replaced> replaced_;
    // Set when a pass gave way to a newer clip: the next tick takes that clip even if its text
    // equals lastText, since nobody has rewritten it yet.
    bool takeNext_ = false;
};

}  // namespace pomvane
