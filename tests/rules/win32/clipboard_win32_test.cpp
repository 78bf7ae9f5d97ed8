// The clipboard routines against the real Windows clipboard (under Wine in CI): retries when
// another thread holds it, what a write leaves behind, and how text is read.
#include "rules/win32/clipboard_win32.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

#include "rules/clipboard_access.h"

namespace pomvane {
namespace {

class RealSleeper : public SleepPort {
public:
    void Sleep(int milliseconds) override { ::Sleep(milliseconds); }
};

// Counts the attempts the routines make on the real clipboard.
class CountingClipboard : public ClipboardWin32 {
public:
    using ClipboardWin32::ClipboardWin32;
    int opens = 0;
    bool Open() override {
        ++opens;
        return ClipboardWin32::Open();
    }
};

class HiddenWindow {
public:
    HiddenWindow() {
        hwnd_ = CreateWindowExW(0, L"STATIC", L"clipboard test", 0, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    }
    ~HiddenWindow() { DestroyWindow(hwnd_); }
    HWND Get() const { return hwnd_; }

private:
    HWND hwnd_;
};

// Another "program" holding the clipboard open from a second thread for a while.
class ClipboardHolder {
public:
    explicit ClipboardHolder(int milliseconds) {
        thread_ = std::thread([this, milliseconds] {
            HiddenWindow window;
            if (OpenClipboard(window.Get())) {
                opened_ = true;
                opened_.notify_all();
                ::Sleep(milliseconds);
                CloseClipboard();
            } else {
                opened_ = true;
                failed_ = true;
                opened_.notify_all();
            }
        });
        opened_.wait(false);
    }
    ~ClipboardHolder() { thread_.join(); }
    bool Failed() const { return failed_; }

private:
    std::atomic<bool> opened_{false};
    std::atomic<bool> failed_{false};
    std::thread thread_;
};

// Another program that owns the clipboard with a text it promises to render when asked, and then
// answers no message until the test lets it go: the owner of a late-rendered clip that hangs.
class HungOwner {
public:
    HungOwner() {
        thread_ = std::thread([this] {
            HiddenWindow window;
            if (OpenClipboard(window.Get())) {
                EmptyClipboard();
                SetClipboardData(CF_UNICODETEXT, nullptr);
                CloseClipboard();
            }
            owning_ = true;
            owning_.notify_all();
            released_.wait(false);
        });
        owning_.wait(false);
    }
    ~HungOwner() {
        released_ = true;
        released_.notify_all();
        thread_.join();
    }

private:
    std::atomic<bool> owning_{false};
    std::atomic<bool> released_{false};
    std::thread thread_;
};

class RealClipboard : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(window.Get(), nullptr); }

    std::u16string Read() {
        std::u16string text = u"<none>";
        GetClipText(clipboard, sleeper, text);
        return text;
    }
    bool Has(UINT format) {
        if (!OpenClipboard(window.Get())) return false;
        const bool has = IsClipboardFormatAvailable(format);
        CloseClipboard();
        return has;
    }
    void PutRaw(UINT format, const void* data, size_t bytes, bool empty = true) {
        ASSERT_TRUE(OpenClipboard(window.Get()));
        if (empty) EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
        memcpy(GlobalLock(block), data, bytes);
        GlobalUnlock(block);
        SetClipboardData(format, block);
        CloseClipboard();
    }

    HiddenWindow window;
    CountingClipboard clipboard{window.Get()};
    RealSleeper sleeper;
};

TEST_F(RealClipboard, ReadAndWriteSucceedOnTheFourthAttemptWhenHeldFor250ms) {
    ASSERT_TRUE(SetClipText(clipboard, sleeper, u"before"));
    {
        ClipboardHolder holder(250);
        ASSERT_FALSE(holder.Failed());
        clipboard.opens = 0;
        std::u16string text;
        EXPECT_TRUE(GetClipText(clipboard, sleeper, text));
        EXPECT_EQ(text, u"before");
        EXPECT_EQ(clipboard.opens, 4);
    }
    {
        ClipboardHolder holder(250);
        clipboard.opens = 0;
        EXPECT_TRUE(SetClipText(clipboard, sleeper, u"after"));
        EXPECT_EQ(clipboard.opens, 4);
    }
    EXPECT_EQ(Read(), u"after");
}

TEST_F(RealClipboard, AnOwnerThatDoesNotAnswerIsNotAskedForItsText) {
    HungOwner owner;
    // Asking it would wait as long as it hangs: the read gives up at once, and a later one asks
    // again. Nothing is read, and the clipboard is left closed for everyone.
    std::u16string text = u"kept";
    EXPECT_FALSE(GetClipText(clipboard, sleeper, text));
    EXPECT_EQ(text, u"kept");
    EXPECT_EQ(clipboard.opens, 1);
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
}

TEST_F(RealClipboard, BothGiveUpAfterFiveAttemptsWhenHeldThroughout) {
    ASSERT_TRUE(SetClipText(clipboard, sleeper, u"kept"));
    {
        ClipboardHolder holder(1500);
        clipboard.opens = 0;
        std::u16string text = u"untouched";
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(GetClipText(clipboard, sleeper, text));
        EXPECT_EQ(text, u"untouched");
        EXPECT_EQ(clipboard.opens, 5);
        clipboard.opens = 0;
        EXPECT_FALSE(SetClipText(clipboard, sleeper, u"lost"));
        EXPECT_EQ(clipboard.opens, 5);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // Reported, not asserted: the pauses are the whole cost of giving up.
        RecordProperty(
            "give_up_ms",
            static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 2));
    }
    EXPECT_EQ(Read(), u"kept");
}

