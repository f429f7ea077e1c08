#pragma once

#include <QApplication>

// The Qt application with a last line of defence: our own code catches its exceptions where Qt
// calls it (see Guarded), and anything that still reaches the dispatch is reported here instead
// of ending the program.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
