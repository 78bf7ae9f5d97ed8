#pragma once

#include <deque>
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
    int refuseOpens = 0;                 // the next this-many opens fail
    std::deque<bool> openScript;         // when not empty, decides the next opens in order
    bool throwOnPut = false;
    int opens = 0;
    int closes = 0;
    bool isOpen = false;
    std::vector<std::u16string> writes;

    bool Open() override {
        ++opens;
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
        isOpen = false;
    }
    bool HasText() override { return text.has_value(); }
    std::u16string ReadText() override { return text.value_or(u""); }
    void Empty() override { text.reset(); }
    void PutText(const std::u16string& t) override {
        if (throwOnPut) throw std::runtime_error("clipboard refused the data");
        text = t;
        writes.push_back(t);
    }
};

class FakeSleeper : public SleepPort {
public:
    std::vector<int> pauses;
    void Sleep(int milliseconds) override { pauses.push_back(milliseconds); }
};

}  // namespace pomvane::fakes
