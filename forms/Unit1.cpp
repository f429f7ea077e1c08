#include "forms/Unit1.h"

#include "components/playground/FormSession.h"
#include "components/reader/FormReader.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* owner) : TForm{owner}
{
    FormReader::Read(*this);
    // F1 says what the two windows show and what to try in them.
    FormSession::EquipMainDialog(*this);
}

void TForm1::Button1Click(TObject*)
{
    Form3->Show();
}

void TForm1::Button2Click(TObject*)
{
    Form2->Show();
}
