#pragma once

// Modal dialogs in tests. A modal dialog that opens while no ExpectedDialog lives fails the
// running test at once, naming the dialog, and is closed, so that a test that forgot to answer
// a dialog ends in a second rather than blocking until its time runs out. A test answers the
// dialogs it expects with a DialogScript.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class QApplication;
class QWidget;

// Installs the watch on the application's events; the test program's main does this.
void failOnUnexpectedDialogs(QApplication &app);

// While it lives, modal dialogs may open: the test answers them itself.
class ExpectedDialog {
public:
    ExpectedDialog();
    ~ExpectedDialog();
    ExpectedDialog(const ExpectedDialog &) = delete;
    ExpectedDialog &operator=(const ExpectedDialog &) = delete;
};

// Answers the modal dialogs that an action opens, a step at a time, as a user does: each step
// waits until the dialog in front is in the state that the step needs (its kind, its file list
// loaded, a button's text), asked as the dialogs' event loops run, and then acts on it once the
// running event has returned (so that a dialog it opens does not stop the script). A step still
// waiting after the deadline fails the test, naming the state it waited for and the dialog in
// front, and every dialog is closed so that the test ends; so is a dialog still open once every
// step has acted. The deadline is long enough for a dialog on two cores kept busy by other work,
// under the sanitizers: only a dialog that never reaches the state waits that long.
class DialogScript {
public:
    // How long a step may wait for its state.
    explicit DialogScript(std::chrono::milliseconds deadline = std::chrono::seconds(30));

    using Ready = std::function<bool(QWidget *front)>;
    using Act = std::function<void(QWidget *front)>;

    // A step: waits until ready holds for the modal dialog in front, then acts on it.
    DialogScript &then(std::string awaited, Ready ready, Act act);
    // Runs the action (a click that opens the first dialog) and returns once it has returned;
    // whether every step acted and the dialogs closed.
    bool run(const std::function<void()> &action);

private:
    struct Step {
        std::string awaited;
        Ready ready;
        Act act;
    };
    std::chrono::milliseconds m_deadline;
    std::vector<Step> m_steps;
};

// The dialog's text and class, as failure messages show it.
std::string describeDialog(const QWidget *dialog);