TEST_F(RealClipboard, APictureAloneGivesOneAttemptAndNoText) {
    ASSERT_TRUE(OpenClipboard(window.Get()));
    EmptyClipboard();
    HDC screen = GetDC(nullptr);
    SetClipboardData(CF_BITMAP, CreateCompatibleBitmap(screen, 4, 4));
    ReleaseDC(nullptr, screen);
    CloseClipboard();

    clipboard.opens = 0;
    std::u16string text = u"untouched";
    EXPECT_FALSE(GetClipText(clipboard, sleeper, text));
    EXPECT_EQ(clipboard.opens, 1);
    EXPECT_EQ(text, u"untouched");
}

TEST_F(RealClipboard, ReadStopsAtAnEmbeddedNul) {
    const wchar_t data[] = L"ab\0cd";
    PutRaw(CF_UNICODETEXT, data, sizeof(data));
    EXPECT_EQ(Read(), u"ab");
}

TEST_F(RealClipboard, WritingAbcPlacesEightBytesOfUnicodeText) {
    ASSERT_TRUE(SetClipText(clipboard, sleeper, u"abc"));
    ASSERT_TRUE(OpenClipboard(window.Get()));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(GlobalSize(data), 8u);
    EXPECT_EQ(memcmp(GlobalLock(data), L"abc", 8), 0);
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_TRUE(Has(CF_TEXT));  // derived by the system for readers of plain text
}

TEST_F(RealClipboard, AWriteLeavesNoRicherFormatBehind) {
    const UINT html = RegisterClipboardFormatW(L"HTML Format");
    const UINT rtf = RegisterClipboardFormatW(L"Rich Text Format");
    const char markup[] = "<b>abc</b>";
    const wchar_t text[] = L"abc";
    PutRaw(html, markup, sizeof(markup));
    PutRaw(rtf, markup, sizeof(markup), false);
    PutRaw(CF_UNICODETEXT, text, sizeof(text), false);
    ASSERT_TRUE(Has(html));

    ASSERT_TRUE(SetClipText(clipboard, sleeper, u"rewritten"));
    EXPECT_FALSE(Has(html));
    EXPECT_FALSE(Has(rtf));
    EXPECT_EQ(Read(), u"rewritten");
}

struct PrivacyCase {
    const char* name;
    const wchar_t* format;  // registered format placed beside the text; none when null
    std::optional<DWORD> value;
    bool isPrivate;
};

void PrintTo(const PrivacyCase& c, std::ostream* os) { *os << c.name; }

class ClipPrivacy : public RealClipboard, public ::testing::WithParamInterface<PrivacyCase> {};

TEST_P(ClipPrivacy, MarkedClipsArePrivate) {
    const PrivacyCase& c = GetParam();
    const wchar_t text[] = L"secret";
    PutRaw(CF_UNICODETEXT, text, sizeof(text));
    if (c.format) {
        const UINT format = RegisterClipboardFormatW(c.format);
        const DWORD value = c.value.value_or(1);
        // A mark that means it by being there may come with any data, here a single byte.
        PutRaw(format, &value, c.value ? sizeof value : 1, false);
    }
    ASSERT_TRUE(clipboard.Open());
    EXPECT_EQ(clipboard.IsPrivate(), c.isPrivate);
    clipboard.Close();
    EXPECT_EQ(Read(), u"secret");
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ClipPrivacy,
    ::testing::Values(PrivacyCase{"plain_text", nullptr, std::nullopt, false},
                      PrivacyCase{"exclude_from_monitor",
                                  L"ExcludeClipboardContentFromMonitorProcessing", std::nullopt,
                                  true},
                      PrivacyCase{"viewer_ignore", L"Clipboard Viewer Ignore", std::nullopt, true},
                      PrivacyCase{"no_history", L"CanIncludeInClipboardHistory", 0, true},
                      PrivacyCase{"history_allowed", L"CanIncludeInClipboardHistory", 1, false},
                      PrivacyCase{"no_cloud", L"CanUploadToCloudClipboard", 0, true},
                      PrivacyCase{"cloud_allowed", L"CanUploadToCloudClipboard", 1, false},
                      PrivacyCase{"unrelated_format", L"HTML Format", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealClipboard, AGuardedWriteGivesWayToACopyMadeAfterTheRead) {
    ASSERT_TRUE(SetClipText(clipboard, sleeper, u"read"));
    std::u16string text;
    ClipState state;
    ASSERT_TRUE(GetClipText(clipboard, sleeper, text, state));
    std::uint32_t count = state.changeCount;

    // Our own writes move the count along, so a pass can write again and again.
    EXPECT_EQ(SetClipTextIfUnchanged(clipboard, sleeper, u"first", count), GuardedWrite::kPlaced);
    EXPECT_EQ(SetClipTextIfUnchanged(clipboard, sleeper, u"second", count), GuardedWrite::kPlaced);

    // Another window's copy, from another thread as another program would.
    std::thread([] {
        HiddenWindow other;
        const wchar_t copy[] = L"newer";
        ASSERT_TRUE(OpenClipboard(other.Get()));
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(copy));
        memcpy(GlobalLock(block), copy, sizeof(copy));
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
    }).join();
    EXPECT_EQ(SetClipTextIfUnchanged(clipboard, sleeper, u"late", count), GuardedWrite::kChanged);
    EXPECT_EQ(Read(), u"newer");
}

TEST_F(RealClipboard, JapaneseTextRoundTrips) {
    ASSERT_TRUE(SetClipText(clipboard, sleeper, u"置換後の文字列 𠮷"));
    EXPECT_EQ(Read(), u"置換後の文字列 𠮷");
}

}  // namespace
}  // namespace pomvane
