/*
 * Tests which file names count as temporary files this program leaves behind. It also checks that
 * RemoveLeftoverTempFiles deletes only such files lying directly in the data folder, and goes on
 * past one it cannot remove.
 */
#include "store/leftover_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_file_system.h"

namespace pomvane {
namespace {

struct NameCase {
    std::u16string name;
    bool leftover;
};

TEST(IsLeftoverTempName, KnowsOnlyTheProgramsOwnTemporaryNames) {
    // Accepted forms, in any case: a data name or its .bak name followed by .tmp, with an optional
    // decimal number before .bak and another before .tmp. Also pmv plus one to four hex digits
    // before .tmp. An empty or non-numeric number, text before or after the name, or zero or five
    // hex digits is rejected.
    const NameCase cases[] = {
        {u"StringRep.csv.tmp", true},
        {u"StringRep.csv.3.tmp", true},
        {u"stringrep.CSV.TMP", true},
        {u"StringRep.csv.bak.tmp", true},
        {u"Pomvane.ini.tmp", true},
        {u"Pomvane.ini.12.tmp", true},
        {u"Pomvane.ini.bak.1.tmp", true},
        {u"StringRep.csv.1.bak.tmp", true},
        {u"Pomvane.ini.12.bak.3.tmp", true},
        {u"pmv1A2B.tmp", true},
        {u"PMVf.TMP", true},
        {u"StringRep.csv", false},
        {u"StringRep.csv.bak", false},
        {u"StringRep.csv.1.bak", false},
        {u"StringRep.csv.x.bak.tmp", false},
        {u"StringRep.csv..bak.tmp", false},
        {u"Pomvane.ini", false},
        {u"StringRep.csv..tmp", false},
        {u"StringRep.csv.x.tmp", false},
        {u"StringRep.csv.tmp.txt", false},
        {u"notes.tmp", false},
        {u"pmv.tmp", false},
        {u"pmv12345.tmp", false},
        {u"pmvxyz.tmp", false},
        {u"my StringRep.csv.tmp", false},
        {u".tmp", false},
        {u"", false},
    };
    for (const NameCase& c : cases) {
        // The name is narrowed to char for the failure note so the failing case shows; that works
        // for these ASCII names.
        EXPECT_EQ(IsLeftoverTempName(c.name), c.leftover)
            << std::string(c.name.begin(), c.name.end());
    }
}

TEST(RemoveLeftoverTempFiles, RemovesOnlyLeftoversOfTheDataFolder) {
    const std::u16string dir = u"C:\\data\\Pomvane\\";
    const std::string kBytes(1, 'x');
    fakes::FakeFileSystem files;
    const std::u16string held = dir + std::u16string(u"StringRep.csv.bak.tmp");
    // notes.tmp has the right ending but an unknown name. The two sub and held entries sit in
    // subfolders, so none of these three may go.
    for (const std::u16string_view name :
         {u"StringRep.csv", u"Pomvane.ini", u"StringRep.csv.tmp", u"Pomvane.ini.1.tmp",
          u"pmv3F.tmp", u"notes.tmp", u"sub\\StringRep.csv.tmp", u"held\\x"}) {
        files.files[dir + std::u16string(name)] = kBytes;
    }
    // A leftover name, but in the parent of dir, so it is outside the sweep and must stay.
    files.files[u"C:\\data\\StringRep.csv.tmp"] = kBytes;
    // One held open elsewhere cannot go now and stays for the next start.
    files.files[held] = kBytes;
    // The fake refuses to change this path, so its removal fails; the other leftovers must still
    // be removed.
    files.unwritable.insert(held);

    RemoveLeftoverTempFiles(files, dir);

    std::vector<std::u16string> left;
    for (const auto& [path, bytes] : files.files) left.push_back(path);
    EXPECT_EQ(left,
              (std::vector<std::u16string>{
                  u"C:\\data\\Pomvane\\Pomvane.ini", u"C:\\data\\Pomvane\\StringRep.csv",
                  u"C:\\data\\Pomvane\\StringRep.csv.bak.tmp", u"C:\\data\\Pomvane\\held\\x",
                  u"C:\\data\\Pomvane\\notes.tmp", u"C:\\data\\Pomvane\\sub\\StringRep.csv.tmp",
                  u"C:\\data\\StringRep.csv.tmp"}));
}

}  // namespace
}  // namespace pomvane
