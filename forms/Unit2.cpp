#include "forms/Unit2.h"

#include "components/inspector/LayoutInspector.h"
#include "components/playground/HelpGuide.h"
#include "components/playground/StoredDefinition.h"
#include "components/playground/FormEditor.h"
#include "components/reader/FormReader.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* owner) : TForm{owner}
{
    FormReader::Read(*this);
    // F12 shows how the arrangement placed everything.
    LayoutInspector::Attach(*this);
    // F1 says what to try here.
    HelpGuide::Attach(*this);
    // Shift+F12 opens the property window, whose changes re-arrange the window at once.
    FormEditor::Attach(*this);
    // Ctrl+S saves what the learner made as a file of their own, Ctrl+R goes back to the stored
    // definition.
    StoredDefinition::Attach(*this);
}
