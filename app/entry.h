#pragma once

// The program entry and its two halves, which tests call to run the program without its
// message loop. A QApplication must exist.
namespace Nenrin {

// Builds the application object and both windows as the program does: the main window shown
// (its start-up steps run), the era list window hidden.
void createWindows();
// Destroys the windows and the application object as the end of the program does (the main
// window's shutdown step runs).
void destroyWindows();
// The whole program: create, run the message loop until the main window closes, destroy.
int run();

} // namespace Nenrin
