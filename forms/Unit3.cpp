#include "forms/Unit3.h"

#include "components/inspector/LayoutInspector.h"
#include "components/reader/FormReader.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(TComponent* owner) : TForm{owner}
{
    FormReader::Read(*this);
    // F12 shows how the arrangement placed everything.
    LayoutInspector::Attach(*this);
}
