// The program's windows on a real X11 desktop (Xvfb with openbox), read back as a task list or a
// pager would read them.
#include "components/controls/PageControl.h"
#include "components/core/WindowSystem.h"
#include "components/playground/FormEditor.h"
#include "components/playground/OpenedDefinition.h"
#include "platform/WindowSystemX11.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/VirtualDesktop.h"

#include <QApplication>
#include <QBackingStore>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QResizeEvent>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// Reads X11 properties through the test's own Qt connection, as xprop would.
class X11 {
public:
    static xcb_connection_t* Connection() { return WindowSystemX11::ToolkitConnection(); }
    static xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root; }

    static xcb_atom_t Atom(const char* name)
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
            xcb_intern_atom_reply(Connection(), xcb_intern_atom(Connection(), 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    static QByteArray Bytes(xcb_window_t window, xcb_atom_t property)
    {
        const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
            xcb_get_property_reply(Connection(), xcb_get_property(Connection(), 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE)
            return {};
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get()));
    }
    static QByteArray Bytes(xcb_window_t window, const char* property) { return Bytes(window, Atom(property)); }
    static bool Has(xcb_window_t window, xcb_atom_t property)
    {
        const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
            xcb_get_property_reply(Connection(), xcb_get_property(Connection(), 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
        return reply && reply->type != XCB_ATOM_NONE;
    }

    // A property that holds atoms, windows or cardinals: 32-bit values.
    static std::vector<uint32_t> Values(xcb_window_t window, const char* property)
    {
        const QByteArray bytes = Bytes(window, property);
        std::vector<uint32_t> values(static_cast<std::size_t>(bytes.size()) / sizeof(uint32_t));
        // An absent property has no bytes at all, and memcpy takes no null pointer even for none.
        if (!values.empty())
            std::memcpy(values.data(), bytes.constData(), values.size() * sizeof(uint32_t));
        return values;
    }
    static bool Contains(const std::vector<uint32_t>& values, uint32_t value)
    {
        return std::find(values.begin(), values.end(), value) != values.end();
    }
    static bool InState(xcb_window_t window, const char* state) { return Contains(Values(window, "_NET_WM_STATE"), Atom(state)); }
};

xcb_window_t WindowOf(const TForm* form)
{
    return static_cast<xcb_window_t>(form->Handle()->winId());
}

// The program's forms on the virtual desktop, with the X11 window system installed as the
// program's start-up installs it.
class Desktop : public ProgramFixture {
protected:
    void SetUp() override
    {
        if (!TestDesktop || !TestDesktop->Running())
            GTEST_SKIP() << "no X11 desktop for this test: " << (TestDesktop ? TestDesktop->Failure().toStdString() : "none started");
        ASSERT_NE(X11::Connection(), nullptr);
        previous = WindowSystem::Install(std::make_unique<WindowSystemX11>(X11::Connection()));
        installed = true;
        ProgramFixture::SetUp();
    }

    void TearDown() override
    {
        if (!installed)
            return;
        ProgramFixture::TearDown();
        WindowSystem::Install(std::move(previous));
    }

    static void ShowAndWait(TForm* form) { ASSERT_TRUE(ShowAndActivate(*form)) << form->Name().toStdString(); }

    std::unique_ptr<WindowSystem> previous;
    bool installed{false};
};

TEST_F(Desktop, OnlyTheMainDialogStandsInTheTaskListUnderTheProgramsTitle)
{
    ShowAndWait(Form2);
    ShowAndWait(Form3);

    const xcb_window_t main = WindowOf(Form1);
    EXPECT_EQ(X11::Bytes(main, XCB_ATOM_WM_ICON_NAME), "aligndemo");
    EXPECT_EQ(X11::Bytes(main, "_NET_WM_ICON_NAME"), "aligndemo");
    EXPECT_EQ(X11::Bytes(main, XCB_ATOM_WM_NAME), "Form1") << "the title bar keeps the caption";
    EXPECT_FALSE(X11::InState(main, "_NET_WM_STATE_SKIP_TASKBAR"));

    for (TForm* form : {static_cast<TForm*>(Form2), static_cast<TForm*>(Form3)}) {
        SCOPED_TRACE(form->Name().toStdString());
        const xcb_window_t window = WindowOf(form);
        EXPECT_FALSE(X11::Has(window, XCB_ATOM_WM_TRANSIENT_FOR)) << "free to stack under and over the main dialog";
        EXPECT_TRUE(X11::InState(window, "_NET_WM_STATE_SKIP_TASKBAR"));
        EXPECT_TRUE(X11::InState(window, "_NET_WM_STATE_SKIP_PAGER"));
    }
}

TEST_F(Desktop, ADemonstrationWindowStaysOutOfTheTaskListAcrossHidingAndShowing)
{
    ShowAndWait(Form2);
    const xcb_window_t window = WindowOf(Form2);
    for (int round = 0; round < 2; ++round) {
        Form2->Close();
        ShowAndWait(Form2);
        // The window manager writes the state anew from what it holds when it maximises the
        // window: the states it took at the mapping survive only if it honoured them.
        Form2->SetWindowState(TForm::wsMaximized);
        EXPECT_TRUE(QTest::qWaitFor([window] { return X11::InState(window, "_NET_WM_STATE_MAXIMIZED_VERT"); }));
        EXPECT_TRUE(X11::InState(window, "_NET_WM_STATE_SKIP_TASKBAR")) << "round " << round;
        EXPECT_TRUE(X11::InState(window, "_NET_WM_STATE_SKIP_PAGER")) << "round " << round;
        Form2->SetWindowState(TForm::wsNormal);
        EXPECT_TRUE(QTest::qWaitFor([window] { return !X11::InState(window, "_NET_WM_STATE_MAXIMIZED_VERT"); }));
    }
}

TEST_F(Desktop, MinimisingTheMainDialogTakesTheWindowsAlongAndRestoringBringsThemBack)
{
    ShowAndWait(Form2);
    const xcb_window_t window = WindowOf(Form2);
    const auto listed = [window] { return X11::Contains(X11::Values(X11::Root(), "_NET_CLIENT_LIST"), window); };

    Form1->Handle()->showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !listed(); })) << "withdrawn with the main dialog";
    Form1->Handle()->showNormal();
    EXPECT_TRUE(QTest::qWaitFor(listed));
    EXPECT_TRUE(X11::InState(window, "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_FALSE(X11::InState(WindowOf(Form1), "_NET_WM_STATE_HIDDEN"));
}

TEST_F(Desktop, TheMainDialogCanBeBroughtInFrontOfADemonstrationWindow)
{
    ShowAndWait(Form2);
    ShowAndWait(Form1);
    // Bottom to top.
    const auto aboveForm2 = [] {
        const std::vector<uint32_t> stacking = X11::Values(X11::Root(), "_NET_CLIENT_LIST_STACKING");
        const auto main = std::find(stacking.begin(), stacking.end(), WindowOf(Form1));
        const auto demo = std::find(stacking.begin(), stacking.end(), WindowOf(Form2));
        return main != stacking.end() && demo != stacking.end() && main > demo;
    };
    EXPECT_TRUE(QTest::qWaitFor(aboveForm2));
    ShowAndWait(Form2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !aboveForm2(); })) << "and behind it again";
}

