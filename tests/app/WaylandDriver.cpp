// Built together with the program's own main routine into a check program for Wayland: from the
// moment Qt's application object exists it waits for the main dialog, presses both buttons through
// their accessibility Press action, checks the windows and closes the main dialog as the
// compositor's close button would. The program itself carries none of this.
//
// Progress goes to standard output. A failed check goes to standard error and ends the program,
// so that the caller sees it there; standard error stays empty when everything holds.
#include "components/core/Application.h"
#include "components/core/Form.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One step: a condition to wait for, then what to check and do once it holds.
struct Step {
    const char* waitingFor;
    std::function<bool()> ready;
    std::function<void()> act;
};

// The main dialog's size before its frame asked for more.
QSize mainDialogSize;

void Fail(const QString& message)
{
    std::fprintf(stderr, "wayland check: %s\n", qPrintable(message));
    std::fflush(stderr);
    if (Application)
        Application->Terminate();
    else
        QCoreApplication::exit(1);
}

void Say(const QString& message)
{
    std::printf("wayland check: %s\n", qPrintable(message));
    std::fflush(stdout);
}

bool Exposed(const TForm* form)
{
    return form && form->IsShown() && form->Handle()->windowHandle() && form->Handle()->windowHandle()->isExposed();
}

// The button of this caption in the main dialog, found and pressed as a screen reader does.
void Press(const QString& caption)
{
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(Form1->Handle());
    for (int index = 0; dialog && index < dialog->childCount(); ++index) {
        QAccessibleInterface* child = dialog->child(index);
        if (child && child->role() == QAccessible::PushButton && child->text(QAccessible::Name) == caption && child->actionInterface()) {
            child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            Say(QStringLiteral("pressed \"%1\" through its Press action").arg(caption));
            return;
        }
    }
    Fail(QStringLiteral("no push button \"%1\" in the main dialog's accessibility tree").arg(caption));
}

void CheckMainDialogFrame()
{
    const Qt::WindowFlags flags = Form1->Handle()->windowHandle()->flags();
    if (flags.testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
        Fail(QStringLiteral("the main dialog asks for minimise or maximise buttons"));
    if (!flags.testFlag(Qt::CustomizeWindowHint) || !flags.testFlag(Qt::WindowCloseButtonHint))
        Fail(QStringLiteral("the main dialog does not choose its own title-bar buttons (only close)"));
    const QWidget* window = Form1->Handle();
    if (window->minimumSize() != window->maximumSize())
        Fail(QStringLiteral("the main dialog's size is not fixed"));
    Say(QStringLiteral("main dialog: close button only, fixed size %1 x %2").arg(window->width()).arg(window->height()));
}

void Run(std::vector<Step> steps)
{
    auto* timer = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(30'000);
    auto next = std::make_shared<std::size_t>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, next, steps = std::move(steps)] {
        if (*next == steps.size()) {
            timer->stop();
            return;
        }
        const Step& step = steps[*next];
        if (!step.ready()) {
            if (deadline->hasExpired()) {
                timer->stop();
                Fail(QStringLiteral("gave up waiting for %1").arg(QString::fromLatin1(step.waitingFor)));
            }
            return;
        }
        ++*next;
        *deadline = QDeadlineTimer(30'000);
        step.act();
    });
    timer->start(10);
}

void StartDriver()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        Fail(QStringLiteral("running on the \"%1\" platform, not on Wayland").arg(QGuiApplication::platformName()));
        return;
    }
    Run({
        {"the main dialog", [] { return Exposed(Form1); }, [] {
             Say(QStringLiteral("the main dialog is shown"));
             CheckMainDialogFrame();
             // Qt's own decoration draws a maximise button regardless; this is what it asks for.
             QWindow* window = Form1->Handle()->windowHandle();
             mainDialogSize = window->size();
             window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
         }},
        {"the compositor to maximise the main dialog", [] {
             const QWindow* window = Form1->Handle()->windowHandle();
             return window->windowStates() == Qt::WindowMaximized && window->size() != mainDialogSize;
         }, [] {
             Say(QStringLiteral("the main dialog took the compositor's size when maximised"));
             QWindow* window = Form1->Handle()->windowHandle();
             window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
         }},
        {"the main dialog to be back at its own size", [] {
             const QWindow* window = Form1->Handle()->windowHandle();
             return window->windowStates() == Qt::WindowNoState && window->size() == mainDialogSize &&
                    Form1->Handle()->minimumSize() == Form1->Handle()->maximumSize();
         }, [] {
             Say(QStringLiteral("restored, the main dialog is fixed at its own size again"));
             Press(QStringLiteral("Align 변경"));
         }},
        {"the top-aligned window", [] { return Exposed(Form2); }, [] {
             Say(QStringLiteral("Form2 is shown, %1 x %2").arg(Form2->Handle()->width()).arg(Form2->Handle()->height()));
             Press(QStringLiteral("패널로감싸기"));
         }},
        {"the panel-wrapped window", [] { return Exposed(Form3); }, [] {
             Say(QStringLiteral("Form3 is shown, %1 x %2").arg(Form3->Handle()->width()).arg(Form3->Handle()->height()));
             // What the compositor's close button asks for.
             Form1->Handle()->close();
             Say(QStringLiteral("closed the main dialog"));
         }},
    });
}

// Runs once Qt's application object exists, before the program builds its forms.
void Install()
{
    QTimer::singleShot(0, qApp, &StartDriver);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
