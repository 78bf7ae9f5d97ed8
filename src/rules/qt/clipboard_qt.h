#pragma once

#include <QClipboard>
#include <QMimeData>
#include <cstdint>
#include <memory>

#include "rules/clipboard_port.h"
#include "rules/qt/x_selection_watch.h"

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
//
// The change count: on X, the selection's owner changes as the server makes them, counted at the
// moment of asking (XSelectionWatch), so a copy another program makes between our read and our
// write is seen before the write. X has no lock either: what an open holds is the count, which
// stands as the open found it until the close (moved only by our own write), so a copy made
// while a read is under way counts as made after it and the next write gives way to it.
// Without X (a Wayland session, the offscreen platform) the count is the changes Qt has told us
// of, which move only while its event loop runs: a copy made during a pass shows after it.
class ClipboardQt : public ClipboardPort {
public:
    ClipboardQt();
    ~ClipboardQt() override;
    ClipboardQt(const ClipboardQt&) = delete;
    ClipboardQt& operator=(const ClipboardQt&) = delete;

    bool Open() override;
    void Close() override;
    bool HasText() override;
    bool HoldsNoText() override { return !ownerSilent_; }
    std::u16string ReadText() override;
    void Empty() override { emptied_ = true; }
    void PutText(const std::u16string& text) override;

    // Whether the clip now on the clipboard is a password manager's secret.
    bool IsPrivate() override;
    std::uint32_t ChangeCount() override;

    QClipboard& Clipboard() const { return *clipboard_; }

private:
    QClipboard* clipboard_;
    bool emptied_ = false;
    std::uint32_t changes_ = 0;
    QMetaObject::Connection counting_;
    std::unique_ptr<XSelectionWatch> watch_;
    bool open_ = false;
    // The last look found an owner that did not answer.
    bool ownerSilent_ = false;
    // With the watch: the count as the open found it, or as our own write left it.
    std::uint32_t held_ = 0;
};

}  // namespace pomvane