TEST_F(Desktop, ClosingTheFrontWindowActivatesTheOneDirectlyBehindIt)
{
    ShowAndWait(Form2);
    ShowAndWait(Form3);
    Form3->Close();
    EXPECT_TRUE(QTest::qWaitFor([] {
        const std::vector<uint32_t> active = X11::Values(X11::Root(), "_NET_ACTIVE_WINDOW");
        return QApplication::activeWindow() == Form2->Handle() && !active.empty() && active.front() == WindowOf(Form2);
    }));
}

// Counts the resizes of a form's controls from the moment its window is mapped until it has been
// painted for the first time.
class ResizesAfterMapping : public QObject {
public:
    explicit ResizesAfterMapping(const TForm& form) : m_window{form.Handle()} { qApp->installEventFilter(this); }
    ~ResizesAfterMapping() override { qApp->removeEventFilter(this); }

    void Mapped() { m_mapped = true; }
    bool Painted() const { return m_painted; }
    const QStringList& Resized() const { return m_resized; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!m_mapped || !widget || widget->window() != m_window)
            return false;
        if (event->type() == QEvent::Paint && widget == m_window)
            m_painted = true;
        else if (event->type() == QEvent::Resize && !m_painted)
            m_resized << Described(*widget, static_cast<const QResizeEvent&>(*event));
        return false;
    }

private:
    static QString Described(const QWidget& widget, const QResizeEvent& event)
    {
        const QString name = widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
        return QStringLiteral("%1 %2x%3 from %4x%5")
            .arg(name)
            .arg(event.size().width())
            .arg(event.size().height())
            .arg(event.oldSize().width())
            .arg(event.oldSize().height());
    }

    QWidget* m_window;
    bool m_mapped{false};
    bool m_painted{false};
    QStringList m_resized;
};

