#include "store/file_system.h"

#include <gtest/gtest.h>

#include <string>

namespace pomvane {
namespace {

TEST(NumberedBackupPathTest, PutsTheNumberBeforeTheBakEnding) {
    EXPECT_EQ(NumberedBackupPath(u"C:\\d\\StringRep.csv.bak", 1), u"C:\\d\\StringRep.csv.1.bak");
    EXPECT_EQ(NumberedBackupPath(u"C:\\d\\Pomvane.ini.bak", 12), u"C:\\d\\Pomvane.ini.12.bak");
    EXPECT_EQ(NumberedBackupPath(u"/d/rules.old", 2), u"/d/rules.old.2");
}

TEST(BackupKeptTextTest, NamesTheFileAndWhereItsBytesAre) {
    EXPECT_EQ(BackupKeptText(u"C:\\d\\StringRep.csv", u"C:\\d\\StringRep.csv.1.bak"),
              u"ファイル \"C:\\d\\StringRep.csv\" の元の内容を \"C:\\d\\StringRep.csv.1.bak\" "
              u"に保存しました。");
}

}  // namespace
}  // namespace pomvane
