/*
 * Checks the backup helpers: how a numbered backup name is formed, that KeepBackup moves to the
 * next numbered name when the wanted name is taken between its check and its write, and the two
 * messages that say where a file's bytes went.
 */
#include "store/file_system.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_file_system.h"

namespace pomvane {
namespace {

TEST(NumberedBackupPathTest, PutsTheNumberBeforeTheBakEnding) {
    // The number goes before a final .bak, so StringRep.csv.bak with 1 becomes
    // StringRep.csv.1.bak; a name without that ending, such as rules.old with 2, gets the number
    // at the end.
    EXPECT_EQ(NumberedBackupPath(u"C:\\d\\StringRep.csv.bak", 1), u"C:\\d\\StringRep.csv.1.bak");
    EXPECT_EQ(NumberedBackupPath(u"C:\\d\\Pomvane.ini.bak", 12), u"C:\\d\\Pomvane.ini.12.bak");
    EXPECT_EQ(NumberedBackupPath(u"/d/rules.old", 2), u"/d/rules.old.2");
}

// Another program may make a file of the backup's name at any moment: the backup never lands on
// it, and takes the next name instead.
TEST(KeepBackupTest, NeverWritesOverANameTakenMeanwhile) {
    fakes::FakeFileSystem files;
    const std::u16string source = u"C:\\d\\StringRep.csv";
    const std::u16string wanted = u"C:\\d\\StringRep.csv.bak";
    files.files[source] = "the user's rules";
    // If the fake hands the wanted path to the racer while that name is still free, the racer
    // makes a file there with other bytes, as another program would.
    files.racer = [&](const std::u16string& path) {
        if (path == wanted && files.files.count(wanted) == 0) files.files[wanted] = "theirs";
    };
    // KeepBackup returns the name it really used. Here that is the first numbered name, and the
    // racer's file keeps its own bytes.
    EXPECT_EQ(KeepBackup(files, source, wanted), NumberedBackupPath(wanted, 1));
    EXPECT_EQ(files.files.at(wanted), "theirs");
    EXPECT_EQ(files.files.at(NumberedBackupPath(wanted, 1)), "the user's rules");
}

TEST(BackupKeptTextTest, NamesTheFileAndWhereItsBytesAre) {
    EXPECT_EQ(BackupKeptText(u"C:\\d\\StringRep.csv", u"C:\\d\\StringRep.csv.1.bak"),
              u"ファイル \"C:\\d\\StringRep.csv\" の元の内容を \"C:\\d\\StringRep.csv.1.bak\" "
              u"に保存しました。");
    EXPECT_EQ(SavedInsteadText(u"C:\\d\\StringRep.csv", u"C:\\d\\StringRep.csv.bak"),
              u"ファイル \"C:\\d\\StringRep.csv\" の代わりに \"C:\\d\\StringRep.csv.bak\" "
              u"に保存しました。");
}

}  // namespace
}  // namespace pomvane
