#pragma once

// Modal dialogs in tests. A modal dialog that opens while no ExpectedDialog lives fails the
// running test at once, naming the dialog, and is closed, so that a test that forgot to answer
// a dialog ends in a second rather than blocking until its time runs out.

class QApplication;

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
