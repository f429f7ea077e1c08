#include "components/core/Application.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The program carries its icon as raw pixels; they must stay the picture they were made from.
TEST(ApplicationIcon, RawPixelsShowThePicture)
{
    const QImage picture(QStringLiteral(":/test/MAINICON.png"));
    ASSERT_FALSE(picture.isNull());
    const QIcon icon = TApplication::LoadIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage shown = icon.pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = picture.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), expected.pixel(x, y)) << "at " << x << ", " << y;
}

} // namespace
