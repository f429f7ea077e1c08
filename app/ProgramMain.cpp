#include "app/ProgramMain.h"

#include "components/Exception.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"

int ProgramMain(ShowRequest showRequest)
{
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->CreateForm(Form3);
        Application->Run(showRequest);
    } catch (const Exception& exception) {
        Application->ShowException(exception);
    } catch (...) {
        // Anything outside the exception family is reported with an empty text.
        Application->ShowException(Exception());
    }
    return 0;
}
