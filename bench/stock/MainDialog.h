#pragma once

#include <QDialog>

// The main dialog: two buttons that show the demonstration windows, three labels that explain
// them, at fixed places in a fixed-size dialog. It creates both windows at once, hidden, and owns
// them, so that only the dialog has a task-list entry.
class MainDialog : public QDialog {
public:
    MainDialog();
};
