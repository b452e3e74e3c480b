#pragma once

#include <memory>

class QApplication;

// Qt's application object for the program, on the platform that a -platform argument or
// QT_QPA_PLATFORM names, else on the desktop's display. Where that platform cannot start, Qt
// would abort with its English advice to reinstall: instead the program says why on standard
// error, in Japanese and English (without a display: that there is none), and ends with status 1.
std::unique_ptr<QApplication> startQt(int &argc, char **argv);
