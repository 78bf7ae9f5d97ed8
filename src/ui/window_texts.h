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

// What the editor says of its pattern while 正規表現 is chosen: it compiles, or where it does
// not, as "正規表現の誤り（位置 3）: missing closing parenthesis".
inline const std::u16string kPatternCompiles = u"正規表現: OK";
inline const std::u16string kPatternFault = u"正規表現の誤り（位置 ";
inline const std::u16string kReplacementFault = u"置換後の文字列の誤り（位置 ";
inline const std::u16string kFaultMessageLead = u"）: ";

// The box that tries a text on the rules: its label, and what it says of the rules that fired.
inline const std::u16string kTrialLabel = u"試す";
inline const std::u16string kTrialFired = u"適用: ";
inline const std::u16string kTrialNoneFired = u"適用なし";
// A pattern rule's matches replaced, after its number: "3（2件）".
inline const std::u16string kTrialCountOpen = u"（";
inline const std::u16string kTrialCountClose = u"件）";
// The rules that gave up at their limits and left the text as it was.
inline const std::u16string kTrialGaveUp = u"／打ち切り: ";

// After the condition of a pattern rule whose pattern or replacement does not compile: it never
// fires.
inline const std::u16string kBrokenPatternMark = u"（エラー）";

// The notification-area icon's menu.
inline const std::u16string kStopCaption = u"停止";
inline const std::u16string kTakeBackCaption = u"元に戻す";
inline const std::u16string kQuitCaption = u"終了";

// The icon's tooltip while rewriting is paused; it has none otherwise.
inline const std::u16string kPausedTip = u"停止中";

}  // namespace pomvane
