#pragma once

#include <QApplication>

// The Qt application of the GUI tests and the benchmarks: on the offscreen platform unless
// QT_QPA_PLATFORM names another, kept running when the last window closes, with the fonts the
// program maps.
class OffscreenApplication : public QApplication {
public:
    OffscreenApplication(int& argc, char** argv);

private:
    // Runs before QApplication's constructor, which reads the platform's name.
    static int& ChoosePlatform(int& argc);
};
