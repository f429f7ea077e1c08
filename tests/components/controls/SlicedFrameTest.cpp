/*
 * Compares frames painted through SlicedFrame, pixel by pixel, with the same frames painted
 * directly by a drawing function. Painted runs either way of painting on an image in memory, so no
 * window is needed. The drawing functions range from the style's plain frame to ones that depend
 * on the size or carry a mark.
 */
#include "components/controls/SlicedFrame.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The black fill gives pixels that nobody paints a defined value, so stray or missing painting
// shows up when two images are compared.
QImage Painted(QSize size, const std::function<void(QPainter&)>& paint)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    paint(painter);
    return image;
}

void TabWidgetFrame(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, QColor(0xd4, 0xd0, 0xc8));
    QStyleOptionTabWidgetFrame option;
    option.rect = rect;
    option.palette = QApplication::palette();
    option.state = QStyle::State_Enabled;
    option.shape = QTabBar::RoundedNorth;
    QApplication::style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, nullptr);
}

// The gradient spans the rectangle's height, so its rows change with the size and a middle part
// cannot simply be stretched. A one-pixel pen draws drawRect's right and bottom edges one pixel
// further out, hence the -1.
void GradientFrame(QPainter& painter, const QRect& rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Qt::darkBlue);
    painter.fillRect(rect, gradient);
    painter.setPen(Qt::red);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

// A frame with a mark that the style puts at the same place at every size.
void MarkedFrame(QPainter& painter, const QRect& rect)
{
    TabWidgetFrame(painter, rect);
    painter.fillRect(QRect(rect.topLeft() + QPoint(40, 30), QSize(3, 3)), Qt::red);
}

struct FrameCase {
    const char* name;
    SlicedFrame::DrawFunction draw;
};

class SlicedFrames : public testing::TestWithParam<FrameCase> {};

// Whether it slices the frame or leaves it to the drawing, what it paints is what the drawing
// paints: the first time, at the size it was first asked for again and at any other, in any
// place.
TEST_P(SlicedFrames, PaintExactlyWhatTheDrawingPaints)
{
    // One object serves all the rectangles, so anything it keeps from one size is put to the test
    // by the next.
    SlicedFrame frame;
    for (const QRect rect : {QRect(3, 28, 680, 160), QRect(3, 28, 680, 160), QRect(0, 0, 400, 120), QRect(2, 1, 13, 13), QRect(0, 0, 5, 90), QRect(4, 4, 688, 19)}) {
        SCOPED_TRACE(testing::Message() << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height());
        // Leaves 3 spare pixels to the right and below, where painting outside the rectangle would
        // be caught.
        const QSize canvas = rect.size() + QSize(rect.x() + 3, rect.y() + 3);
        const QImage sliced = Painted(canvas, [&](QPainter& painter) { frame.Paint(painter, rect, 1, GetParam().draw); });
        const QImage drawn = Painted(canvas, [&](QPainter& painter) { GetParam().draw(painter, rect); });
        EXPECT_EQ(sliced, drawn);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, SlicedFrames,
                         testing::Values(FrameCase{"StyleTabWidgetFrame", TabWidgetFrame}, FrameCase{"GradientLeftToTheDrawing", GradientFrame},
                                         FrameCase{"MarkAtAFixedPlaceLeftToTheDrawing", MarkedFrame}),
                         [](const testing::TestParamInfo<FrameCase>& testCase) { return std::string(testCase.param.name); });

TEST(SlicedFrame, FillCoversTheRectangleExactly)
{
    const QRect rect(2, 3, 5, 300);
    const QImage image = Painted(QSize(10, 310), [&](QPainter& painter) { SlicedFrame::Fill(painter, rect, Qt::green); });
    // Comparing the two conditions catches both errors: a pixel left out inside x 2 to 6, y 3 to
    // 302, and a green one outside.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y) == QColor(Qt::green), rect.contains(x, y)) << x << ", " << y;
}

} // namespace
