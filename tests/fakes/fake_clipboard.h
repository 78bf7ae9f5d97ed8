#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/sleep_port.h"
#include "rules/clipboard_port.h"

namespace pomvane::fakes {

// An in-memory clipboard that can refuse its first opens and records every placed text.
class FakeClipboard : public ClipboardPort {
public:
    std::optional<std::u16string> text;  // nullopt: no text (say, only a picture)
    bool isPrivate = false;              // the clip carries a "leave me alone" format
    bool ownerSilent = false;            // the text's owner does not hand it over
    std::uint32_t changeCount = 1;       // bumped by every change, as the system's number is
    // Runs at the start of every open, before it succeeds or fails: another program's copy
    // between our read and our write goes here.
    std::function<void(FakeClipboard&)> onOpen;
    // Runs when a close follows a change, as the system notifies its listeners.
    std::function<void()> onChange;
    int refuseOpens = 0;          // the next this-many opens fail
    std::deque<bool> openScript;  // when not empty, decides the next opens in order
    bool throwOnPut = false;
    int opens = 0;
    int closes = 0;
    bool isOpen = false;
    std::vector<std::u16string> writes;

    // Another program's copy: new text, its own formats, a new change count.
    void Copy(std::u16string t, bool privateClip = false) {
        text = std::move(t);
        isPrivate = privateClip;
        ++changeCount;
    }

    bool Open() override {
        ++opens;
        if (onOpen) onOpen(*this);
        countAtOpen_ = changeCount;
        if (!openScript.empty()) {
            const bool ok = openScript.front();
            openScript.pop_front();
            isOpen = ok;
            return ok;
        }
        if (refuseOpens > 0) {
            --refuseOpens;
            return false;
        }
        isOpen = true;
        return true;
    }
    void Close() override {
        ++closes;
        const bool changed = isOpen && changeCount != countAtOpen_;
        isOpen = false;
        if (!changed) return;
        // Some systems add the formats they derive from ours at the close, a change of its own.
        ++changeCount;
        if (onChange) onChange();
    }
    bool HasText() override { return text.has_value() && !ownerSilent; }
    bool HoldsNoText() override { return !ownerSilent; }
    std::u16string ReadText() override { return text.value_or(u""); }
    void Empty() override {
        text.reset();
        isPrivate = false;
        ++changeCount;
    }
    void PutText(const std::u16string& t) override {
        if (throwOnPut) throw std::runtime_error("clipboard refused the data");
        text = t;
        ++changeCount;
        writes.push_back(t);
    }
    bool IsPrivate() override { return isPrivate; }
    std::uint32_t ChangeCount() override { return changeCount; }

private:
    std::uint32_t countAtOpen_ = 0;
};

class FakeSleeper : public SleepPort {
public:
    std::vector<int> pauses;
    void Sleep(int milliseconds) override { pauses.push_back(milliseconds); }
};

}  // namespace pomvane::fakes
