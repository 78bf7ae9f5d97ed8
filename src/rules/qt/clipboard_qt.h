#pragma once

#include <QClipboard>
#include <QMimeData>
#include <cstdint>

#include "rules/clipboard_port.h"

namespace pomvane {

// The MIME type a password manager sets on a secret it puts on the clipboard, asking clipboard
// tools to leave it alone, and the value that marks the secret.
inline constexpr char kPasswordManagerHintType[] = "x-kde-passwordManagerHint";
inline constexpr char kPasswordManagerSecret[] = "secret";

// True when the clip carries the password manager's hint that it is a secret.
bool IsPasswordManagerSecret(const QMimeData* clip);

// The desktop's clipboard (not the X selection) through Qt. Qt has no open or close: every read
// is a fresh look, so Open always succeeds; emptying waits for the text that follows it, since
// one setText replaces every format at once and the desktop then sees one change, not two.
class ClipboardQt : public ClipboardPort {
public:
    ClipboardQt();
    ~ClipboardQt() override;
    ClipboardQt(const ClipboardQt&) = delete;
    ClipboardQt& operator=(const ClipboardQt&) = delete;

    bool Open() override { return true; }
    void Close() override;
    bool HasText() override;
    std::u16string ReadText() override;
    void Empty() override { emptied_ = true; }
    void PutText(const std::u16string& text) override;

    // Whether the clip now on the clipboard is a password manager's secret.
    bool IsPrivate() override;
    // Qt has no sequence number: the changes it has told us of stand for it.
    std::uint32_t ChangeCount() override { return changes_; }

    QClipboard& Clipboard() const { return *clipboard_; }

private:
    QClipboard* clipboard_;
    bool emptied_ = false;
    std::uint32_t changes_ = 0;
    QMetaObject::Connection counting_;
};

}  // namespace pomvane
