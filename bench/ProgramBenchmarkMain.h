#pragma once

// What the benchmarks of the real program's windows share: an offscreen application, the library
// objects the program makes before its forms, and, where asked, the program's three forms built
// as the program builds them, with any exception report printed and remembered.

#include "app/ExceptionReport.h"
#include "components/core/Application.h"
#include "components/core/LibraryObjects.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "tests/support/OffscreenApplication.h"

#include <benchmark/benchmark.h>

#include <cstdio>

// Set by an exception report during a run: the benchmark that meets it stops with an error.
inline bool ExceptionReported = false;

enum class ProgramForms { None, Built };

// Runs the benchmarks that registerBenchmarks registers (or that BENCHMARK registered).
inline int RunProgramBenchmarks(int argc, char* argv[], ProgramForms forms, void (*registerBenchmarks)() = nullptr)
{
    OffscreenApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (forms == ProgramForms::Built) {
        ExceptionReport::Install();
        ExceptionReport::SetPresenter([](const ExceptionReport::Box& box) {
            std::fprintf(stderr, "%s\n", qPrintable(box.text));
            ExceptionReported = true;
        });
    }
    const LibraryObjects libraryObjects(QStringLiteral("/usr/bin/aligndemo"));
    if (forms == ProgramForms::Built) {
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->CreateForm(Form3);
    }
    if (registerBenchmarks)
        registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