TEST_F(Desktop, ADemonstrationWindowIsArrangedForItsRealFrameBeforeItIsMapped)
{
    for (TForm* form : {static_cast<TForm*>(Form2), static_cast<TForm*>(Form3)}) {
        SCOPED_TRACE(form->Name().toStdString());
        ResizesAfterMapping resizes(*form);
        form->Show();
        resizes.Mapped();
        EXPECT_TRUE(form->FrameKnown()) << "told by the window manager before the mapping";
        ASSERT_TRUE(QTest::qWaitFor([&] { return resizes.Painted() && form->FrameKnown(); }));

        EXPECT_EQ(resizes.Resized(), QStringList()) << "nothing moves once the window is on the screen";
        const QRect frame = form->Handle()->frameGeometry();
        const QRect client = form->Handle()->geometry();
        EXPECT_EQ(form->Frame(), (layout::Size{frame.width() - client.width(), frame.height() - client.height()}));
        EXPECT_NE(form->Frame(), TForm::DesignedFrame) << "openbox draws another frame than the designed one";
        EXPECT_EQ(form->Width(), 696) << "the stored outer size stays";
        EXPECT_EQ(form->ClientHeight(), client.height());
        EXPECT_EQ(form->ClientWidth(), client.width());
        const auto* statusBar = qobject_cast<TControl*>(form->property("StatusBar1").value<QObject*>());
        ASSERT_NE(statusBar, nullptr);
        EXPECT_EQ(statusBar->Bounds().Bottom(), client.height());
        EXPECT_EQ(statusBar->Width(), client.width());
    }
}

// Where the window manager put a window's frame: the client area's place on the root window less
// the frame's left and top edges as the window manager announces them. None before it has framed
// and mapped it.
std::optional<QPoint> OuterTopLeft(xcb_window_t window)
{
    const std::unique_ptr<xcb_query_tree_reply_t, FreeReply> tree(xcb_query_tree_reply(X11::Connection(), xcb_query_tree(X11::Connection(), window), nullptr));
    const std::unique_ptr<xcb_get_window_attributes_reply_t, FreeReply> attributes(
        xcb_get_window_attributes_reply(X11::Connection(), xcb_get_window_attributes(X11::Connection(), window), nullptr));
    const std::vector<uint32_t> extents = X11::Values(window, "_NET_FRAME_EXTENTS");
    if (!tree || tree->parent == tree->root || !attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || extents.size() != 4)
        return std::nullopt;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, FreeReply> place(
        xcb_translate_coordinates_reply(X11::Connection(), xcb_translate_coordinates(X11::Connection(), window, tree->root, 0, 0), nullptr));
    if (!place)
        return std::nullopt;
    return QPoint(place->dst_x - static_cast<int>(extents[0]), place->dst_y - static_cast<int>(extents[2]));
}

QPoint ClientTopLeft(xcb_window_t window)
{
    const std::unique_ptr<xcb_translate_coordinates_reply_t, FreeReply> place(
        xcb_translate_coordinates_reply(X11::Connection(), xcb_translate_coordinates(X11::Connection(), window, X11::Root(), 0, 0), nullptr));
    return place ? QPoint(place->dst_x, place->dst_y) : QPoint();
}

// When the window manager answers the question for the frame that a window will get, asked just
// before the window's first mapping.
enum class FrameAnswer { InTime, AfterTheMapping, Never };

// A window manager that never hears the question: as one that does not know it.
class FrameNeverAsked : public WindowSystemX11 {
public:
    using WindowSystemX11::WindowSystemX11;
    void AskFrame(QWidget&) override {}
};

class FirstShowing : public Desktop, public testing::WithParamInterface<FrameAnswer> {
protected:
    void SetUp() override
    {
        Desktop::SetUp();
        if (!IsSkipped() && GetParam() == FrameAnswer::Never)
            replaced = WindowSystem::Install(std::make_unique<FrameNeverAsked>(X11::Connection()));
    }
    void TearDown() override
    {
        if (replaced)
            WindowSystem::Install(std::move(replaced));
        Desktop::TearDown();
    }

    std::unique_ptr<WindowSystem> replaced;
};

// Held back, the window manager answers only after the window has been mapped; the toolkit saw
// no frame before, and the window stood off by its frame when it was placed by its client area.
TEST_P(FirstShowing, PutsTheFrameAtTheStoredPlaceAndNeverMovesIt)
{
    const std::vector<std::pair<TForm*, QPoint>> windows{{Form2, {1248, 151}}, {Form3, {1338, 263}}};
    for (const auto& row : windows) {
        // Named apart: clang 14 lets no lambda capture a structured binding.
        TForm* const form = row.first;
        const QPoint stored = row.second;
        SCOPED_TRACE(form->Name().toStdString());
        ASSERT_EQ(QPoint(form->Left(), form->Top()), stored);
        const bool held = GetParam() == FrameAnswer::AfterTheMapping;
        if (held)
            TestDesktop->HoldWindowManager();
        form->Show();
        if (held)
            TestDesktop->ReleaseWindowManager();

        // Every place the frame is seen at until the window is framed and painted.
        const xcb_window_t window = WindowOf(form);
        std::vector<QPoint> places;
        const bool shown = QTest::qWaitFor([&] {
            const std::optional<QPoint> place = OuterTopLeft(window);
            if (place && (places.empty() || places.back() != *place))
                places.push_back(*place);
            // The toolkit has seen the window's place once its client area stands where the
            // X server has it.
            const QPoint client = form->Handle()->geometry().topLeft();
            return place && form->FrameKnown() && form->Handle()->isVisible() && client == ClientTopLeft(window);
        });
        ASSERT_TRUE(shown);
        EXPECT_EQ(places, std::vector<QPoint>{stored}) << "where the window manager put the frame, in turn";
        EXPECT_EQ(QPoint(form->Left(), form->Top()), stored);
        EXPECT_EQ(form->Handle()->frameGeometry().topLeft(), stored);
    }
}

