/*
 * Turns the file arguments into open definitions. QtArgumentCount finds where Qt must stop
 * reading, ProgramArguments joins what Qt left with the rest, and OpenCommandLineDefinitions
 * parses that list, builds the definitions and puts off showing them.
 */
#include "components/playground/CommandLine.h"

#include "components/core/Application.h"
#include "components/core/Guard.h"

#include <QCommandLineParser>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

std::optional<OpenedDefinitions> OpenCommandLineDefinitions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows how controls are laid out by their alignment. Every FILE is a form "
                                                    "definition, opened in a window of its own and read again whenever it is saved."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A form definition (see docs/form-definitions.md). Every argument after -- is a "
                                                "FILE, even one that begins with a dash: neither this program nor Qt takes it "
                                                "as an option (Qt's own, such as -platform or -style, go before the --)."),
                                 QStringLiteral("[--] [FILE...]"));
    // Unlike process(), parse() does not end the program on a wrong option, so the caller can
    // choose the exit code.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return std::nullopt;
    }
    // showHelp ends the process, so nothing below runs after it.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);

    // All or nothing: a file that cannot be read leaves none of the others' windows behind.
    OpenedDefinitions opened;
    try {
        for (const QString& path : parser.positionalArguments())
            opened.push_back(std::make_unique<OpenedDefinition>(path));
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return std::nullopt;
    }
    if (opened.empty())
        return opened;

    // The caller owns the definitions and may release them before the timer fires; a QPointer then
    // reads as null and is skipped.
    std::vector<QPointer<OpenedDefinition>> shown;
    for (const std::unique_ptr<OpenedDefinition>& definition : opened)
        shown.emplace_back(definition.get());
    QTimer::singleShot(0, Application, [shown] {
        Guarded([&shown] {
            for (const QPointer<OpenedDefinition>& definition : shown)
                if (definition)
                    definition->Show();
        });
    });
    return opened;
}

// For "prog -style x -- -a" the answer is 3, the index of the separator; without one it is argc.
int QtArgumentCount(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--") == 0)
            return i;
    return argc;
}

QStringList ProgramArguments(const QStringList& leftByQt, int separator, int argc, const char* const* argv)
{
    // The separator itself is copied too, so that the parser takes what follows as files. If
    // separator equals argc, nothing is added.
    QStringList arguments = leftByQt;
    // Decoded as QCoreApplication decodes the arguments it keeps.
    for (int i = separator; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
