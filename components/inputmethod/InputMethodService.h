#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// The desktop's input methods as a control that names one by its display name (ImeName) needs
// them: which are installed, the one the program started with (the start layout), and switching
// between them.
//
// The questions are asked on changes of focus, so they are answered from what the service
// already knows, and a switch is a request that the service sends on without waiting for it:
// an input-method framework that is slow, stopped or gone never holds the program up; while the
// service knows of no installed input methods the rule built on it does nothing.
//
// The desktop's implementations (Fcitx 5, IBus) live with the platform code, which installs the
// session's service at start-up; until then, and where no framework runs, a service that has no
// input methods stands in, and the rule built on it then does nothing.
class InputMethodService {
public:
    virtual ~InputMethodService() = default;

    // Whether the system's locale is one that the input-method settings are meant for: Korean,
    // Japanese or Chinese. Every desktop service asks the system; a test's fake can say otherwise.
    virtual bool DoubleByteLocale() const { return SystemLocaleIsDoubleByte(); }
    // Display name of the input method that was active when the program started; empty while
    // unknown.
    virtual QString StartInputMethodName() const = 0;
    // Display names of the installed input methods, in the user's order.
    virtual QStringList InstalledInputMethods() const = 0;
    // Asks for the installed input method of that display name to become the active one; false
    // when none has that name.
    virtual bool Activate(const QString& displayName) = 0;
    // Makes the start layout active again.
    virtual void RestoreStartLayout() = 0;

    // The session's service: the one installed last, or one without input methods.
    static InputMethodService& Current();
    // Replaces the session's service and hands back the one it replaces (null if none was
    // chosen yet). Tests install a fake this way.
    static std::unique_ptr<InputMethodService> Install(std::unique_ptr<InputMethodService> service);

    // The system locale's language is Korean, Japanese or Chinese.
    static bool SystemLocaleIsDoubleByte();
};
