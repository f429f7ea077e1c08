#pragma once

// Layout models of the two demonstration windows, built as their form definitions build them,
// for tests and benchmarks of the layout engine. Each window's Width and Height are its outer
// size; its layout area is the client area inside a frame of 8 x 27 pixels. The page controls'
// display area lies 8 pixels narrower and 28 lower than the page control.

#include "layout/LayoutNode.h"
#include "layout/Geometry.h"
#include "layout/SizeConstraints.h"

#include <string>
#include <utility>

namespace layout::fixtures {

// A control whose toolkit side is a few numbers: where its layout area lies, whether its window
// exists and is on screen, and how often the hooks ran.
class TestControl : public LayoutNode {
public:
    TestControl(std::string name, WindowKind kind)
        : LayoutNode{kind}
        , m_name{std::move(name)}
    {
    }

    const std::string& Name() const { return m_name; }

    // Attaches the control to its container, then applies its settings, in the order a form
    // definition does. Without a window the container ignores all of it until its window exists.
    void Build(LayoutNode& container, Align align, Rect bounds, int minHeight = 0)
    {
        SetContainer(&container);
        SetAlign(align);
        SetBounds(bounds);
        if (minHeight > 0) {
            SizeConstraints constraints;
            constraints.SetMinHeight(minHeight);
            SetConstraints(constraints);
        }
    }

    // The layout area starts at offset and is shrink smaller than the control.
    void SetLayoutInset(Point offset, Size shrink)
    {
        m_areaOffset = offset;
        m_areaShrink = shrink;
    }

    // Creates the windows of this control and of everything inside it, top down, each container
    // arranging its children as soon as its window exists.
    void CreateWindows()
    {
        if (!IsWindowed())
            return;
        m_hasWindow = true;
        Arrange();
        for (LayoutNode* child : Children()) {
            if (auto* testChild = dynamic_cast<TestControl*>(child))
                testChild->CreateWindows();
        }
    }

    // The window alone, without arranging anything: for a test that wants to run the first pass
    // itself.
    void SetHasWindow(bool hasWindow) { m_hasWindow = hasWindow; }
    void SetOnScreen(bool onScreen) { m_onScreen = onScreen; }
    void SetArrangedWhileHidden(bool arranged) { m_arrangedWhileHidden = arranged; }
    void SetWindowSystemSmallest(Size smallest) { m_windowSystemSmallest = smallest; }
    void SetWindowSystemLargest(Size largest) { m_windowSystemLargest = largest; }

    int Passes() const { return m_passes; }
    int BoundsChanges() const { return m_boundsChanges; }

    Rect LayoutArea() const override
    {
        return {m_areaOffset.x, m_areaOffset.y, Width() - m_areaShrink.width, Height() - m_areaShrink.height};
    }
    bool HasWindow() const override { return IsWindowed() && m_hasWindow; }
    bool IsOnScreen() const override { return HasWindow() && m_onScreen; }
    bool ArrangedWhileHidden() const override { return m_arrangedWhileHidden; }
    void BoundsChanged(const Rect& /*oldBounds*/) override { ++m_boundsChanges; }
    void Arranged() override { ++m_passes; }
    Size WindowSystemSmallest() const override { return m_windowSystemSmallest; }
    Size WindowSystemLargest() const override { return m_windowSystemLargest; }

private:
    std::string m_name;
    Point m_areaOffset;
    Size m_areaShrink;
    bool m_hasWindow{false};
    bool m_onScreen{true};
    bool m_arrangedWhileHidden{false};
    Size m_windowSystemSmallest;
    Size m_windowSystemLargest;
    int m_passes{0};
    int m_boundsChanges{0};
};

inline constexpr Size WindowFrame{8, 27};
inline constexpr Point DisplayAreaOffset{4, 24};
inline constexpr Size DisplayAreaShrink{8, 28};

// Shared by both windows: a top-level window with its frame, and the tabbed area's pages, which
// the page control sizes to its display area as they join it.
inline void MakeWindow(TestControl& window, Rect outerBounds)
{
    window.SetLayoutInset({0, 0}, WindowFrame);
    window.SetBounds(outerBounds);
}

inline void BuildPages(TestControl& pageControl, TestControl& tabSheet1, TestControl& memo1, TestControl& tabSheet2,
    TestControl& stringGrid2)
{
    pageControl.SetLayoutInset(DisplayAreaOffset, DisplayAreaShrink);
    const Rect displayArea = pageControl.LayoutArea();
    const Rect content{0, 0, displayArea.width, displayArea.height};
    for (TestControl* sheet : {&tabSheet1, &tabSheet2})
        sheet->SetArrangedWhileHidden(true);
    tabSheet1.Build(pageControl, Align::Client, displayArea);
    memo1.Build(tabSheet1, Align::Client, content);
    tabSheet2.Build(pageControl, Align::Client, displayArea);
    stringGrid2.Build(tabSheet2, Align::Client, content);
    // TabSheet2 is the active page: shown and in front.
    tabSheet1.SetVisible(false);
    tabSheet2.BringToFront();
}

inline Size ClientSize(const LayoutNode& window)
{
    return {window.Width() - WindowFrame.width, window.Height() - WindowFrame.height};
}

// What the user's resize of a window's frame asks for.
inline void SetClientSize(LayoutNode& window, Size client)
{
    const Size outer{client.width + WindowFrame.width, client.height + WindowFrame.height};
    window.SetBounds({window.Left(), window.Top(), outer.width, outer.height});
}

// Form2, the top-aligned window, created and arranged at its stored size.
struct Form2Model {
    Form2Model()
    {
        MakeWindow(Window, {1248, 151, 696, 480});
        Splitter1.Build(Window, Align::Top, {0, 238, 688, 3});
        StringGrid1.Build(Window, Align::Top, {0, 0, 688, 238}, 30);
        PageControl1.Build(Window, Align::Client, {0, 241, 688, 193}, 30);
        BuildPages(PageControl1, TabSheet1, Memo1, TabSheet2, StringGrid2);
        StatusBar1.Build(Window, Align::Bottom, {0, 434, 688, 19});
        Window.CreateWindows();
    }

