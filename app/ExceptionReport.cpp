#include "app/ExceptionReport.h"

#include "components/core/Application.h"
#include "components/core/Exception.h"
#include "components/core/Guard.h"
#include "components/core/Screen.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

namespace {

ExceptionReport::Presenter& CurrentPresenter()
{
    static ExceptionReport::Presenter presenter;
    return presenter;
}

} // namespace

QString ExceptionReport::TextFor(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void ExceptionReport::Show(const Exception& exception)
{
    const Box box{Application ? Application->Title() : QString(), TextFor(exception.Message())};
    if (CurrentPresenter())
        CurrentPresenter()(box);
    else
        ShowMessageBox(box);
}

void ExceptionReport::SetPresenter(Presenter presenter)
{
    CurrentPresenter() = std::move(presenter);
}

void ExceptionReport::Install()
{
    SetExceptionHandler([](const Exception& exception) { Show(exception); });
}

void ExceptionReport::ShowMessageBox(const Box& box)
{
    // The box blocks every window of the program and opens on the monitor of the window that
    // was active; afterwards that window and its focused widget get the activation back.
    QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QWidget> focused = QApplication::focusWidget();
    QMessageBox message(QMessageBox::Critical, box.caption, box.text, QMessageBox::Ok, active);
    // Messages quote definition files from anywhere: text that Qt guessed to be markup would
    // load the pictures and show the links it names.
    message.setTextFormat(Qt::PlainText);
    message.setWindowModality(Qt::ApplicationModal);
    if (!active) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            message.move(screen->availableGeometry().center() - message.rect().center());
    }
    message.exec();
    if (active) {
        active->activateWindow();
        if (focused)
            focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}
