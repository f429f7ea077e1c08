#pragma once

#include <QWidget>

// The two demonstration windows as a Qt developer writes them with stock widgets: a vertical
// splitter with a 3-pixel handle between a table and a tab widget, in a vertical box layout
// above a status bar. The panel-wrapped window puts the splitter inside a plain panel widget and
// lets the table take up changes of height instead of the tabs.
class DemoWindow : public QWidget {
public:
    enum class Arrangement { TopAligned, PanelWrapped };

    DemoWindow(Arrangement arrangement, QWidget* owner);
};
