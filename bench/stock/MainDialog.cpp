/*
 * Places labels and buttons at absolute coordinates and connects each button to one demonstration
 * window. Both windows are built up front with the dialog as owner, so a click only shows an
 * existing window, and one that was closed is merely hidden and can be shown again.
 */
#include "MainDialog.h"

#include "DemoWindow.h"

#include <QLabel>
#include <QPushButton>

MainDialog::MainDialog()
{
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(309, 95);

    const auto addLabel = [this](const QString& text, QRect place) {
        auto* label = new QLabel(text, this);
        label->setGeometry(place);
        // QLabel centres its text vertically by default; this keeps it at the top of its
        // rectangle.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    };
    addLabel(QStringLiteral("컨트롤들의 Align 속성을 살펴보세요."), {88, 12, 209, 17});
    addLabel(QStringLiteral("Panel 에 감싸진 컨트롤들을 확인하세요"), {88, 44, 209, 17});
    addLabel(QStringLiteral("컨트롤의 기본크기는 Constants.MinHeight 속성으로 지정"), {8, 72, 297, 17});

    auto* topAligned = new DemoWindow(DemoWindow::Arrangement::TopAligned, this);
    auto* panelWrapped = new DemoWindow(DemoWindow::Arrangement::PanelWrapped, this);

    // Created in tab order: the panel button takes the focus first.
    auto* panelButton = new QPushButton(QStringLiteral("패널로감싸기"), this);
    panelButton->setGeometry(8, 40, 75, 25);
    auto* alignButton = new QPushButton(QStringLiteral("Align 변경"), this);
    alignButton->setGeometry(8, 8, 75, 25);
    connect(panelButton, &QPushButton::clicked, panelWrapped, &QWidget::show);
    connect(alignButton, &QPushButton::clicked, topAligned, &QWidget::show);
}
