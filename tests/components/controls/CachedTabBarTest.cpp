#include "components/controls/CachedTabBar.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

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
    // Before the row in the focus chain, so that the window's first focus lands here.
    QPushButton* other{new QPushButton(QStringLiteral("Other"), &surface)};
    QTabBar* tabs;

    explicit Scene(const std::function<QTabBar*(QWidget*)>& create) : tabs{create(&surface)}
    {
        surface.resize(240, 60);
        other->setGeometry(2, 30, 80, 24);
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

    // Shown and active, the focus where the window's activation put it. The offscreen platform
    // drops an activation asked for before the window is exposed, so it is asked again.
    [[nodiscard]] bool ShowActive()
    {
        // Away from the pointer: a row under it is painted by the toolkit, never from the cache.
        surface.move(QCursor::pos() + QPoint(100, 100));
        surface.show();
        return QTest::qWaitFor([this] {
            if (QApplication::activeWindow() == &surface)
                return true;
            surface.activateWindow();
            return false;
        });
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

// --- The focus -------------------------------------------------------------------------------

enum class Mark { Shown, None };

struct FocusStep {
    const char* what;
    std::function<void(Scene&)> take;
    // Whether the toolkit's row shows its focus frame afterwards.
    Mark mark;
};

struct FocusCase {
    std::string name;
    std::vector<FocusStep> steps;
};

void PrintTo(const FocusCase& row, std::ostream* out) { *out << row.name; }

void PressOnTheFocus(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

const FocusStep TabIn{"Tab onto the row", [](Scene&) { PressOnTheFocus(Qt::Key_Tab); }, Mark::Shown};
const FocusStep TabOut{"Tab away from the row", [](Scene&) { PressOnTheFocus(Qt::Key_Tab); }, Mark::None};
const FocusStep Right{"Right, to the next tab", [](Scene&) { PressOnTheFocus(Qt::Key_Right); }, Mark::Shown};
const FocusStep FocusedByTheProgram{"the focus given by the program", [](Scene& scene) { scene.tabs->setFocus(); }, Mark::None};
// As when the window is shown again: Qt forgets that it was navigated by keyboard, and the row
// keeps the focus.
const FocusStep NavigationForgotten{"the window's keyboard navigation forgotten",
                                    [](Scene& scene) { scene.surface.setAttribute(Qt::WA_KeyboardFocusChange, false); }, Mark::None};

class CachedTabBarFocus : public testing::TestWithParam<FocusCase> {
protected:
    using Check = std::function<void(Scene&, const FocusStep&, const QImage&)>;

    // Shows the scene, takes the steps, and returns what the row painted after each, the first
    // image before any; `afterEach` looks at the scene in between.
    static std::vector<QImage> Take(Scene& scene, const std::vector<FocusStep>& steps, const Check& afterEach = {})
    {
        std::vector<QImage> images;
        EXPECT_TRUE(scene.ShowActive());
        EXPECT_TRUE(scene.other->hasFocus());
        images.push_back(scene.Rendered());
        for (const FocusStep& step : steps) {
            step.take(scene);
            images.push_back(scene.Rendered());
            if (afterEach)
                afterEach(scene, step, images.back());
        }
        scene.surface.hide();
        return images;
    }

    static QImage Row(const Scene& scene, const QImage& image) { return image.copy(scene.tabs->geometry()); }

    // The row as painted with its window not navigated by keyboard: the focus frame left out.
    static QImage RowWithoutTheMark(Scene& scene)
    {
        const bool navigated = scene.surface.testAttribute(Qt::WA_KeyboardFocusChange);
        scene.surface.setAttribute(Qt::WA_KeyboardFocusChange, false);
        QImage image = Row(scene, scene.Rendered());
        scene.surface.setAttribute(Qt::WA_KeyboardFocusChange, navigated);
        return image;
    }
};

// The steps are taken on the toolkit's row, then on the cached one (only one window can be
// active at a time), and after each the cached row must paint what the toolkit's row painted.
// Whether the toolkit's row shows its focus frame is checked too: a row that shows no frame at
// all would pass the comparison unnoticed.
TEST_P(CachedTabBarFocus, PaintsTheToolkitsFocusFrame)
{
    const std::vector<FocusStep>& steps = GetParam().steps;
    Scene plain([](QWidget* parent) { return new QTabBar(parent); });
    const std::vector<QImage> expected = Take(plain, steps, [](Scene& scene, const FocusStep& step, const QImage& image) {
        EXPECT_EQ(Row(scene, image) != RowWithoutTheMark(scene), step.mark == Mark::Shown) << "the toolkit's row after " << step.what;
    });

    Scene cached([](QWidget* parent) { return new CachedTabBar(parent); });
    const std::vector<QImage> painted = Take(cached, steps);
    ASSERT_EQ(painted.size(), expected.size());
    EXPECT_EQ(painted.front(), expected.front()) << "before any step";
    for (std::size_t index = 1; index < painted.size(); ++index)
        EXPECT_EQ(painted[index], expected[index]) << "after " << steps[index - 1].what;
}

INSTANTIATE_TEST_SUITE_P(, CachedTabBarFocus,
                         testing::Values(FocusCase{"TabbedIn", {TabIn}}, FocusCase{"TabbedInAndOut", {TabIn, TabOut}},
                                         FocusCase{"TabbedInThenNextTab", {TabIn, Right}}, FocusCase{"FocusedByTheProgram", {FocusedByTheProgram}},
                                         FocusCase{"TabbedInThenNavigationForgotten", {TabIn, NavigationForgotten}}),
                         [](const testing::TestParamInfo<FocusCase>& row) { return row.param.name; });

} // namespace
