// The layout models of the demonstration windows that the layout tests and benchmarks use
// (tests/support/DemoWindows.h) are typed by hand after forms/TForm2.json and TForm3.json. Here
// each model meets the real window built from its definition: after the same resizes and divider
// drags, every control of the model stands where the control of the same name stands in the
// window. A change to a definition that the model does not follow fails here.

#include "layout/SplitterDrag.h"
#include "tests/support/DemoWindows.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using layout::fixtures::Form2Model;
using layout::fixtures::Form3Model;
using layout::fixtures::TestControl;

// One thing the user does to a window: resize it to a client size, or drag its divider so that
// the control beside it gets an extent (the drag's limits may give another).
struct Step {
    enum class Kind { Resize, Drag };
    Kind kind;
    layout::Size client;
    int extent{0};
};

Step Resize(int width, int height) { return {Step::Kind::Resize, {width, height}}; }
Step Drag(int extent) { return {Step::Kind::Drag, {}, extent}; }

struct ModelCase {
    std::string name;
    std::vector<Step> steps;
};

void PrintTo(const ModelCase& row, std::ostream* out) { *out << row.name; }

// Widths stay above the smallest width the window system gives a window, which the models do not
// know of.
const std::vector<ModelCase> Cases{
    {"DesignedSize", {}},
    {"Larger", {Resize(1000, 600)}},
    {"Narrower", {Resize(400, 453)}},
    {"AskedBelowTheSmallestHeight", {Resize(688, 100)}},
    {"DraggedSmallThenLowered", {Drag(40), Resize(688, 60)}},
    {"DraggedLargeThenRaised", {Drag(300), Resize(800, 700)}},
    {"DraggedPastTheMaximum", {Resize(700, 500), Drag(2000)}},
    {"DraggedBelowTheMinimum", {Drag(5), Resize(900, 350), Drag(120)}},
};

class DemoWindowModels : public ProgramFixture, public testing::WithParamInterface<ModelCase> {
protected:
    // The page control's display area is the toolkit's (its tab row); the model takes the real
    // one's place inside the page control, so that the pages can be compared too.
    static void TakeDisplayArea(TestControl& modelPages, const TPageControl& pages)
    {
        const layout::Rect area = pages.LayoutArea();
        modelPages.SetLayoutInset({area.left, area.top}, {pages.Width() - area.width, pages.Height() - area.height});
        modelPages.Arrange();
    }

    template <typename Model>
    static void Run(Model& model, TForm& form, TSplitter& splitter, const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            if (step.kind == Step::Kind::Resize) {
                model.SetClientSize(step.client);
                form.Handle()->resize(step.client.width, step.client.height);
                continue;
            }
            // Both drags go by the window's divider's settings from its definition.
            layout::SplitterHost modelHost;
            layout::SplitterDrag modelDrag{model.Splitter1, modelHost};
            layout::SplitterHost formHost;
            layout::SplitterDrag formDrag{splitter, formHost};
            for (layout::SplitterDrag* drag : {&modelDrag, &formDrag}) {
                drag->SetMinSize(splitter.Drag().MinSize());
                drag->SetAutoSnap(splitter.Drag().AutoSnap());
                drag->SetStyle(splitter.Drag().Style());
            }
            modelDrag.DragTo(step.extent);
            formDrag.DragTo(step.extent);
        }
    }

    static void ExpectSameBounds(const TestControl& window, TForm& form)
    {
        EXPECT_EQ((layout::Size{form.ClientWidth(), form.ClientHeight()}), layout::fixtures::ClientSize(window));
        ExpectSameChildren(window, form);
    }

    static void ExpectSameChildren(const TestControl& modelContainer, TForm& form)
    {
        for (const layout::LayoutNode* child : modelContainer.Children()) {
            const auto& modelChild = static_cast<const TestControl&>(*child);
            const auto* control = qobject_cast<TControl*>(form.property(modelChild.Name().c_str()).value<QObject*>());
            ASSERT_NE(control, nullptr) << modelChild.Name() << " is not in " << form.Name().toStdString();
            EXPECT_EQ(control->Bounds(), modelChild.Bounds()) << modelChild.Name();
            ExpectSameChildren(modelChild, form);
        }
    }
};

TEST_P(DemoWindowModels, TopAlignedModelStandsWhereTheWindowDoes)
{
    ASSERT_TRUE(ShowAndActivate(*Form2));
    Form2Model model;
    TakeDisplayArea(model.PageControl1, *Form2->PageControl1);
    model.SetClientSize({Form2->ClientWidth(), Form2->ClientHeight()});

    Run(model, *Form2, *Form2->Splitter1, GetParam().steps);

    ExpectSameBounds(model.Window, *Form2);
}

TEST_P(DemoWindowModels, PanelWrappedModelStandsWhereTheWindowDoes)
{
    ASSERT_TRUE(ShowAndActivate(*Form3));
    Form3Model model;
    TakeDisplayArea(model.PageControl1, *Form3->PageControl1);
    model.SetClientSize({Form3->ClientWidth(), Form3->ClientHeight()});

    Run(model, *Form3, *Form3->Splitter1, GetParam().steps);

    ExpectSameBounds(model.Window, *Form3);
}

INSTANTIATE_TEST_SUITE_P(DemoWindows, DemoWindowModels, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<ModelCase>& row) { return row.param.name; });

} // namespace
