/*
 * Builds backup and temporary file names and the Japanese messages for the user on top of the
 * FileSystem port. KeepBackup and KeepCopy try names in order, first the wanted path and then
 * NumberedBackupPath with 1, 2 and so on. CreateNewFile's one-step check decides which name is
 * free. TempFilePath numbers temporary names in the same way.
 */
#include "store/file_system.h"

#include <string>

#include "base/platform_error.h"

namespace pomvane {

void CopyWholeFile(FileSystem& files, const std::u16string& source, const std::u16string& target) {
    files.WriteWholeFile(target, files.ReadWholeFile(source));
}

namespace {

// std::to_string gives ASCII digits and perhaps a minus sign, so widening each char is exact.
std::u16string Digits(int number) {
    std::u16string text;
    for (char c : std::to_string(number)) text += static_cast<char16_t>(c);
    return text;
}

}  // namespace

std::u16string NumberedBackupPath(const std::u16string& wantedBackupPath, int number) {
    constexpr std::u16string_view kBak = u".bak";
    std::u16string path = wantedBackupPath;
    // For example, "a.csv.bak" with 2 gives "a.csv.2.bak", and "a.csv" with 2 gives "a.csv.2".
    const size_t at = path.ends_with(kBak) ? path.size() - kBak.size() : path.size();
    path.insert(at, u"." + Digits(number));
    return path;
}

std::u16string KeepBackup(FileSystem& files, const std::u16string& source,
                          const std::u16string& wantedBackupPath) {
    // The source is read once, before any name is tried; a read failure throws before anything is
    // written.
    return KeepCopy(files, files.ReadWholeFile(source), wantedBackupPath);
}

std::u16string KeepCopy(FileSystem& files, std::string_view bytes,
                        const std::u16string& wantedPath) {
    // Every name is tried in turn; the folder holds finitely many files, so one is free.
    for (int number = 0;; ++number) {
        const std::u16string path =
            number == 0 ? wantedPath : NumberedBackupPath(wantedPath, number);
        if (files.CreateNewFile(path, bytes)) return path;
        // A backup that cannot be read, or a folder of that name, is passed over like any other.
        if (files.FileExists(path)) {
            try {
                // An existing file with identical bytes is reused, so repeated backups of
                // unchanged content add no files.
                if (files.ReadWholeFile(path) == bytes) return path;
            } catch (const PlatformError&) {
            }
        }
    }
}

std::u16string TempFilePath(const std::u16string& target, int attempt) {
    std::u16string path = target;
    // Attempt 0 gives "target.tmp" and attempt 3 gives "target.3.tmp".
    if (attempt > 0) {
        path += u'.';
        path += Digits(attempt);
    }
    path += u".tmp";
    return path;
}

namespace {

// "ファイル "<path>" <what> "<copyPath>" に保存しました。"
std::u16string SavedText(std::u16string_view path, std::u16string_view what,
                         std::u16string_view copyPath) {
    std::u16string text = u"ファイル \"";
    text += path;
    text += u"\" ";
    text += what;
    text += u" \"";
    text += copyPath;
    text += u"\" に保存しました。";
    return text;
}

}  // namespace

std::u16string BackupKeptText(std::u16string_view path, std::u16string_view backupPath) {
    return SavedText(path, u"の元の内容を", backupPath);
}

std::u16string SavedInsteadText(std::u16string_view path, std::u16string_view copyPath) {
    return SavedText(path, u"の代わりに", copyPath);
}

// Unlike the other texts, the path is not quoted, and a space follows both the message and the
// system text.
std::u16string FileOpenErrorText(std::u16string_view path, std::u16string_view systemText) {
    std::u16string text = u"ファイル ";
    text += path;
    text += u" は開けません。 ";
    text += systemText;
    text += u" ";
    return text;
}

std::u16string FileCreateErrorText(std::u16string_view path, std::u16string_view systemText) {
    std::u16string text = u"ファイル \"";
    text += path;
    text += u"\" を作成できません。";
    text += systemText;
    return text;
}

}  // namespace pomvane
