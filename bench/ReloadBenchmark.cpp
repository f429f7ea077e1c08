// A learner's saved definition reloaded, offscreen, the size of the top-aligned window: the file
// read and checked, the window built anew, shown in the old one's place and repainted at once.

#include "bench/ProgramBenchmarkMain.h"
#include "components/core/Form.h"
#include "components/playground/OpenedDefinition.h"
#include "components/reader/FormReader.h"
#include "components/reader/FormWriter.h"
#include "tests/support/ShowForm.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

namespace {

// The stored top-aligned window with the plain form class at its root, as a learner copies it.
QByteArray CopiedTopAlignedWindow()
{
    QFile file(QStringLiteral(ALIGNDEMO_FORMS_DIR "/TForm2.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().replace("\"class\": \"TForm2\"", "\"class\": \"TForm\"");
}

void Put(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Each iteration reloads a save that differs from the last in its caption, as written by the
// writer. Writing the file is not counted; the watch's own reaction finds the file read already.
void Reload(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("form2.json"));
    Put(path, CopiedTopAlignedWindow());
    OpenedDefinition definition(path);
    if (!ShowAndActivate(*definition.Form())) {
        state.SkipWithError("the window did not show");
        return;
    }
    std::array<QByteArray, 2> saves;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        definition.Form()->SetCaption(QStringLiteral("Form2 %1").arg(i));
        saves[i] = FormWriter::Write(*definition.Form(), FormWriter::RootClass::PlainForm);
    }

    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Put(path, saves[next]);
        next = 1 - next;
        state.ResumeTiming();
        definition.Reload();
        definition.Form()->Handle()->repaint();
        QCoreApplication::processEvents();
    }
    if (definition.Form()->Caption() != QStringLiteral("Form2 %1").arg(1 - next))
        state.SkipWithError("a save was not reloaded");
}
BENCHMARK(Reload)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    return RunProgramBenchmarks(argc, argv, ProgramForms::None);
}
