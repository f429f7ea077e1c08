/*
 * Drives a TApplication inside the test process and checks how exceptions from event handlers,
 * paint handlers and start-up code become reports. The forms are built from inline JSON
 * definitions, and their handlers call a replaceable action, so a test picks the failure at run
 * time. The Shell fixture installs a presenter that collects report boxes in a vector, which the
 * tests then compare with the expected texts and captions. It sets up the global Screen before
 * Application for each test and deletes them in the opposite order.
 */
#include "app/ExceptionReport.h"
#include "app/ProgramMain.h"
#include "components/controls/Button.h"
#include "components/controls/Splitter.h"
#include "components/core/Application.h"
#include "components/core/Exception.h"
#include "components/core/Guard.h"
#include "components/core/Screen.h"
#include "components/reader/FormReader.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ShowForm.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

// A form whose button throws whatever the test asks for.
class TThrowingForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TButton* Button1 MEMBER Button1)

public:
    explicit TThrowingForm(TComponent* owner) : TForm{owner}
    {
        // The definition refers to the C++ side by name: Button1 is the property declared above
        // and Button1Click the invokable method below. Renaming one of them means changing the
        // string as well, which the compiler cannot check.
        FormReader::ReadFrom(*this, R"({"class": "TThrowingForm", "name": "ThrowingForm",
            "settings": [["ClientWidth", 200], ["ClientHeight", 60], ["Caption", "Throwing"]],
            "children": [{"class": "TButton", "name": "Button1", "settings": [["Left", 8], ["Top", 8], ["OnClick", "Button1Click"]]}]})");
    }

    // Member initialisers run before the constructor body, so this null does not overwrite the
    // pointer that reading the definition puts here.
    TButton* Button1{nullptr};
    std::function<void()> action;
    int clicks{0};

    Q_INVOKABLE void Button1Click(TObject*)
    {
        // Counted before the action runs, so a click whose action throws is still counted.
        ++clicks;
        if (action)
            action();
    }
};

// A form whose divider's paint handler throws whatever the test asks for.
class TPaintingForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TSplitter* Splitter1 MEMBER Splitter1)

public:
    explicit TPaintingForm(TComponent* owner) : TForm{owner}
    {
        FormReader::ReadFrom(*this, R"({"class": "TPaintingForm", "name": "PaintingForm",
            "settings": [["ClientWidth", 200], ["ClientHeight", 60], ["Caption", "Painting"]],
            "children": [{"class": "TSplitter", "name": "Splitter1",
                          "settings": [["Align", "alTop"], ["Height", 3], ["OnPaint", "Splitter1Paint"]]}]})");
    }

    TSplitter* Splitter1{nullptr};
    std::function<void()> action;
    int paints{0};

    Q_INVOKABLE void Splitter1Paint(TObject*)
    {
        // Counted first, so the test can tell that a failing paint did reach the handler.
        ++paints;
        if (action)
            action();
    }
};

// A form class that has no stored definition.
class TUndefinedForm : public TForm {
    Q_OBJECT
public:
    // Reading fails inside the constructor, so no finished form ever exists and the exception
    // leaves through whoever is creating it.
    explicit TUndefinedForm(TComponent* owner) : TForm{owner} { FormReader::Read(*this); }
};

namespace {

class Shell : public testing::Test {
protected:
    void SetUp() override
    {
        ExceptionReport::Install();
        ExceptionReport::SetPresenter([this](const ExceptionReport::Box& box) {
            reports.push_back(box);
            activeDuringReport = QApplication::activeWindow();
        });
        Screen = new TScreen;
        // The tests expect the caption "Layout" from this path: the folders go, including the dot
        // in demo.d, then LAYOUT.DEMO is cut at its first dot and LAYOUT becomes Layout.
        Application = new TApplication(QStringLiteral("/opt/demo.d/bin/LAYOUT.DEMO"));
    }

    void TearDown() override
    {
        delete Application;
        Application = nullptr;
        delete Screen;
        Screen = nullptr;
        // The presenter captured this fixture, so it must be gone before the fixture is destroyed.
        // Resetting it after the deletions keeps it in place for a report made while they run.
        ExceptionReport::SetPresenter(nullptr);
    }

    std::vector<ExceptionReport::Box> reports;
    QWidget* activeDuringReport{nullptr};
};

TEST_F(Shell, AnExceptionInAHandlerIsReportedAndTheProgramGoesOn)
{
    TThrowingForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_TRUE(ShowAndActivate(*form));

    // An empty list in texts means no report at all, while a list holding one empty string means a
    // report without text.
    struct Row {
        const char* name;
        std::function<void()> action;
        std::vector<QString> texts;
    };
    const Row rows[] = {
        {"family member", [] { throw Exception(QStringLiteral("디스크가 가득 찼습니다")); }, {QStringLiteral("디스크가 가득 찼습니다.")}},
        {"abort is silent", [] { throw EAbort(QStringLiteral("ignored")); }, {}},
        {"foreign object", [] { throw std::runtime_error("not ours"); }, {QString()}},
        {"nothing thrown", nullptr, {}},
    };
    int clicks = 0;
    for (const Row& row : rows) {
        reports.clear();
        form->action = row.action;
        QTest::mouseClick(form->Button1->Handle(), Qt::LeftButton);
        // The same form serves all rows, so the count runs on from 1 to 4. A handler that stopped
        // working after an exception would fail in the next row.
        EXPECT_EQ(form->clicks, ++clicks) << row.name;
        std::vector<QString> texts;
        for (const auto& box : reports) {
            texts.push_back(box.text);
            EXPECT_EQ(box.caption, QStringLiteral("Layout")) << row.name;
        }
        EXPECT_EQ(texts, row.texts) << row.name;
    }
}

TEST_F(Shell, ADragIsCancelledBeforeTheReport)
{
    QWidget grabber;
    grabber.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grabber));
    // A widget must be visible to grab the mouse, hence the wait for exposure above.
    grabber.grabMouse();
    Guarded([] { throw Exception(QStringLiteral("during a drag")); });
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    ASSERT_EQ(reports.size(), 1u);
}

