#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// The desktop's input methods as a control that names one by its display name (ImeName) needs
// them: which are installed, which is active, and switching between them. The service remembers
// the input method that was active when it was created, at start-up, as the start layout.
//
// The desktop's implementations (Fcitx 5, IBus) live with the platform code, which installs the
// session's service at start-up; until then, and where no framework runs, a service that has no
// input methods stands in, and the rule built on it then does nothing.
class InputMethodService {
public:
    virtual ~InputMethodService() = default;

    // Whether the system's locale is one that the input-method settings are meant for: Korean,
    // Japanese or Chinese.
    virtual bool DoubleByteLocale() const = 0;
    // Display name of the input method that was active when the service was created.
    virtual QString StartInputMethodName() const = 0;
    // Display name of the input method active now; empty when unknown.
    virtual QString ActiveInputMethodName() const = 0;
    // Display names of the installed input methods.
    virtual QStringList InstalledInputMethods() const = 0;
    // Makes the installed input method of that display name the active one; false when none
    // has it or the switch failed.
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

    // How long a call to an input-method framework may take. The calls run on the user-interface
    // thread, at start-up and on changes of focus, so a framework that hangs must not hold the
    // program up for longer than this.
    static constexpr int BusTimeoutMilliseconds{300};
};
