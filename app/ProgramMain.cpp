/*
 * Creates the forms and runs the loop inside one try block, so an exception while a form is
 * created skips the later forms and the loop.
 */
#include "app/ProgramMain.h"

#include "components/core/Application.h"
#include "components/core/Exception.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"

// Application must already exist, since both handlers report through it.
void MainRoutine(const std::function<void()>& body)
{
    try {
        body();
    } catch (const Exception& exception) {
        Application->ShowException(exception);
    } catch (...) {
        Application->ShowException(Exception());
    }
}

void ProgramMain()
{
    MainRoutine([] {
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->CreateForm(Form3);
        Application->Run();
    });
}
