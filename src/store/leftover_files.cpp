/*
 * Decides by name alone whether a file in the data folder was left by a save that was cut short,
 * and removes such files at start. The name must end in ".tmp". The stem before that must be a
 * saved file's name with an optional ".<n>", a numbered backup, or "pmv" followed by hexadecimal
 * digits.
 */
#include "store/leftover_files.h"

#include <algorithm>
#include <array>

#include "store/rule_file.h"
#include "store/settings.h"

namespace pomvane {

namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

bool StartsWithNoCase(std::u16string_view text, std::u16string_view head) {
    return text.size() >= head.size() &&
           std::equal(head.begin(), head.end(), text.begin(),
                      [](char16_t a, char16_t b) { return Lower(a) == Lower(b); });
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHexDigit(char16_t c) { return IsDigit(c) || (Lower(c) >= u'a' && Lower(c) <= u'f'); }

// "", or "." and digits.
bool IsAttempt(std::u16string_view text) {
    if (text.empty()) return true;
    // A lone "." has no digits and does not count.
    return text.size() >= 2 && text[0] == u'.' &&
           std::all_of(text.begin() + 1, text.end(), IsDigit);
}

}  // namespace

bool IsLeftoverTempName(std::u16string_view name) {
    constexpr std::u16string_view kTmp = u".tmp";
    if (name.size() < kTmp.size() ||
        !StartsWithNoCase(name.substr(name.size() - kTmp.size()), kTmp)) {
        return false;
    }
    const std::u16string_view stem = name.substr(0, name.size() - kTmp.size());

    // A target may be followed by nothing or by "." and digits: "<target>.tmp" and
    // "<target>.7.tmp" match, but "<target>x.tmp" does not.
    const std::array<std::u16string_view, 4> targets = {kRuleFileName, kRuleFileBackupName,
                                                        kSettingsFileName, kSettingsBackupName};
    for (std::u16string_view target : targets) {
        if (StartsWithNoCase(stem, target) && IsAttempt(stem.substr(target.size()))) return true;
    }
    // The numbered backups beside an earlier one: "<file>.<n>.bak" (see KeepBackup).
    for (std::u16string_view file :
         {std::u16string_view(kRuleFileName), std::u16string_view(kSettingsFileName)}) {
        if (!StartsWithNoCase(stem, file)) continue;
        std::u16string_view rest = stem.substr(file.size());
        if (rest.size() < 2 || rest[0] != u'.' || !IsDigit(rest[1])) continue;
        rest.remove_prefix(1);
        while (!rest.empty() && IsDigit(rest.front())) rest.remove_prefix(1);
        constexpr std::u16string_view kBak = u".bak";
        if (StartsWithNoCase(rest, kBak) && IsAttempt(rest.substr(kBak.size()))) return true;
    }
    // GetTempFileName's form: the three-letter prefix and up to four hexadecimal digits.
    constexpr std::u16string_view kOldPrefix = u"pmv";
    if (!StartsWithNoCase(stem, kOldPrefix)) return false;
    const std::u16string_view digits = stem.substr(kOldPrefix.size());
    // "pmv1a2f.tmp" matches, while "pmv.tmp" and "pmv12345.tmp" do not.
    if (digits.empty() || digits.size() > 4) return false;
    return std::all_of(digits.begin(), digits.end(), IsHexDigit);
}

void RemoveLeftoverTempFiles(FileSystem& files, const std::u16string& userDataDir) {
    for (const std::u16string& name : files.FileNames(userDataDir)) {
        // A leftover that is held open elsewhere cannot go now; the next start tries again.
        if (IsLeftoverTempName(name)) files.RemoveFile(userDataDir + name);
    }
}

}  // namespace pomvane