INSTANTIATE_TEST_SUITE_P(, FirstShowing, testing::Values(FrameAnswer::InTime, FrameAnswer::AfterTheMapping, FrameAnswer::Never),
                         [](const testing::TestParamInfo<FrameAnswer>& row) {
                             switch (row.param) {
                             case FrameAnswer::InTime: return "AnswerInTime";
                             case FrameAnswer::AfterTheMapping: return "AnswerAfterTheMapping";
                             case FrameAnswer::Never: return "NoAnswer";
                             }
                             return "";
                         });

// Resized by the window manager a pixel at a time, as a user drags the window's border, the
// window keeps painting into the memory it grew into the first time; and each size is painted
// whole, the form arranged for it.
TEST_F(Desktop, AWindowGrowingAPixelAtATimeKeepsItsBackingStoreMemory)
{
    ShowAndWait(Form2);
    QWidget* window = Form2->Handle();
    const auto paintedAt = [window](QSize size) {
        return QTest::qWaitFor([window, size] { return window->size() == size && window->backingStore()->size() == size; });
    };
    const auto memory = [window] {
        const auto* image = dynamic_cast<const QImage*>(window->backingStore()->paintDevice());
        return image ? image->constBits() : nullptr;
    };
    const auto resize = [window](QSize size) {
        const uint32_t values[] = {static_cast<uint32_t>(size.width()), static_cast<uint32_t>(size.height())};
        xcb_configure_window(X11::Connection(), static_cast<xcb_window_t>(window->winId()), XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        xcb_flush(X11::Connection());
    };

    QSize size = window->size() + QSize(0, 1);
    resize(size);
    ASSERT_TRUE(paintedAt(size));
    const uchar* grownInto = memory();
    ASSERT_NE(grownInto, nullptr);
    for (int step = 1; step <= 24; ++step) {
        SCOPED_TRACE(step);
        size += QSize(step % 2, 1);
        resize(size);
        ASSERT_TRUE(paintedAt(size));
        EXPECT_EQ(memory(), grownInto);
        EXPECT_EQ(Form2->ClientHeight(), size.height());
    }
}

// --- The focus frame of the row of tabs ---------------------------------------------------------

// Inside a tab: its rectangle less a margin, where the style paints the tab opaquely (its rounded
// corners and the frame beneath lie outside) and where it draws the current tab's focus frame.
QRect InsideTab(const QTabBar& row, int index)
{
    constexpr int margin{3};
    return row.tabRect(index).adjusted(margin, margin, -margin, -margin);
}

// What the screen shows inside each tab of the row.

std::vector<QImage> TabsOnScreen(const QTabBar& row)
{
    std::vector<QImage> tabs;
    for (int index = 0; index < row.count(); ++index) {
        const QRect tab = InsideTab(row, index);
        const QPoint topLeft = row.mapToGlobal(tab.topLeft());
        tabs.push_back(row.screen()->grabWindow(0, topLeft.x(), topLeft.y(), tab.width(), tab.height()).toImage());
    }
    return tabs;
}

// The toolkit's own row of tabs, alone in a window of its own, made to look like the program's
// row: the same tabs, font, palette and size.
class PlainRow {
public:
    explicit PlainRow(const QTabBar& row)
    {
        m_window.setWindowTitle(QStringLiteral("plain row of tabs"));
        // At the same place in a window of the same size: the style's gradients round by where
        // they fall in the window's backing store.
        m_window.resize(row.window()->size());
        m_row->setFont(row.font());
        m_row->setPalette(row.palette());
        m_row->setDocumentMode(row.documentMode());
        m_row->setExpanding(row.expanding());
        m_row->setDrawBase(row.drawBase());
        m_row->setElideMode(row.elideMode());
        m_row->setIconSize(row.iconSize());
        for (int index = 0; index < row.count(); ++index) {
            m_row->addTab(row.tabIcon(index), row.tabText(index));
            m_row->setTabVisible(index, row.isTabVisible(index));
            m_row->setTabEnabled(index, row.isTabEnabled(index));
        }
        m_row->setFocusPolicy(Qt::StrongFocus);
        m_row->setGeometry(QRect(row.mapTo(row.window(), QPoint(0, 0)), row.size()));
    }

    QTabBar& Row() { return *m_row; }

    [[nodiscard]] bool ShowActive()
    {
        m_window.show();
        return QTest::qWaitFor([this] {
            if (QApplication::activeWindow() == &m_window)
                return true;
            m_window.activateWindow();
            return false;
        });
    }
    xcb_window_t Window() const { return static_cast<xcb_window_t>(m_window.winId()); }
    void Hide() { m_window.hide(); }

    enum class Focus { None, ByKeyboard };

    // The tabs as the screen shows them with that tab current and the focus so; once the screen
    // shows what the row paints (drawn into an image, the toolkit's row paints the same).
    std::vector<QImage> TabsIn(int current, Focus focus)
    {
        m_row->setCurrentIndex(current);
        if (focus == Focus::ByKeyboard) {
            // As Qt marks a window that Tab moved the focus in.
            m_window.setAttribute(Qt::WA_KeyboardFocusChange);
            m_row->setFocus(Qt::TabFocusReason);
        } else {
            m_row->clearFocus();
        }
        // Drawn where it lies in the window, as the window's backing store has it.
        QImage painted(m_window.size(), QImage::Format_RGB32);
        std::vector<QImage> tabs;
        const bool shown = QTest::qWaitFor([&] {
            painted.fill(Qt::black);
            m_row->render(&painted, m_row->pos());
            tabs = TabsOnScreen(*m_row);
            for (int index = 0; index < m_row->count(); ++index) {
                const QImage& onScreen = tabs[static_cast<std::size_t>(index)];
                if (onScreen != painted.copy(InsideTab(*m_row, index).translated(m_row->pos())).convertToFormat(onScreen.format()))
                    return false;
            }
            return true;
        });
        EXPECT_TRUE(shown) << "the plain row with tab " << current << " current never reached the screen";
        return tabs;
    }

private:
    QWidget m_window;
    QTabBar* m_row{new QTabBar(&m_window)};
};

struct TabRowFocusCase {
    const char* name;
    std::function<TPageControl*()> pageControl;
    // The key that shows another page while the focus is on the row.
    Qt::Key pageKey;
    Qt::KeyboardModifiers pageModifiers;
};

using case_names::PrintTo;

class TabRowFocus : public Desktop, public testing::WithParamInterface<TabRowFocusCase> {
protected:
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

// Tab onto the row, another page, Tab away: the screen shows inside the tabs what the toolkit's
// own row shows in the same state, so the current tab carries the style's focus frame exactly
// while the row has the focus.
TEST_P(TabRowFocus, ShowsTheToolkitsFocusFrameWhileTheRowHasTheFocus)
{
    const TabRowFocusCase& row = GetParam();
    TPageControl* pageControl = row.pageControl();
    TForm* form = pageControl->ParentForm();
    ShowAndWait(form);
    const QTabBar* tabs = pageControl->Handle()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    const int first = tabs->currentIndex();
    const int other = 1 - first;

    // 1. What the toolkit's row shows, tab by tab, with either tab current and the focus on it
    // or not; inside the current tab the focus frame makes the difference.
    std::vector<QImage> unfocused[2];
    std::vector<QImage> focused[2];
    {
        PlainRow plain(*tabs);
        ASSERT_TRUE(plain.ShowActive());
        for (int index = 0; index < plain.Row().count(); ++index)
            ASSERT_EQ(plain.Row().tabRect(index), tabs->tabRect(index)) << "tabs laid out alike";
        for (int current : {first, other}) {
            unfocused[current] = plain.TabsIn(current, PlainRow::Focus::None);
            focused[current] = plain.TabsIn(current, PlainRow::Focus::ByKeyboard);
            ASSERT_NE(focused[current][static_cast<std::size_t>(current)], unfocused[current][static_cast<std::size_t>(current)])
                << "no focus frame inside the current tab of the toolkit's row";
            ASSERT_EQ(focused[current][static_cast<std::size_t>(1 - current)], unfocused[current][static_cast<std::size_t>(1 - current)]);
        }
        // openbox hands the focus on to another window once it has seen this one go; only
        // after that is the form's activation the last word.
        const xcb_window_t plainWindow = plain.Window();
        plain.Hide();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !X11::Contains(X11::Values(X11::Root(), "_NET_ACTIVE_WINDOW"), plainWindow); }));
    }

    // 2. The program's row, the window's first focus on the grid above it.
    ShowAndWait(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return X11::Values(X11::Root(), "_NET_ACTIVE_WINDOW") == std::vector<uint32_t>{WindowOf(form)}; }));
    ASSERT_FALSE(tabs->hasFocus());
    const auto shows = [tabs](const std::vector<QImage>& expected) { return QTest::qWaitFor([&] { return TabsOnScreen(*tabs) == expected; }); };
    EXPECT_TRUE(shows(unfocused[first])) << "before the focus came";

    Press(Qt::Key_Tab);
    ASSERT_TRUE(tabs->hasFocus());
    EXPECT_TRUE(shows(focused[first])) << "tabbed onto the row";

    Press(row.pageKey, row.pageModifiers);
    ASSERT_EQ(tabs->currentIndex(), other);
    ASSERT_TRUE(tabs->hasFocus());
    EXPECT_TRUE(shows(focused[other])) << "on the other page";

    Press(Qt::Key_Tab);
    ASSERT_FALSE(tabs->hasFocus());
    EXPECT_TRUE(shows(unfocused[other])) << "tabbed away from the row";
}

