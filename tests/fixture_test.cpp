// The test fixture itself: a modal dialog that a test did not expect fails the test at once,
// naming the dialog, and the tests run offscreen unless QT_QPA_PLATFORM names a platform.

#include "dialogs.h"
#include "eralist.h"

#include <application.h>

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest-spi.h>

using namespace Qt::StringLiterals;

class Fixture : public EraListTest { };

TEST_F(Fixture, UnexpectedSaveDialogFailsTheTestAtOnceNamingIt)
{
    startWith({u"1868,明治,めいじ"_s});
    openList();
    // The test gives the save dialog no answer, so the real one opens.
    EXPECT_NONFATAL_FAILURE(click("BtnOutput"), "did not expect: QFileDialog");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(errors, QStringList());
}

TEST_F(Fixture, UnexpectedMessageBoxFailsTheTestNamingIt)
{
    // The test lets errors reach the default report, and the era data file is missing.
    TApplication::overrideErrorReport({});
    EXPECT_NONFATAL_FAILURE(start(), "did not expect: QMessageBox \"Nenrin\" saying");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A dialog script expects its dialogs: the box stays open for the script to answer.
TEST_F(Fixture, ExpectedDialogIsLeftToTheTest)
{
    QMessageBox box(QMessageBox::Question, u"確認"_s, u"続けますか"_s, QMessageBox::Yes | QMessageBox::No);
    DialogScript script;
    script.then(
        "the question", [&box](QWidget *front) { return front == &box; },
        [&box](QWidget *) { box.done(QMessageBox::Yes); });
    int answer = 0;
    EXPECT_TRUE(script.run([&] { answer = box.exec(); }));
    EXPECT_EQ(answer, QMessageBox::Yes);
}

// A step whose state never comes fails the test, naming that state and the dialog in front, and
// the dialog is closed so that the test goes on.
TEST_F(Fixture, ScriptStepThatWaitsInVainFailsNamingItsStateAndClosesTheDialog)
{
    QMessageBox box(QMessageBox::Question, u"確認"_s, u"続けますか"_s, QMessageBox::Yes | QMessageBox::No);
    DialogScript script(std::chrono::milliseconds(300));
    script.then(
        "a state that never comes", [](QWidget *) { return false; }, [](QWidget *) {});
    bool finished = true;
    EXPECT_NONFATAL_FAILURE(finished = script.run([&] { box.exec(); }),
        "for a state that never comes; in front: QMessageBox \"確認\" saying \"続けますか\"");
    EXPECT_FALSE(finished);
    EXPECT_FALSE(box.isVisible());
}

// Dialogs that close before every step has acted fail the test, naming the step still waiting.
TEST_F(Fixture, ScriptWhoseDialogsCloseEarlyFailsNamingTheStepLeft)
{
    QMessageBox box(QMessageBox::Question, u"確認"_s, u"続けますか"_s, QMessageBox::Yes | QMessageBox::No);
    DialogScript script;
    script.then(
        "the question", [&box](QWidget *front) { return front == &box; },
        [&box](QWidget *) { box.done(QMessageBox::No); });
    script.then(
        "a second question", [](QWidget *) { return true; }, [](QWidget *) {});
    bool finished = true;
    EXPECT_NONFATAL_FAILURE(finished = script.run([&] { box.exec(); }),
        "the dialogs closed while the test waited for a second question");
    EXPECT_FALSE(finished);
}

// CTest runs this once with QT_QPA_PLATFORM unset and once with it naming another platform,
// which NENRIN_EXPECTED_PLATFORM repeats.
TEST(Platform, IsOffscreenUnlessQtQpaPlatformNamesAnother)
{
    EXPECT_EQ(
        QGuiApplication::platformName(), qEnvironmentVariable("NENRIN_EXPECTED_PLATFORM", u"offscreen"_s));
}
