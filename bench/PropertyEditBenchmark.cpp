// One change of a setting through the property window's edit, in the real top-aligned window on
// the offscreen platform: the edit is made and pushed on the undo stack, the setter runs the
// arrangement pass, and the window is repainted before the next change. The property window,
// when shown, brings its tree and its editors in step too.

#include "bench/ProgramBenchmarkMain.h"
#include "components/core/Application.h"
#include "components/playground/FormEditor.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "tests/support/ShowForm.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

namespace {


enum class PropertyWindowShown { No, Yes };

struct Change {
    const char* setting;
    // Each change gives the next of the two values, so that every one moves something.
    std::array<QVariant, 2> values;
};

void SettingChange(benchmark::State& state, Change change, PropertyWindowShown shown)
{
    if (!ShowAndActivate(*Form2)) {
        state.SkipWithError("the window did not show");
        return;
    }
    FormEditor& editor = *FormEditor::Of(*Form2);
    editor.SetWindowShown(shown == PropertyWindowShown::Yes);
    editor.Choose(Form2->StringGrid1);
    editor.UndoStack().clear();
    // A long run keeps a stack as long as a learner's, not one step per iteration.
    editor.UndoStack().setUndoLimit(100);
    QCoreApplication::processEvents();
    const QString setting = QString::fromLatin1(change.setting);
    std::size_t next = 0;
    for (auto _ : state) {
        editor.Change(*Form2->StringGrid1, setting, change.values[next]);
        Form2->Handle()->repaint();
        // Whatever the change left posted is handled too, so none of its work is left for later.
        QCoreApplication::processEvents();
        next ^= 1;
    }
    benchmark::DoNotOptimize(Form2->StringGrid1->Bounds());
    editor.SetWindowShown(false);
    editor.UndoStack().clear();
    editor.UndoStack().setUndoLimit(0);
    QCoreApplication::processEvents();
    if (ExceptionReported)
        state.SkipWithError("an exception was reported");
}

void RegisterChanges()
{
    struct Row {
        const char* name;
        Change change;
        PropertyWindowShown shown;
    };
    const Row rows[] = {
        {"SettingChange/Align", {"Align", {TControl::alBottom, TControl::alTop}}, PropertyWindowShown::No},
        {"SettingChange/Align/PropertyWindow", {"Align", {TControl::alBottom, TControl::alTop}}, PropertyWindowShown::Yes},
        {"SettingChange/MinHeight", {"Constraints.MinHeight", {60, 30}}, PropertyWindowShown::No},
        {"SettingChange/MinHeight/PropertyWindow", {"Constraints.MinHeight", {60, 30}}, PropertyWindowShown::Yes},
    };
    for (const Row& row : rows)
        benchmark::RegisterBenchmark(row.name, &SettingChange, row.change, row.shown)->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char* argv[])
{
    return RunProgramBenchmarks(argc, argv, ProgramForms::Built, &RegisterChanges);
}