// Both windows start on their second page: Left and Ctrl+Tab both show the first.
INSTANTIATE_TEST_SUITE_P(, TabRowFocus,
                         testing::Values(TabRowFocusCase{"Form2Left", [] { return Form2->PageControl1; }, Qt::Key_Left, Qt::NoModifier},
                                         TabRowFocusCase{"Form2CtrlTab", [] { return Form2->PageControl1; }, Qt::Key_Tab, Qt::ControlModifier},
                                         TabRowFocusCase{"Form3Left", [] { return Form3->PageControl1; }, Qt::Key_Left, Qt::NoModifier},
                                         TabRowFocusCase{"Form3CtrlTab", [] { return Form3->PageControl1; }, Qt::Key_Tab, Qt::ControlModifier}),
                         CaseName<TabRowFocusCase>);

// Whether the window manager has dealt with everything this process asked of it so far: it takes
// requests in the order they come, so once it has answered a question sent last, it has done what
// came before. A second question covers what the first one's requests set off in turn (a focus
// change is reported back to the window manager and only then announced on the root window).
[[nodiscard]] bool WindowManagerCaughtUp()
{
    xcb_connection_t* connection = X11::Connection();
    const xcb_atom_t extents = X11::Atom("_NET_FRAME_EXTENTS");
    for (int question = 0; question < 2; ++question) {
        const xcb_window_t probe = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, X11::Root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = probe;
        request.type = X11::Atom("_NET_REQUEST_FRAME_EXTENTS");
        xcb_send_event(connection, 0, X11::Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(connection);
        const bool answered = QTest::qWaitFor([probe, extents] { return X11::Has(probe, extents); });
        xcb_destroy_window(connection, probe);
        xcb_flush(connection);
        if (!answered)
            return false;
    }
    return true;
}

xcb_window_t ActiveWindow()
{
    const std::vector<uint32_t> active = X11::Values(X11::Root(), "_NET_ACTIVE_WINDOW");
    return active.empty() ? xcb_window_t{XCB_WINDOW_NONE} : active.front();
}

// A learner's window built again from a save, in the same X window: the learner saves in an
// editor beside it (the main dialog stands in for the editor), which keeps the focus; a window
// that had the focus keeps it.
enum class ActiveAtTheSave { Editor, LearnersWindow };

struct ReloadFocusCase {
    const char* name;
    ActiveAtTheSave active;
};

class ReloadFocus : public Desktop, public testing::WithParamInterface<ReloadFocusCase> {};

TEST_P(ReloadFocus, StaysWithTheWindowThatHadItAndTheFrameStaysInPlace)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("mine.json"));
    // The second definition asks for more room than the window has: it grows as it is shown.
    const auto save = [&path](const char* caption, int smallestBody) {
        QSaveFile file(path);
        const QByteArray text = QByteArray(R"({"class": "TForm", "name": "Mine", "settings": [["Width", 300], ["Height", 200], ["Caption", ")") +
                                caption + R"("]], "children": [{"class": "TPanel", "name": "Header", "settings": [["Align", "alTop"]]},
                                {"class": "TPanel", "name": "Body", "settings": [["Align", "alClient"], ["Constraints.MinHeight", )" +
                                QByteArray::number(smallestBody) + "]]}]}";
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
    };
    ASSERT_TRUE(save("첫째", 0));
    OpenedDefinition definition(path);
    ShowAndWait(definition.Form());
    if (GetParam().active == ActiveAtTheSave::Editor)
        ShowAndWait(Form1);
    const QPointer<TForm> old = definition.Form();
    ASSERT_TRUE(QTest::qWaitFor([&old] { return OuterTopLeft(WindowOf(old)).has_value(); }));
    const QPoint place = *OuterTopLeft(WindowOf(old));
    const xcb_window_t window = WindowOf(old);

    ASSERT_TRUE(save("둘째", 300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return definition.Form()->Caption() == QStringLiteral("둘째"); }));
    ASSERT_TRUE(WindowManagerCaughtUp());
    TForm* reloaded = definition.Form();
    EXPECT_EQ(reloaded, old.data());
    EXPECT_EQ(WindowOf(reloaded), window) << "the same X window: the window manager sees no new one";
    EXPECT_EQ(reloaded->Caption(), QStringLiteral("둘째"));
    EXPECT_TRUE(QTest::qWaitFor([reloaded] { return OuterTopLeft(WindowOf(reloaded)).has_value(); }));
    EXPECT_EQ(OuterTopLeft(WindowOf(reloaded)), place);
    EXPECT_GE(reloaded->ClientHeight(), 300) << "the window grew to its new smallest size";
    if (GetParam().active == ActiveAtTheSave::Editor) {
        EXPECT_EQ(QApplication::activeWindow(), Form1->Handle());
        EXPECT_EQ(ActiveWindow(), WindowOf(Form1));
    } else {
        EXPECT_TRUE(QTest::qWaitFor([reloaded] { return QApplication::activeWindow() == reloaded->Handle() && ActiveWindow() == WindowOf(reloaded); }));
    }
}

