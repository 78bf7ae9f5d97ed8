#pragma once

#include <array>
#include <string>

namespace pomvane {

// The main window's own texts, shared by both front ends so that they cannot drift. The grid's
// header texts live with its columns, and the condition and status texts with the rules, which
// the rule file also holds.
inline const std::u16string kAddCaption = u"追加";
inline const std::u16string kEditCaption = u"修正";
inline const std::u16string kDeleteCaption = u"削除";
inline const std::u16string kClearCaption = u"クリア";

inline const std::u16string kGridHint = u"ダブルクリックで有効/無効を切り替え";

// The box that tries a text on the rules: its label, and what it says of the rules that fired.
inline const std::u16string kTrialLabel = u"試す";
inline const std::u16string kTrialFired = u"適用: ";
inline const std::u16string kTrialNoneFired = u"適用なし";

// The notification-area icon's menu.
inline const std::u16string kStopCaption = u"停止";
inline const std::u16string kTakeBackCaption = u"元に戻す";
inline const std::u16string kQuitCaption = u"終了";

// The icon's tooltip while rewriting is paused; it has none otherwise.
inline const std::u16string kPausedTip = u"停止中";

}  // namespace pomvane
