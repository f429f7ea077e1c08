/*
 * Builds a top-level window from a vertical splitter, with a table above a tab widget, and a
 * status bar below. The constructor does all the work: MakeGrid supplies the upper table and,
 * through MakeTabs, the one on the second tab page. The arrangement decides the title, the
 * heights, the position on screen and which pane stretches.
 */
#include "DemoWindow.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int ClientWidth = 688;
constexpr int ClientHeight = 453;
constexpr int SmallestPaneHeight = 30;

// Made without a parent; the splitter or tab widget it is added to takes ownership.
QTableWidget* MakeGrid()
{
    // Four by four cells of 64 x 24 pixels below a header row and beside a header column of the
    // same size.
    auto* grid = new QTableWidget(4, 4);
    grid->horizontalHeader()->setDefaultSectionSize(64);
    grid->horizontalHeader()->setFixedHeight(24);
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->verticalHeader()->setFixedWidth(64);
    return grid;
}

QTabWidget* MakeTabs()
{
    auto* tabs = new QTabWidget;
    tabs->addTab(new QPlainTextEdit(QStringLiteral("Memo1")), QStringLiteral("로그"));
    tabs->addTab(MakeGrid(), QStringLiteral("통계"));
    tabs->setCurrentIndex(1);
    return tabs;
}

} // namespace

// Qt::Window keeps this a separate window even though it has an owner, which still deletes it.
DemoWindow::DemoWindow(Arrangement arrangement, QWidget* owner) : QWidget{owner, Qt::Window}
{
    const bool topAligned = arrangement == Arrangement::TopAligned;
    setWindowTitle(topAligned ? QStringLiteral("Form2") : QStringLiteral("Form3"));

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setHandleWidth(3);
    // Without this, dragging the handle could collapse a pane to nothing in spite of its minimum
    // height.
    splitter->setChildrenCollapsible(false);
    QTableWidget* grid = MakeGrid();
    QTabWidget* tabs = MakeTabs();
    grid->setMinimumHeight(SmallestPaneHeight);
    tabs->setMinimumHeight(SmallestPaneHeight);
    splitter->addWidget(grid);
    splitter->addWidget(tabs);
    // The top-aligned window gives every change of height to the tabs, the panel-wrapped one to
    // the table.
    splitter->setStretchFactor(0, topAligned ? 0 : 1);
    splitter->setStretchFactor(1, topAligned ? 1 : 0);

    auto* statusBar = new QStatusBar;
    statusBar->setFixedHeight(topAligned ? 19 : 17);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (topAligned) {
        // Panes, handle and status bar fill the client height exactly: 238 + 3 + 193 + 19 = 453.
        splitter->setSizes({238, 193});
        layout->addWidget(splitter);
    } else {
        auto* panel = new QWidget;
        auto* panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        panelLayout->addWidget(splitter);
        // Here 240 + 3 + 193 + 17 = 453: the two pixels the lower status bar frees go to the
        // table.
        splitter->setSizes({240, 193});
        layout->addWidget(panel);
    }
    layout->addWidget(statusBar);

    resize(ClientWidth, ClientHeight);
    move(topAligned ? QPoint(1248, 151) : QPoint(1338, 263));
}