INSTANTIATE_TEST_SUITE_P(, ReloadFocus,
                         testing::Values(ReloadFocusCase{"EditorKeepsIt", ActiveAtTheSave::Editor},
                                         ReloadFocusCase{"LearnersWindowKeepsIt", ActiveAtTheSave::LearnersWindow}),
                         CaseName<ReloadFocusCase>);

// Ctrl+R builds a demonstration window again inside the same X window, where it stands, with
// the focus where it was.
TEST_F(Desktop, CtrlRKeepsTheSameWindowInItsPlace)
{
    ShowAndWait(Form2);
    ASSERT_TRUE(QTest::qWaitFor([] { return OuterTopLeft(WindowOf(Form2)).has_value(); }));
    ASSERT_TRUE(WindowManagerCaughtUp());
    const xcb_window_t window = WindowOf(Form2);
    const QPoint place = *OuterTopLeft(window);
    const QPointer<QObject> grid = Form2->FindComponent(QStringLiteral("StringGrid1"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);

    ASSERT_TRUE(QTest::qWaitFor([&grid] { return grid.isNull(); })) << "the controls are made anew";
    ASSERT_TRUE(WindowManagerCaughtUp());
    EXPECT_EQ(WindowOf(Form2), window);
    EXPECT_EQ(OuterTopLeft(window), place);
    EXPECT_TRUE(QTest::qWaitFor([] { return ActiveWindow() == WindowOf(Form2); }));
    EXPECT_EQ(Form2->ActiveControl(), Form2->FindComponent(QStringLiteral("StringGrid1")));
}

// The chosen control's outline on the screen itself: a line of its colour just outside the
// control's bounds and a tint over it, as the window manager composes the window.
TEST_F(Desktop, TheChosenControlIsOutlinedOnTheScreen)
{
    ShowAndWait(Form2);
    ASSERT_TRUE(WindowManagerCaughtUp());
    FormEditor* editor = FormEditor::Of(*Form2);
    ASSERT_NE(editor, nullptr);
    editor->SetWindowShown(true, FormEditor::Activation::Keep);
    auto* grid = qobject_cast<TControl*>(Form2->FindComponent(QStringLiteral("StringGrid1")));
    editor->Choose(grid);
    const QRect bounds(grid->Handle()->mapToGlobal(QPoint(0, 0)), grid->Handle()->size());
    const QColor outline(0x1a, 0x73, 0xe8);

    // Sampled down the middle of the grid's lower edge (its other edges are the window's): the
    // grid's own content, tinted, then the line just below the grid.
    const auto sample = [&] {
        return QGuiApplication::primaryScreen()->grabWindow(0, bounds.center().x(), bounds.bottom() - 10, 1, 12).toImage();
    };
    const auto line = [&] { return sample().pixelColor(0, 11); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return line() == outline; }, 5000)) << "below the grid: " << line().name().toStdString();
    const QColor inside = sample().pixelColor(0, 0);
    EXPECT_GT(inside.blue(), inside.red()) << "a blue tint over the grid: " << inside.name().toStdString();
    EXPECT_NE(inside, outline);

    editor->SetWindowShown(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return line() != outline; }, 5000)) << "gone with the property window";
}

