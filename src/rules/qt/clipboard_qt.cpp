#include "rules/qt/clipboard_qt.h"

#include <QGuiApplication>

#include "base/qt/qt_text.h"

namespace pomvane {

bool IsPasswordManagerSecret(const QMimeData* clip) {
    return clip != nullptr && clip->data(kPasswordManagerHintType) == kPasswordManagerSecret;
}

ClipboardQt::ClipboardQt()
    : clipboard_(QGuiApplication::clipboard()), watch_(XSelectionWatch::ForApplicationDisplay()) {
    if (!watch_) {
        counting_ = QObject::connect(clipboard_, &QClipboard::dataChanged, [this] { ++changes_; });
    }
}

ClipboardQt::~ClipboardQt() { QObject::disconnect(counting_); }

bool ClipboardQt::Open() {
    if (watch_) held_ = watch_->Changes();
    open_ = true;
    return true;
}

void ClipboardQt::Close() {
    // Emptied with nothing put after it: the clipboard is left empty, as asked.
    if (emptied_) clipboard_->clear();
    emptied_ = false;
    open_ = false;
}

std::uint32_t ClipboardQt::ChangeCount() {
    if (!watch_) return changes_;
    return open_ ? held_ : watch_->Changes();
}

bool ClipboardQt::HasText() {
    // Qt's read waits for the owner with the event loop stopped: an owner that does not answer
    // is not asked, and its clip is read on a later tick, once it answers. A clip of our own is
    // read without asking anyone.
    ownerSilent_ = watch_ && !clipboard_->ownsClipboard() && !watch_->OwnerAnswers();
    if (ownerSilent_) return false;
    const QMimeData* clip = clipboard_->mimeData();
    return clip != nullptr && clip->hasText();
}

std::u16string ClipboardQt::ReadText() {
    const QMimeData* clip = clipboard_->mimeData();
    if (clip == nullptr) return {};
    std::u16string text = FromQString(clip->text());
    // The Windows clipboard ends its text at the first NUL; a text from the X side may hold one.
    const auto nul = text.find(u'\0');
    if (nul != std::u16string::npos) text.resize(nul);
    return text;
}

void ClipboardQt::PutText(const std::u16string& text) {
    // Text alone: the new owner offers no other format.
    auto* clip = new QMimeData;
    clip->setText(ToQString(text));
    clipboard_->setMimeData(clip);  // the clipboard owns it now
    emptied_ = false;
    // Qt has made its window the owner before it returns (it asks the server back), so the count
    // now holds our change; while open, it stands there.
    if (watch_ && open_) held_ = watch_->Changes();
}

bool ClipboardQt::IsPrivate() { return IsPasswordManagerSecret(clipboard_->mimeData()); }

}  // namespace pomvane
