#include "components/playground/CommandLine.h"

#include "components/core/Application.h"
#include "components/core/Guard.h"
#include "components/playground/OpenedDefinition.h"

#include <QCommandLineParser>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

bool OpenCommandLineDefinitions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows how controls are laid out by their alignment. Every FILE is a form "
                                                    "definition, opened in a window of its own and read again whenever it is saved."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A form definition (see docs/form-definitions.md)."),
                                 QStringLiteral("[FILE...]"));
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return false;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    const QStringList paths = parser.positionalArguments();
    if (paths.isEmpty())
        return true;

    // All or nothing: a file that cannot be read leaves none of the others' windows behind.
    std::vector<std::unique_ptr<OpenedDefinition>> opened;
    try {
        for (const QString& path : paths)
            opened.push_back(std::make_unique<OpenedDefinition>(path));
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return false;
    }

    // They live as long as the application, which takes their windows down with its other forms.
    std::vector<QPointer<OpenedDefinition>> shown;
    for (std::unique_ptr<OpenedDefinition>& definition : opened) {
        definition->setParent(Application);
        shown.emplace_back(definition.release());
    }
    QTimer::singleShot(0, Application, [shown] {
        Guarded([&shown] {
            for (const QPointer<OpenedDefinition>& definition : shown)
                if (definition)
                    definition->Show();
        });
    });
    return true;
}