// The program itself, started on the desktop and asked to stop by a signal.
class ProgramOnTheDesktop : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (!TestDesktop || !TestDesktop->Running())
            GTEST_SKIP() << "no X11 desktop for this test: " << (TestDesktop ? TestDesktop->Failure().toStdString() : "none started");
    }

    // The program's main dialog once the window manager has taken it on.
    static xcb_window_t MainDialogOf(qint64 pid)
    {
        for (const uint32_t window : X11::Values(X11::Root(), "_NET_CLIENT_LIST")) {
            const std::vector<uint32_t> windowPid = X11::Values(window, "_NET_WM_PID");
            if (!windowPid.empty() && windowPid.front() == pid && X11::Bytes(window, "_NET_WM_NAME") == "Form1")
                return window;
        }
        return XCB_WINDOW_NONE;
    }
};

TEST_P(ProgramOnTheDesktop, EndsInOrderWithExitCodeZero)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ALIGNDEMO_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());

    xcb_window_t mainDialog = XCB_WINDOW_NONE;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (mainDialog = MainDialogOf(program.processId())) != XCB_WINDOW_NONE; }, 30000))
        << program.readAllStandardError().toStdString();
    EXPECT_EQ(X11::Bytes(mainDialog, XCB_ATOM_WM_CLASS), QByteArray("aligndemo\0aligndemo\0", 20));
    EXPECT_EQ(X11::Bytes(mainDialog, XCB_ATOM_WM_ICON_NAME), "aligndemo");

    ::kill(static_cast<pid_t>(program.processId()), GetParam());
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(, ProgramOnTheDesktop, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& row) { return std::string(sigabbrev_np(row.param)); });

