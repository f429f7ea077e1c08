#pragma once

#include "components/inputmethod/InputMethodService.h"

#include <QStringList>

// Input methods as a test sets them up; records every switch it is asked for.
class FakeInputMethodService : public InputMethodService {
public:
    bool doubleByteLocale{true};
    QString startName{QStringLiteral("Korean")};
    QString activeName{QStringLiteral("Korean")};
    QStringList installed{QStringLiteral("Korean"), QStringLiteral("Microsoft IME 2003")};
    // "activate <name>" and "restore" in the order asked.
    QStringList requests;

    bool DoubleByteLocale() const override { return doubleByteLocale; }
    QString StartInputMethodName() const override { return startName; }
    QStringList InstalledInputMethods() const override { return installed; }
    bool Activate(const QString& displayName) override
    {
        requests << QStringLiteral("activate ") + displayName;
        if (!installed.contains(displayName))
            return false;
        activeName = displayName;
        return true;
    }
    void RestoreStartLayout() override
    {
        requests << QStringLiteral("restore");
        activeName = startName;
    }
};

// Puts a fake in place of the session's input methods for one test and the real choice back
// after it.
class InstalledFakeInputMethods {
public:
    InstalledFakeInputMethods()
    {
        auto fake = std::make_unique<FakeInputMethodService>();
        m_fake = fake.get();
        m_previous = InputMethodService::Install(std::move(fake));
    }
    ~InstalledFakeInputMethods() { InputMethodService::Install(std::move(m_previous)); }

    InstalledFakeInputMethods(const InstalledFakeInputMethods&) = delete;
    InstalledFakeInputMethods& operator=(const InstalledFakeInputMethods&) = delete;

    FakeInputMethodService& operator*() const { return *m_fake; }
    FakeInputMethodService* operator->() const { return m_fake; }

private:
    FakeInputMethodService* m_fake{nullptr};
    std::unique_ptr<InputMethodService> m_previous;
};
