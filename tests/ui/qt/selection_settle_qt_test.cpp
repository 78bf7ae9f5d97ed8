#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include "ui/clipboard_settle.h"
#include "ui/qt/timer_qt.h"

namespace pomvane {
namespace {

// The Linux program's wiring in small: Qt's clipboard notices start the settle on Qt's timer. A
// copy's tick waits for no clock, only for the event loop's next turn, and the notices that turn
// finds queued give one tick between them.
TEST(SelectionSettle, NoticesOfOneTurnGiveOneTickAtTheNextTurn) {
    TimerQt timer;
    int ticks = 0;
    ClipboardSettle settle(
        timer, [&] { ++ticks; }, kSelectionSettleMs);
    QObject::connect(&timer.Timer(), &QTimer::timeout, [&] { settle.SettleElapsed(); });
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMetaObject::Connection notices =
        QObject::connect(clipboard, &QClipboard::dataChanged, [&] { settle.ClipboardChanged(); });

    clipboard->setText("first");
    clipboard->setText("second");
    EXPECT_EQ(ticks, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.Timer().isActive());

    QObject::disconnect(notices);
}

}  // namespace
}  // namespace pomvane