// A learner's window with an edit not saved, and the program ended by SIGTERM: nobody can be asked,
// so the edit is copied, and the next start offers the copy. Driven on the real desktop with the
// keyboard, as a learner would.
class UnsavedEditsAtAnEnd : public testing::Test {
protected:
    void SetUp() override
    {
        if (!TestDesktop || !TestDesktop->Running())
            GTEST_SKIP() << "no X11 desktop for this test: " << (TestDesktop ? TestDesktop->Failure().toStdString() : "none started");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is not installed";
        ASSERT_TRUE(folder.isValid());
        path = QDir(folder.path()).filePath(QStringLiteral("mine.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"class": "TForm", "name": "Mine", "settings": [["Width", 300], ["Height", 200], ["Caption", "Mine"]],
                      "children": [{"class": "TPanel", "name": "Header", "settings": [["Align", "alTop"], ["Height", 40]]}]})");
    }

    void Start(QProcess& program) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(folder.path()).filePath(QStringLiteral("data")));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ALIGNDEMO_PROGRAM), {path});
        ASSERT_TRUE(program.waitForStarted());
    }

    // The program's window of that title, once the window manager has taken it on.
    static xcb_window_t WindowOf(const QProcess& program, const QByteArray& title)
    {
        for (const uint32_t window : X11::Values(X11::Root(), "_NET_CLIENT_LIST")) {
            const std::vector<uint32_t> windowPid = X11::Values(window, "_NET_WM_PID");
            if (!windowPid.empty() && windowPid.front() == program.processId() && X11::Bytes(window, "_NET_WM_NAME") == title)
                return window;
        }
        return XCB_WINDOW_NONE;
    }

    static bool Xdotool(const QStringList& arguments)
    {
        QProcess xdotool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(TestDesktop->Display()));
        xdotool.setProcessEnvironment(environment);
        xdotool.start(QStringLiteral("xdotool"), arguments);
        return xdotool.waitForFinished(20000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
    }

    QStringList RecoveryCopies() const
    {
        return QDir(QDir(folder.path()).filePath(QStringLiteral("data/aligndemo/recovery"))).entryList(QDir::Files);
    }

    QTemporaryDir folder;
    QString path;
};

TEST_F(UnsavedEditsAtAnEnd, SigtermLeavesACopyThatTheNextStartOffers)
{
    QProcess program;
    Start(program);
    xcb_window_t window = XCB_WINDOW_NONE;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (window = WindowOf(program, "Mine")) != XCB_WINDOW_NONE; }, 30000));
    ASSERT_TRUE(Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)}));

    // Shift+F12, the header in the tree, Tab past Left, Top and Width to its Height, a new number.
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("shift+F12")}));
    // The keys go to the property window once the window manager has given it the focus.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const xcb_window_t properties = WindowOf(program, QByteArray("속성 — Mine"));
            return properties != XCB_WINDOW_NONE && ActiveWindow() == properties;
        },
        10000));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                         QStringLiteral("Tab"), QStringLiteral("ctrl+a"), QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("Return")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return X11::Bytes(window, "_NET_WM_NAME") == "Mine*"; }, 10000)) << "the modified mark";
    EXPECT_TRUE(RecoveryCopies().isEmpty()) << "no copy while the program runs, before its time";

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(RecoveryCopies().size(), 1);

    QProcess again;
    Start(again);
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowOf(again, QByteArray("복구")) != XCB_WINDOW_NONE; }, 30000)) << "the copy offered";
    again.kill();
    again.waitForFinished(10000);
}

} // namespace
