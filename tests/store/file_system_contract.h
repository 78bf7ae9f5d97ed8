#pragma once

// What every FileSystem adapter promises about the files the user owns, written once and run
// over each adapter (the Linux one, the Windows one under Wine, and the fake the other tests
// use), so that they cannot drift apart.
//
// A harness H gives the adapter and the means to set up and look at files in a fresh folder of
// its own, by names relative to that folder ("/" between folder and name):
//   FileSystem& Files();
//   std::u16string PathOf(const std::string& name);
//   void Put(const std::string& name, const std::string& bytes);   // makes folders on the way
//   std::string Get(const std::string& name);                      // through links
//   void MakeFolder(const std::string& name);
//   void SymbolicLink(const std::string& link, const std::string& target);  // target relative
//   bool IsSymbolicLink(const std::string& name);
//   void HardLink(const std::string& link, const std::string& existing);
//   void MakePrivate(const std::string& name);  // 0600 on Linux, hidden on Windows
//   bool IsPrivate(const std::string& name);
//   // A save of `bytes` over the file that fails partway (a full disk, a file held open);
//   // returns whether it raised the creation error naming the file.
//   bool FailingSave(const std::string& name, const std::string& bytes);
//   std::vector<std::string> Names(const std::string& folder);  // everything in it, sorted

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform_error.h"
#include "store/file_system.h"
#include "store/leftover_files.h"

namespace pomvane {

template <typename H>
class FileSystemContract : public ::testing::Test {
protected:
    H h;

    void Save(const std::string& name, const std::string& bytes) {
        h.Files().WriteWholeFile(h.PathOf(name), bytes);
    }
};

TYPED_TEST_SUITE_P(FileSystemContract);

// A rule file linked into the user's own folder: the save goes to the file the link leads to, and
// the link stays a link, with nothing left beside either.
TYPED_TEST_P(FileSystemContract, SymbolicLinkStaysALinkAndItsTargetGetsTheBytes) {
    auto& h = this->h;
    h.Put("dotfiles/rules.csv", "old");
    h.SymbolicLink("StringRep.csv", "dotfiles/rules.csv");
    this->Save("StringRep.csv", "new");
    EXPECT_TRUE(h.IsSymbolicLink("StringRep.csv"));
    EXPECT_EQ(h.Get("dotfiles/rules.csv"), "new");
    EXPECT_EQ(h.Names(""), (std::vector<std::string>{"StringRep.csv", "dotfiles"}));
    EXPECT_EQ(h.Names("dotfiles"), std::vector<std::string>{"rules.csv"});
}

// Two names of one file stay one file, whichever name is saved.
TYPED_TEST_P(FileSystemContract, HardLinkKeepsBothNamesOnOneFile) {
    auto& h = this->h;
    h.Put("StringRep.csv", "old");
    h.HardLink("copy.csv", "StringRep.csv");
    this->Save("StringRep.csv", "a longer new content");
    EXPECT_EQ(h.Get("copy.csv"), "a longer new content");
    this->Save("copy.csv", "short");
    EXPECT_EQ(h.Get("StringRep.csv"), "short");
    EXPECT_EQ(h.Names(""), (std::vector<std::string>{"StringRep.csv", "copy.csv"}));
}

TYPED_TEST_P(FileSystemContract, SaveKeepsPermissionsOrAttributes) {
    auto& h = this->h;
    h.Put("StringRep.csv", "old");
    h.MakePrivate("StringRep.csv");
    this->Save("StringRep.csv", "new");
    EXPECT_EQ(h.Get("StringRep.csv"), "new");
    EXPECT_TRUE(h.IsPrivate("StringRep.csv"));
}

TYPED_TEST_P(FileSystemContract, FailedSaveLeavesTheOldFileWholeAndNothingBeside) {
    auto& h = this->h;
    const std::string old(3000, 'o');
    h.Put("StringRep.csv", old);
    EXPECT_TRUE(h.FailingSave("StringRep.csv", std::string(200000, 'n')));
    EXPECT_EQ(h.Get("StringRep.csv"), old);
    EXPECT_EQ(h.Names(""), std::vector<std::string>{"StringRep.csv"});
}

// Written in place, a hard-linked file fails before a byte of it changes, or gets its bytes back.
TYPED_TEST_P(FileSystemContract, FailedSaveOfAHardLinkedFileLeavesItWhole) {
    auto& h = this->h;
    const std::string old(3000, 'o');
    h.Put("StringRep.csv", old);
    h.HardLink("copy.csv", "StringRep.csv");
    EXPECT_TRUE(h.FailingSave("StringRep.csv", std::string(200000, 'n')));
    EXPECT_EQ(h.Get("StringRep.csv"), old);
    EXPECT_EQ(h.Get("copy.csv"), old);
    EXPECT_EQ(h.Names(""), (std::vector<std::string>{"StringRep.csv", "copy.csv"}));
}

// A folder where the file should be is something, but no file: reading it gives the open error,
// saving over it the creation error.
TYPED_TEST_P(FileSystemContract, FolderIsThereButNoFile) {
    auto& h = this->h;
    h.MakeFolder("StringRep.csv");
    const std::u16string path = h.PathOf("StringRep.csv");
    EXPECT_FALSE(h.Files().FileExists(path));
    EXPECT_TRUE(h.Files().PathExists(path));
    EXPECT_FALSE(h.Files().PathExists(h.PathOf("none.csv")));
    try {
        h.Files().ReadWholeFile(path);
        ADD_FAILURE() << "no open error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message().rfind(u"ファイル " + path + u" は開けません。", 0), 0u);
    }
    try {
        this->Save("StringRep.csv", "new");
        ADD_FAILURE() << "no creation error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message().rfind(u"ファイル \"" + path + u"\" を作成できません。", 0), 0u);
    }
}

