#include "rules/qt/clipboard_qt.h"

#include <QGuiApplication>

#include "base/qt/qt_text.h"

namespace pomvane {

bool IsPasswordManagerSecret(const QMimeData* clip) {
    return clip != nullptr && clip->data(kPasswordManagerHintType) == kPasswordManagerSecret;
}

ClipboardQt::ClipboardQt() : clipboard_(QGuiApplication::clipboard()) {
    counting_ = QObject::connect(clipboard_, &QClipboard::dataChanged, [this] { ++changes_; });
}

ClipboardQt::~ClipboardQt() { QObject::disconnect(counting_); }

void ClipboardQt::Close() {
    // Emptied with nothing put after it: the clipboard is left empty, as asked.
    if (emptied_) clipboard_->clear();
    emptied_ = false;
}

bool ClipboardQt::HasText() {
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
}

bool ClipboardQt::IsPrivate() { return IsPasswordManagerSecret(clipboard_->mimeData()); }

}  // namespace pomvane
