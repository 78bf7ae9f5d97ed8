#include "rules/rule_trial.h"

#include <utility>

#include "rules/rewrite_engine.h"

namespace pomvane {

namespace {

// A clipboard that holds one text and belongs to the trial alone.
class SampleClipboard : public ClipboardPort {
public:
    explicit SampleClipboard(std::u16string text) : text_(std::move(text)) {}
    bool Open() override { return true; }
    void Close() override {}
    bool HasText() override { return true; }
    std::u16string ReadText() override { return text_; }
    void Empty() override { text_.clear(); }
    void PutText(const std::u16string& text) override { text_ = text; }
    bool IsPrivate() override { return false; }
    std::uint32_t ChangeCount() override { return 0; }  // nobody else copies here

    const std::u16string& Text() const { return text_; }

private:
    std::u16string text_;
};

class NoSleep : public SleepPort {
public:
    void Sleep(int) override {}
};

}  // namespace

Trial TryRules(std::shared_ptr<const PreparedRules> rules, const std::u16string& text) {
    SampleClipboard clipboard(text);
    NoSleep sleeper;
    RewriteEngine engine([&rules] { return rules; }, clipboard, sleeper, [] { return false; });
    Trial trial;
    engine.SetOnFired([&trial](std::size_t rule, std::size_t count) {
        trial.fired.push_back({rule, count});
    });
    engine.SetOnGaveUp([&trial](std::size_t rule) { trial.gaveUp.push_back(rule); });
    // The engine passes over a text only when it differs from the last one it saw, which starts
    // empty; a text tried is always new to it, the empty one too.
    engine.lastText = text + u'.';
    engine.Tick();
    trial.result = clipboard.Text();
    return trial;
}

Trial TryRules(std::span<const Rule> rules, const std::u16string& text) {
    return TryRules(std::make_shared<const PreparedRules>(rules), text);
}

}  // namespace pomvane
