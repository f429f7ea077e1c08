#include "components/core/Application.h"

#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/core/Screen.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QResource>
#include <QTimer>
#include <QWidget>

TApplication* Application = nullptr;

TApplication::TApplication(const QString& executablePath)
    : m_title{TitleFromExecutablePath(executablePath)}
    , m_icon{LoadIcon()}
{
    QGuiApplication::setWindowIcon(m_icon);
    qApp->installEventFilter(this);
}

TApplication::~TApplication()
{
    DestroyForms();
}

QIcon TApplication::LoadIcon()
{
    // The pixels are kept raw and uncompressed in the program (32 x 32, RGBA, row by row, made
    // from app/MAINICON.png at build time by app/IconPixels.cpp), so that starting needs no
    // image decoder: the image reads them where they lie.
    constexpr int Side = 32;
    const QResource pixels(QStringLiteral(":/MAINICON.rgba"));
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() != Side * Side * 4)
        return {};
    const QImage image(pixels.data(), Side, Side, QImage::Format_RGBA8888);
    return QIcon(QPixmap::fromImage(image));
}

QString TApplication::TitleFromExecutablePath(const QString& path)
{
    // Both separators count: "\" as on the system the names were made for, "/" as here.
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    QString name = path.mid(separator + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

void TApplication::FormCreated(TForm* form)
{
    // The first form is the main form and gets its window and its controls at once. The others
    // are built hidden with a window of their own; the window system's window, the question for
    // its frame and the controls' handles wait until the main form is on the screen, then come
    // in idle time, so that neither the start nor the first showing waits for them.
    if (!m_mainForm) {
        m_mainForm = form;
        form->CreateHandle();
        return;
    }
    form->CreateWindowHandle();
    m_formsToPrepare.emplace_back(form);
}

void TApplication::PrepareNextForm()
{
    // One form per turn of the loop, so that input waits for one form at most. A form shown
    // meanwhile was prepared by its showing.
    while (!m_formsToPrepare.empty()) {
        const QPointer<TForm> form = m_formsToPrepare.front();
        m_formsToPrepare.pop_front();
        if (form && !form->IsShown()) {
            Guarded([&] { form->Prepare(); });
            break;
        }
    }
    if (!m_formsToPrepare.empty())
        QTimer::singleShot(0, this, &TApplication::PrepareNextForm);
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    m_running = true;
    m_mainForm->Show();
    if (!m_terminated)
        QApplication::exec();
    m_terminated = true;
    m_running = false;
}

void TApplication::Terminate()
{
    m_terminated = true;
    // The loop finishes the message in hand, then ends. (quit() would first ask every window to
    // close, which the forms turn into hiding.)
    QCoreApplication::exit(0);
}

void TApplication::ShowException(const Exception& exception)
{
    HandleException(exception);
}

void TApplication::ActivateFrontmostForm(TForm* leaving)
{
    // The screen lists the forms front to back. A minimised window is passed over: activating
    // it would restore it.
    if (!Screen)
        return;
    for (TForm* form : Screen->Forms())
        if (form != leaving && form->IsShown() && form->Enabled() && form->WindowState() != TForm::wsMinimized) {
            form->Handle()->activateWindow();
            return;
        }
}

void TApplication::ProgramMinimized()
{
    m_activeBeforeMinimizing = Screen ? Screen->ActiveForm() : nullptr;
    if (!Screen)
        return;
    for (TForm* form : Screen->Forms()) {
        if (form != m_mainForm && form->IsShown()) {
            m_hiddenWithProgram.emplace_back(form);
            form->Handle()->hide();
        }
    }
}

void TApplication::ProgramRestored()
{
    for (const QPointer<TForm>& form : m_hiddenWithProgram)
        if (form)
            form->ShowWindowInState();
    m_hiddenWithProgram.clear();
    // The focus goes back to the control that had it, in the window that had it.
    if (m_activeBeforeMinimizing && m_activeBeforeMinimizing->IsShown() && m_activeBeforeMinimizing->WindowState() != TForm::wsMinimized)
        m_activeBeforeMinimizing->Handle()->activateWindow();
    m_activeBeforeMinimizing = nullptr;
}

void TApplication::DestroyForms()
{
    // All windows disappear together, then the forms go newest first, each hidden before its
    // window is destroyed.
    for (TComponent* component : Components())
        if (auto* form = qobject_cast<TForm*>(component); form && form->HandleAllocated())
            form->Handle()->hide();
    DestroyComponents();
}

bool TApplication::eventFilter(QObject* watched, QEvent* event)
{
    // The quit message: the session manager ends the session (or anyone asks Qt to quit). Every
    // form agrees to end; the loop stops and the shutdown takes the windows down together,
    // rather than Qt closing them one by one, which would only hide the demonstration windows.
    if (watched == qApp && event->type() == QEvent::Quit) {
        Terminate();
        return true;
    }
    // The main form's first paint: once it is on the screen, the other forms are prepared.
    if (event->type() == QEvent::Paint && !m_mainFormPainted && m_mainForm && watched == m_mainForm->Handle()) {
        m_mainFormPainted = true;
        QTimer::singleShot(0, this, &TApplication::PrepareNextForm);
        return false;
    }
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
        return false;
    TControl* control = TControl::FromWidget(static_cast<QWidget*>(watched));
    TForm* form = control ? control->ParentForm() : nullptr;
    if (!form)
        return false;
    bool taken = false;
    Guarded([&] { taken = form->DialogKey(*static_cast<QKeyEvent*>(event)); });
    return taken;
}