    Size ClientSize() const { return fixtures::ClientSize(Window); }
    void SetClientSize(Size client) { fixtures::SetClientSize(Window, client); }

    // Declared first, so destroyed last: the controls leave it one by one.
    TestControl Window{"Form2", WindowKind::Windowed};
    TestControl Splitter1{"Splitter1", WindowKind::Windowless};
    TestControl StringGrid1{"StringGrid1", WindowKind::Windowed};
    TestControl PageControl1{"PageControl1", WindowKind::Windowed};
    TestControl TabSheet1{"TabSheet1", WindowKind::Windowed};
    TestControl Memo1{"Memo1", WindowKind::Windowed};
    TestControl TabSheet2{"TabSheet2", WindowKind::Windowed};
    TestControl StringGrid2{"StringGrid2", WindowKind::Windowed};
    TestControl StatusBar1{"StatusBar1", WindowKind::Windowed};
};

// Form3, the panel-wrapped window, created and arranged at its stored size.
struct Form3Model {
    Form3Model()
    {
        MakeWindow(Window, {1338, 263, 696, 480});
        Panel1.Build(Window, Align::Client, {0, 0, 688, 436});
        Splitter1.Build(Panel1, Align::Bottom, {0, 240, 688, 3});
        StringGrid1.Build(Panel1, Align::Client, {0, 0, 688, 240}, 30);
        PageControl1.Build(Panel1, Align::Bottom, {0, 243, 688, 193}, 30);
        BuildPages(PageControl1, TabSheet1, Memo1, TabSheet2, StringGrid2);
        StatusBar1.Build(Window, Align::Bottom, {0, 436, 688, 17});
        Window.CreateWindows();
    }

    Size ClientSize() const { return fixtures::ClientSize(Window); }
    void SetClientSize(Size client) { fixtures::SetClientSize(Window, client); }

    TestControl Window{"Form3", WindowKind::Windowed};
    TestControl Panel1{"Panel1", WindowKind::Windowed};
    TestControl Splitter1{"Splitter1", WindowKind::Windowless};
    TestControl StringGrid1{"StringGrid1", WindowKind::Windowed};
    TestControl PageControl1{"PageControl1", WindowKind::Windowed};
    TestControl TabSheet1{"TabSheet1", WindowKind::Windowed};
    TestControl Memo1{"Memo1", WindowKind::Windowed};
    TestControl TabSheet2{"TabSheet2", WindowKind::Windowed};
    TestControl StringGrid2{"StringGrid2", WindowKind::Windowed};
    TestControl StatusBar1{"StatusBar1", WindowKind::Windowed};
};

} // namespace layout::fixtures
