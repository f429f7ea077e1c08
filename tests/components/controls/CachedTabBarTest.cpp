#include "components/controls/CachedTabBar.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// A surface in a solid colour with a row of tabs on it, overlapping its top edge as a page
// control's tabs overlap the frame.
class Surface : public QWidget {
public:
    QColor color{0xd4, 0xd0, 0xc8};

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), color);
        painter.fillRect(QRect(0, 22, width(), 2), Qt::darkGray);
    }
};

struct Scene {
    Surface surface;
    QTabBar* tabs;

    explicit Scene(const std::function<QTabBar*(QWidget*)>& create) : tabs{create(&surface)}
    {
        surface.resize(240, 60);
        tabs->setDrawBase(false);
        tabs->setExpanding(false);
        tabs->setElideMode(Qt::ElideNone);
        tabs->addTab(QStringLiteral("로그"));
        tabs->addTab(QStringLiteral("통계"));
        tabs->addTab(QStringLiteral("Third"));
        tabs->setCurrentIndex(1);
        tabs->setGeometry(2, 0, 200, 24);
    }

    QImage Rendered()
    {
        QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        surface.render(&image);
        return image;
    }
};

struct ChangeCase {
    std::string name;
    std::function<void(Scene&)> change;
};

void PrintTo(const ChangeCase& row, std::ostream* out) { *out << row.name; }

class CachedTabBarChanges : public testing::TestWithParam<ChangeCase> {};

// The row is painted once, the change is made, and the row painted again must be what the
// toolkit's own row paints in the same state: a change that the kept pixels miss shows here.
TEST_P(CachedTabBarChanges, PaintWhatTheToolkitsRowPaints)
{
    Scene cached([](QWidget* parent) { return new CachedTabBar(parent); });
    Scene plain([](QWidget* parent) { return new QTabBar(parent); });
    ASSERT_EQ(cached.Rendered(), plain.Rendered());
    // Painted twice unchanged, from what it kept the second time.
    ASSERT_EQ(cached.Rendered(), plain.Rendered());

    GetParam().change(cached);
    GetParam().change(plain);
    EXPECT_EQ(cached.Rendered(), plain.Rendered());
}

INSTANTIATE_TEST_SUITE_P(
    , CachedTabBarChanges,
    testing::Values(ChangeCase{"Nothing", [](Scene&) {}},
                    ChangeCase{"CurrentTab", [](Scene& scene) { scene.tabs->setCurrentIndex(0); }},
                    ChangeCase{"Caption", [](Scene& scene) { scene.tabs->setTabText(2, QStringLiteral("Longer caption")); }},
                    ChangeCase{"TabDisabled", [](Scene& scene) { scene.tabs->setTabEnabled(0, false); }},
                    ChangeCase{"TabHidden", [](Scene& scene) { scene.tabs->setTabVisible(0, false); }},
                    ChangeCase{"TextColour", [](Scene& scene) { scene.tabs->setTabTextColor(2, Qt::red); }},
                    ChangeCase{"RowDisabled", [](Scene& scene) { scene.tabs->setEnabled(false); }},
                    ChangeCase{"Palette", [](Scene& scene) {
                                   QPalette palette = scene.tabs->palette();
                                   palette.setColor(QPalette::Button, Qt::yellow);
                                   scene.tabs->setPalette(palette);
                               }},
                    ChangeCase{"Font", [](Scene& scene) {
                                   QFont font = scene.tabs->font();
                                   font.setBold(true);
                                   scene.tabs->setFont(font);
                               }},
                    ChangeCase{"RowMovedOverTheEdge", [](Scene& scene) { scene.tabs->move(30, 3); }},
                    ChangeCase{"BackgroundBeneath", [](Scene& scene) {
                                   scene.surface.color = Qt::cyan;
                                   scene.surface.update();
                               }},
                    ChangeCase{"Shape", [](Scene& scene) { scene.tabs->setShape(QTabBar::TriangularNorth); }}),
    [](const testing::TestParamInfo<ChangeCase>& row) { return row.param.name; });

} // namespace
