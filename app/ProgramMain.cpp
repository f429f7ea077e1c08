#include "app/ProgramMain.h"

#include "components/core/Exception.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"

int MainRoutine(const std::function<void()>& body)
{
    try {
        body();
    } catch (const Exception& exception) {
        Application->ShowException(exception);
    } catch (...) {
        Application->ShowException(Exception());
    }
    return 0;
}

int ProgramMain(ShowRequest showRequest)
{
    return MainRoutine([showRequest] {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->CreateForm(Form3);
        Application->Run(showRequest);
    });
}
