#pragma once

#include <QString>

#include <functional>

class Exception;

// The box that shows an exception to the user: error icon, one OK button, the application title
// as caption, modal for the whole program.
class ExceptionReport {
public:
    struct Box {
        QString caption;
        QString text;
    };
    // Shows a box and returns when the user has closed it. Tests replace it.
    using Presenter = std::function<void(const Box&)>;

    // Appends a period unless the text is empty or ends in a character up to "." (a space, a
    // control character, or one of "!" to ".").
    static QString TextFor(const QString& message);

    static void Show(const Exception& exception);
    static void SetPresenter(Presenter presenter);
    // Installs Show as the handler of every guarded exception.
    static void Install();

private:
    static void ShowMessageBox(const Box& box);
};
