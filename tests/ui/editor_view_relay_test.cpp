#include "ui/editor_view_relay.h"

#include <gtest/gtest.h>

#include "fakes/fake_editor_view.h"

namespace pomvane {
namespace {

TEST(EditorViewRelayTest, WhatIsSetBeforeTheControlsExistIsKeptAndHandedToThemOnAttach) {
    int notified = 0;
    EditorViewRelay relay([&] { ++notified; });
    // As a load that makes a rule current, and an undo that puts an editor's texts back, would.
    relay.SetButtonEnabled(Command::kEdit, true);
    relay.SetButtonEnabled(Command::kDelete, true);
    relay.ChooseKind(MatchKind::kPattern);
    relay.SetFindText(u"a+");
    relay.SetFindText(u"a+");  // the same text again: no change to tell
    relay.ShowPatternCheck(u"正規表現: OK");
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(relay.FindText(), u"a+");
    EXPECT_EQ(relay.ReplacementText(), u"");
    EXPECT_EQ(relay.ChosenKind(), MatchKind::kPattern);

    fakes::FakeEditorView controls;
    controls.enabled[static_cast<int>(Command::kAdd)] = true;  // left as the commands have it
    relay.Attach(controls);
    EXPECT_EQ(controls.findText, u"a+");
    EXPECT_EQ(controls.replacementText, u"");
    EXPECT_EQ(controls.chosenKind, MatchKind::kPattern);
    EXPECT_EQ(controls.patternCheck, u"正規表現: OK");
    EXPECT_TRUE(controls.Enabled(Command::kEdit));
    EXPECT_TRUE(controls.Enabled(Command::kDelete));
    EXPECT_TRUE(controls.Enabled(Command::kAdd));
    EXPECT_FALSE(controls.Enabled(Command::kClear));

    // From now on the controls hold it all.
    relay.SetReplacementText(u"b");
    relay.SetButtonEnabled(Command::kClear, true);
    EXPECT_EQ(controls.replacementText, u"b");
    EXPECT_TRUE(controls.Enabled(Command::kClear));
    controls.findText = u"typed";
    EXPECT_EQ(relay.FindText(), u"typed");
    EXPECT_EQ(notified, 1);  // the controls tell their own changes
}

}  // namespace
}  // namespace pomvane
