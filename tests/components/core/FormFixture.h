#pragma once

#include "components/core/Application.h"
#include "components/core/Form.h"
#include "components/reader/FormReader.h"
#include "components/core/Screen.h"
#include "tests/support/ShowForm.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A form with the program's screen and application objects around it, as the program runs it:
// the screen follows the focus into the form's ActiveControl, and the application offers every
// key to the form as a dialog key first (Tab, Ctrl+Tab, arrows).
class FormFixture : public testing::Test {
protected:
    void SetUp() override
    {
        if (!Screen) {
            Screen = new TScreen;
            m_ownsScreen = true;
        }
        if (!Application) {
            Application = new TApplication(QStringLiteral("components_tests"));
            m_ownsApplication = true;
        }
        form = std::make_unique<TForm>(nullptr);
    }

    void TearDown() override
    {
        form.reset();
        if (m_ownsApplication) {
            delete Application;
            Application = nullptr;
        }
        if (m_ownsScreen) {
            delete Screen;
            Screen = nullptr;
        }
    }

    // Builds the form from a definition whose root is {"class": "TForm", ...}.
    void Read(const char* definition) { FormReader::ReadFrom(*form, QByteArray(definition)); }

    void Show()
    {
        ASSERT_TRUE(ShowAndActivate(*form));
    }

    template <typename ComponentClass>
    ComponentClass* Find(const char* name) const
    {
        auto* component = qobject_cast<ComponentClass*>(form->FindComponent(QString::fromLatin1(name)));
        EXPECT_NE(component, nullptr) << name;
        return component;
    }

    // Keys go where the keyboard sends them: to the widget with the focus.
    static void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }

    std::unique_ptr<TForm> form;

private:
    bool m_ownsScreen{false};
    bool m_ownsApplication{false};
};
