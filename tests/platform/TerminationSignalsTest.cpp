/*
 * Raises real signals in the test process to check both ways a program can end: through its
 * message loop, followed by an orderly shutdown, or by the signal itself when the loop never
 * answers. The first test runs on the forms that ProgramFixture creates; the other two need no
 * forms.
 */
#include "platform/TerminationSignals.h"
#include "tests/support/ProgramFixture.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

namespace {

class TerminationSignalsTest : public ProgramFixture, public testing::WithParamInterface<int> {};

TEST_P(TerminationSignalsTest, EndsTheLoopAfterTheMessageInHandAndShutsDownInOrder)
{
    TerminationSignals termination;
    Form1->Button2->Click();
    bool messageAfterSignalFinished = false;
    // The timer fires only once Run() is handling events, so the signal arrives in the middle of a
    // message.
    QTimer::singleShot(0, [&] {
        std::raise(GetParam());
        // Still the same message: the loop answers the signal only once this one is handled.
        messageAfterSignalFinished = !Application->Terminated();
    });
    Application->Run();

    EXPECT_TRUE(messageAfterSignalFinished);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Form2->IsShown()) << "the windows go together at the shutdown";

    std::vector<QString> destroyed;
    // The name is copied now because destroyed is emitted from QObject's destructor, when the form
    // part is already gone.
    for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(Form2), static_cast<TForm*>(Form3)})
        QObject::connect(form, &QObject::destroyed, [&destroyed, name = form->Name()] { destroyed.push_back(name); });
    Application->DestroyForms();
    // The reverse of the order in which the fixture creates them.
    EXPECT_EQ(destroyed, (std::vector<QString>{QStringLiteral("Form3"), QStringLiteral("Form2"), QStringLiteral("Form1")}));
}

INSTANTIATE_TEST_SUITE_P(, TerminationSignalsTest, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& row) { return std::string(sigabbrev_np(row.param)); });

// A program busy in one message does not answer its loop: the signal still ends it, by itself,
// once the loop has had its second.
TEST(TerminationSignalsDeathTest, EndAProgramTooBusyToAnswer)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Leaving the busy loop after 30 seconds exits with 0, which fails the expectation instead of
    // hanging the test.
    EXPECT_EXIT(
        {
            TerminationSignals termination;
            std::raise(SIGTERM);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (std::chrono::steady_clock::now() < end) {
            }
            std::exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
}

TEST(TerminationSignals, GivesTheSignalsTheirFormerHandlersBack)
{
    struct sigaction before{};
    sigaction(SIGTERM, nullptr, &before);
    {
        TerminationSignals termination;
        struct sigaction during{};
        // A null new action only reads the current handler.
        sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after{};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace
