#include "forms/Unit2.h"

#include "components/playground/FormSession.h"
#include "components/reader/FormReader.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* owner) : TForm{owner}
{
    FormReader::Read(*this);
    // F12 shows how the arrangement placed everything, F1 says what to try here, Shift+F12 opens
    // the property window; Ctrl+S saves what the learner made as a file of their own, Ctrl+R goes
    // back to the stored definition.
    FormSession::Equip(*this);
}
