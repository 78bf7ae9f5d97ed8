#include "store/file_system.h"

#include <string>

namespace pomvane {

void CopyWholeFile(FileSystem& files, const std::u16string& source, const std::u16string& target) {
    files.WriteWholeFile(target, files.ReadWholeFile(source));
}

std::u16string TempFilePath(const std::u16string& target, int attempt) {
    std::u16string path = target;
    if (attempt > 0) {
        path += u'.';
        for (char c : std::to_string(attempt)) path += static_cast<char16_t>(c);
    }
    path += u".tmp";
    return path;
}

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
