#pragma once

#include <QApplication>
#include <QTemporaryDir>

// The Qt application of the GUI tests and the benchmarks: on the offscreen platform unless
// QT_QPA_PLATFORM names another, kept running when the last window closes, with the fonts the
// program maps. The standard data location is a folder of the process's own, emptied at its end:
// recovery copies that a run leaves there are never offered, in a question nobody answers, to
// another run.
class OffscreenApplication : public QApplication {
public:
    OffscreenApplication(int& argc, char** argv);

private:
    // Runs before QApplication's constructor, which reads the platform's name.
    static int& ChoosePlatform(int& argc);

    QTemporaryDir m_dataHome;
};