// Qt's complaints while a test runs, such as a painter left active on its device.
class QtWarnings {
public:
    // The target is set before the handler is installed, and the destructor undoes both in the
    // opposite order, so the handler has somewhere to write while this object has it installed.
    QtWarnings() { s_warnings = &m_warnings; m_previous = qInstallMessageHandler(&Record); }
    ~QtWarnings()
    {
        qInstallMessageHandler(m_previous);
        s_warnings = nullptr;
    }
    const std::vector<QString>& Texts() const { return m_warnings; }

private:
    // Qt takes a plain function pointer, so this is static and reaches the object through
    // s_warnings. Two objects alive at once would therefore disturb each other. Recorded messages
    // are not passed on to the previous handler.
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && s_warnings)
            s_warnings->push_back(text);
    }
    static inline std::vector<QString>* s_warnings{nullptr};
    std::vector<QString> m_warnings;
    QtMessageHandler m_previous{nullptr};
};

TEST_F(Shell, AnExceptionWhilePaintingIsReportedAfterThePaintReturned)
{
    TPaintingForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_TRUE(ShowAndActivate(*form));
    QWidget* bar = form->Splitter1->Handle();
    ASSERT_NE(bar, nullptr);

    struct Row {
        const char* name;
        std::function<void()> action;
        std::vector<QString> texts;
    };
    const Row rows[] = {
        {"family member", [] { throw Exception(QStringLiteral("그릴 수 없습니다")); }, {QStringLiteral("그릴 수 없습니다.")}},
        {"abort is silent", [] { throw EAbort(QStringLiteral("ignored")); }, {}},
        {"foreign object", [] { throw std::runtime_error("not ours"); }, {QString()}},
    };
    for (const Row& row : rows) {
        reports.clear();
        const QtWarnings warnings;
        // Showing the form and earlier rows have already painted, so the checks count from here.
        const int paints = form->paints;

        // Two failing paints, each returning before anything is reported.
        form->action = row.action;
        // Unlike update(), repaint() paints before it returns, so the next line looks at the
        // reports with no event loop turn in between.
        bar->repaint();
        EXPECT_TRUE(reports.empty()) << row.name << ": reported from within the paint";
        bar->repaint();
        EXPECT_TRUE(reports.empty()) << row.name << ": reported from within the paint";
        ASSERT_EQ(form->paints, paints + 2) << row.name;
        // Cleared before events are processed, so a paint delivered there cannot throw and add a
        // second report.
        form->action = nullptr;

        // The loop shows one report for both; then it goes on, and painting works again.
        QCoreApplication::processEvents();
        std::vector<QString> texts;
        for (const auto& box : reports)
            texts.push_back(box.text);
        EXPECT_EQ(texts, row.texts) << row.name;
        bar->repaint();
        EXPECT_EQ(form->paints, paints + 3) << row.name;
        // The count is unchanged after the good paint: the earlier failure is not reported again.
        EXPECT_EQ(reports.size(), row.texts.size()) << row.name;
        EXPECT_FALSE(bar->paintingActive()) << row.name;
        EXPECT_EQ(warnings.Texts(), std::vector<QString>{}) << row.name;
    }
}

TEST_F(Shell, AFailureDuringStartUpIsReportedAndNullsTheReference)
{
    TThrowingForm* first = nullptr;
    TUndefinedForm* undefined = nullptr;
    bool ran = false;
    MainRoutine([&] {
        Application->CreateForm(first);
        Application->CreateForm(undefined);
        ran = true;
    });
    EXPECT_FALSE(ran);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(undefined, nullptr);
    // The first form created becomes the main form, and the failed second one does not take its
    // place.
    EXPECT_EQ(Application->MainForm(), first);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].caption, QStringLiteral("Layout"));
    EXPECT_EQ(reports[0].text, QStringLiteral("Resource TUndefinedForm not found."));
}

TEST_F(Shell, AForeignObjectEscapingStartUpGivesAnEmptyReport)
{
    // An int has no message to read, so the report carries the usual caption and an empty text.
    MainRoutine([] { throw 42; });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, QString());
    EXPECT_EQ(reports[0].caption, QStringLiteral("Layout"));
}

TEST_F(Shell, RunShowsTheMainFormInItsWindowState)
{
    for (const TForm::TWindowState state : {TForm::wsNormal, TForm::wsMaximized, TForm::wsMinimized}) {
        TThrowingForm* form = nullptr;
        Application->CreateForm(form);
        form->SetWindowState(state);
        // Queued before Run because Run blocks; it fires once the loop turns and ends it.
        QTimer::singleShot(0, [] { Application->Terminate(); });
        Application->Run();
        EXPECT_EQ(form->WindowState(), state);
        // A minimised form counts as shown too.
        EXPECT_TRUE(form->IsShown());
        // The forms go before their application. A new application is needed for each state
        // because the first form it creates is the main form that Run shows; TearDown deletes the
        // last one.
        Application->DestroyForms();
        delete Application;
        Application = new TApplication(QStringLiteral("LAYOUT.DEMO"));
    }
}

} // namespace

#include "ShellTest.moc"