// A backup never replaces an earlier one, is never made twice of the same bytes, and never bears
// a name the removal of leftovers takes.
TYPED_TEST_P(FileSystemContract, BackupNeverWritesOverAnEarlierOne) {
    auto& h = this->h;
    FileSystem& files = h.Files();
    h.Put("StringRep.csv", "rules of today");
    h.Put("StringRep.csv.bak", "rules of last year");
    const std::u16string source = h.PathOf("StringRep.csv");
    const std::u16string wanted = h.PathOf("StringRep.csv.bak");
    EXPECT_EQ(KeepBackup(files, source, wanted), h.PathOf("StringRep.csv.1.bak"));
    EXPECT_EQ(KeepBackup(files, source, wanted), h.PathOf("StringRep.csv.1.bak"));
    h.Put("StringRep.csv", "rules of tomorrow");
    EXPECT_EQ(KeepBackup(files, source, wanted), h.PathOf("StringRep.csv.2.bak"));
    h.Put("StringRep.csv", "rules of last year");
    EXPECT_EQ(KeepBackup(files, source, wanted), wanted);

    EXPECT_EQ(h.Get("StringRep.csv.bak"), "rules of last year");
    EXPECT_EQ(h.Get("StringRep.csv.1.bak"), "rules of today");
    EXPECT_EQ(h.Get("StringRep.csv.2.bak"), "rules of tomorrow");
    const std::vector<std::string> names = h.Names("");
    EXPECT_EQ(names, (std::vector<std::string>{"StringRep.csv", "StringRep.csv.1.bak",
                                               "StringRep.csv.2.bak", "StringRep.csv.bak"}));
    for (const std::string& name : names) {
        EXPECT_FALSE(IsLeftoverTempName(std::u16string(name.begin(), name.end()))) << name;
    }
}

// A new file is made only where nothing is: a file, a folder or a link of that name stays as it
// was, and so does the file the link leads to.
TYPED_TEST_P(FileSystemContract, NewFileIsMadeOnlyWhereNothingIs) {
    auto& h = this->h;
    FileSystem& files = h.Files();
    h.Put("file", "theirs");
    h.MakeFolder("folder");
    h.Put("dotfiles/rules.csv", "linked");
    h.SymbolicLink("link", "dotfiles/rules.csv");
    for (const char* name : {"file", "folder", "link"}) {
        EXPECT_FALSE(files.CreateNewFile(h.PathOf(name), "mine")) << name;
    }
    EXPECT_TRUE(files.CreateNewFile(h.PathOf("new"), "mine"));
    EXPECT_EQ(h.Get("file"), "theirs");
    EXPECT_EQ(h.Get("dotfiles/rules.csv"), "linked");
    EXPECT_EQ(h.Get("new"), "mine");
    EXPECT_EQ(h.Names(""), (std::vector<std::string>{"dotfiles", "file", "folder", "link", "new"}));
}

REGISTER_TYPED_TEST_SUITE_P(FileSystemContract, SymbolicLinkStaysALinkAndItsTargetGetsTheBytes,
                            HardLinkKeepsBothNamesOnOneFile, SaveKeepsPermissionsOrAttributes,
                            FailedSaveLeavesTheOldFileWholeAndNothingBeside,
                            FailedSaveOfAHardLinkedFileLeavesItWhole, FolderIsThereButNoFile,
                            BackupNeverWritesOverAnEarlierOne, NewFileIsMadeOnlyWhereNothingIs);

}  // namespace pomvane
