#include "rules/rewrite_engine.h"

#include <utility>

#include "rules/clipboard_access.h"
#include "rules/pass_tools.h"

namespace pomvane {

RewriteEngine::RewriteEngine(RuleSource rules, ClipboardPort& clipboard, SleepPort& sleeper,
                             StoppedInput stopped)
    : rules_(std::move(rules)),
      clipboard_(clipboard),
      sleeper_(sleeper),
      stopped_(std::move(stopped)) {}

RewriteEngine::~RewriteEngine() = default;

void RewriteEngine::Tick() {
    // Nothing has changed since the text was last read or written: it is still lastText, or a
    // text already taken as seen. Asking the count costs next to nothing, unlike a read, which
    // on some systems has the clip's owner hand it over again.
    if (lookedAt_ && !takeNext_ && clipboard_.ChangeCount() == *lookedAt_) return;
    std::u16string text;
    ClipState state;
    if (!GetClipText(clipboard_, sleeper_, text, state)) {
        // A clip with no text (a picture, say) is seen as well; one whose owner has not answered
        // is looked at again.
        if (state.holdsNoText) lookedAt_ = state.changeCount;
        return;
    }
    lookedAt_ = state.changeCount;
    // Any newer copy, even of the same text, leaves no rewrite to take back; so a private clip is
    // never kept either, nor anything from before it.
    if (replaced_ && state.changeCount != replaced_->resultCount) replaced_.reset();
    if (text == lastText && !takeNext_) return;
    // Recorded before the pass, also while stopped: text that arrives during a pause counts as
    // seen and is not rewritten when the pause ends.
    lastText = std::move(text);
    changeCount_ = state.changeCount;
    takeNext_ = false;
    // A private clip stays exactly as its owner placed it, formats and all: rewriting it would put
    // a copy on the clipboard that its owner can no longer clear.
    if (state.isPrivate) return;
    ReplaceClip();
}

bool RewriteEngine::CanTakeBack() const {
    return replaced_ && clipboard_.ChangeCount() == replaced_->resultCount;
}

void RewriteEngine::TakeBack() {
    if (!replaced_) return;
    std::uint32_t count = replaced_->resultCount;
    switch (SetClipTextIfUnchanged(clipboard_, sleeper_, replaced_->original, count)) {
        case GuardedWrite::kPlaced:
            // Seen, as if we had read it: the next tick finds its own text and leaves it.
            lastText = std::move(replaced_->original);
            changeCount_ = count;
            lookedAt_ = count;
            takeNext_ = false;
            replaced_.reset();
            break;
        case GuardedWrite::kChanged: replaced_.reset(); break;
        case GuardedWrite::kNotOpened: break;
    }
}

bool RewriteEngine::Write(const std::u16string& text) {
    // A late result must not land on a copy the user made after our read: that copy would be lost.
    switch (SetClipTextIfUnchanged(clipboard_, sleeper_, text, changeCount_)) {
        case GuardedWrite::kPlaced: lookedAt_ = changeCount_; return true;
        case GuardedWrite::kChanged: takeNext_ = true; return false;
        case GuardedWrite::kNotOpened:
            // The clipboard still holds what was read, which lastText no longer is: the next
            // tick must read it.
            lookedAt_.reset();
            return true;
    }
    return true;
}

namespace {

// A pass keeps its working text in lastText itself, so a firing rule copies the text only onto the
// clipboard. lastText must still end up as the last text the pass wrote, whichever way the pass
// ends; this records what that is when it is not the working text as it stands.
class PassRecord {
public:
    // A head, middle or pattern rule edits the working text; its write is next. Recorded before
    // anything else can fail, so the edit is never left unwritten in lastText.
    void Edit(std::u16string& working, const RuleMatch& match) {
        edited_ = true;
        if (match.newText) {
            // The whole text changes hands: the old one is kept to take the edit back.
            at_ = 0;
            inserted_ = match.newText->size();
            removed_.swap(working);
            working.swap(*match.newText);
        } else {
            at_ = match.at;
            inserted_ = match.replacement.size();
            removed_.assign(working, match.at, match.length);
            working.replace(match.at, match.length, match.replacement);
        }
    }
    // The working text went out. A write that could not open the clipboard counts too: lastText
    // takes the result then, so that the next tick sees the clipboard's old text as new and runs
    // a full pass over it.
    void WroteWorkingText() {
        edited_ = false;
        whole_ = nullptr;
    }
    // A whole-text rule's replacement went out; the working text stays as it was for the rules
    // below. `repl` is the pass's own copy of the rule, which nothing changes while it runs.
    void WroteWholeText(const std::u16string& repl) { whole_ = &repl; }

    // Leaves lastText holding the last text written, or the text read when nothing was.
    void Settle(std::u16string& mclip) const {
        if (whole_) {
            mclip = *whole_;
        } else if (edited_) {
            // The edit's write gave way to a newer clip or failed outright: take the edit back.
            mclip.replace(at_, inserted_, removed_);
        }
    }

private:
    bool edited_ = false;
    std::size_t at_ = 0;
    std::size_t inserted_ = 0;
    std::u16string removed_;
    const std::u16string* whole_ = nullptr;
};

}  // namespace

void RewriteEngine::ReplaceClip() {
    if (stopped_ && stopped_()) return;
    // Taken once: the rules a pass began with stay as they were until it ends.
    const std::shared_ptr<const PreparedRules> prepared = rules_();
    if (!prepared || !prepared->AnyCanFire()) return;
    // The pass's own, gone with it: an idle program keeps nothing of its last clip but the text.
    PassTools tools;

    std::u16string& working = lastText;
    tools.finder.Reset(working);
    PassRecord record;
    // Every placed write moves the count; with it moved, the text read is what the clipboard's
    // content replaced, whichever way the pass ends. Copied only once a rule fires.
    std::optional<std::u16string> original;
    const auto keepBeforeWrite = [&] {
        if (!original) original = working;
    };
    const std::uint32_t countAtRead = changeCount_;
    const auto keepOriginal = [&] {
        if (original && changeCount_ != countAtRead) {
            replaced_ = Replaced{std::move(*original), changeCount_};
        }
    };
    try {
        for (std::size_t index = 0; index < prepared->Count(); ++index) {
            const PreparedRule& rule = (*prepared)[index];
            if (!rule.rule.enabled || !rule.rule.match) continue;

            const MatchKindRow& kind = RowOf(*rule.rule.match);
            const RuleMatch match = kind.find(rule, working, tools);
            if (match.result == RuleMatch::kGaveUp && onGaveUp_) onGaveUp_(index);
            if (match.result != RuleMatch::kFound) continue;
            if (onFired_) onFired_(index, match.count);
            keepBeforeWrite();
            if (kind.effect == MatchEffect::kReplaceClip) {
                // The working text stays as it was: the rules below still see the text from
                // before this replacement.
                if (!Write(rule.rule.replacement)) break;
                record.WroteWholeText(rule.rule.replacement);
                continue;
            }
            record.Edit(working, match);
            if (match.newText) {
                tools.finder.Reset(working);
            } else {
                tools.finder.Replaced(working, match.at, match.length, match.replacement.size());
            }
            if (!Write(working)) break;
            record.WroteWorkingText();
        }
    } catch (...) {
        record.Settle(lastText);
        keepOriginal();
        throw;
    }
    record.Settle(lastText);
    keepOriginal();
}

}  // namespace pomvane
